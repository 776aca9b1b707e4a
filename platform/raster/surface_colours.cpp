// The colours a surface holds: day colours, or their night images drawn as
// such, and the recent fills of a night surface by their day colours.

#include <algorithm>

#include "platform/raster/night_ink.h"
#include "platform/raster/night_palette.h"
#include "platform/raster/records.h"
#include "platform/raster/surface.h"

void RasterSetSurfaceColours(PlatSurface s, RasterColours colours) {
  if (!s || s->colours == colours) return;
  s->colours = colours;
  for (int32_t y = 0; y < s->height; ++y) {
    uint32_t* row = s->pixels + size_t(y) * size_t(s->stride);
    if (colours == RasterColours::Night) RasterNightPixels(row, size_t(s->width));
    else std::fill(row, row + s->width, 0x00FFFFFFu | s->topByte);
  }
  s->lastFill = RasterHeld(s, s->lastFillDay);
  s->papers = RasterPapers{};
  RasterForgetAllInk(s);
  RasterMarkChanged(s, {0, 0, s->width, s->height});
}

RasterColours RasterSurfaceColours(PlatSurface s) { return s ? s->colours : RasterColours::Day; }

bool RasterPaperByDay(const PlatSurfaceRec* s, uint32_t held, uint32_t* day) {
  const RasterPapers& p = s->papers;
  for (int i = 0; i < p.count; ++i) {
    if (p.held[i] == held) {
      *day = p.day[i];
      return true;
    }
  }
  return false;
}

void RasterRememberPaper(PlatSurfaceRec* s, uint32_t held, uint32_t day) {
  RasterPapers& p = s->papers;
  for (int i = 0; i < p.count; ++i) {
    if (p.held[i] == held) {
      // Two day colours with one night image: the later fill's counts.
      p.day[i] = day;
      return;
    }
  }
  const int at = p.count < RasterPapersKept ? p.count++ : p.next;
  p.next = (at + 1) % RasterPapersKept;
  p.held[at] = held;
  p.day[at] = day;
}
