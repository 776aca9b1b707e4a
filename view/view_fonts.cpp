// The font cache: one font and width table per font style key, made the first
// time the key is selected and remade when the reading font changes.

#include <cstring>

#include "platform/drawing.h"
#include "platform/heap.h"
#include "text/display_map.h"
#include "view/text_view.h"

namespace {

int32_t CellHeightFor(uint8_t key, int32_t size) {
  if (key & KeyLarger) return size ? size * 5 / 4 : 20;
  if (key & KeySmaller) return size ? size * 6 / 8 : 14;
  return size;
}

void MakeEntryFont(const TextView* view, FontCacheEntry* entry) {
  PlatFontRequest request;
  std::memset(&request, 0, sizeof request);
  static_assert(sizeof request.faceName == sizeof view->Font.FaceName);
  std::memcpy(request.faceName, view->Font.FaceName, sizeof request.faceName);
  request.faceName[31] = 0;
  if (request.faceName[0] == 0) request.charSet = PlatHebrewCharSet;
  request.height = CellHeightFor(entry->key, view->Font.Size);
  request.weight = (entry->key & KeyBold) ? PlatWeightBold : PlatWeightNormal;
  entry->font = PlatCreateFont(&request);
  entry->widths[0] = WidthsNotBuiltFirst;
  entry->widths[1] = WidthsNotBuiltSecond;
}

bool WidthsBuilt(const FontCacheEntry* entry) {
  return entry->widths[0] != WidthsNotBuiltFirst && entry->widths[1] != WidthsNotBuiltSecond;
}

// The code point that stands for `code` when it is measured: a pair measures
// as its letter, a code the letter table drops as the unit 0. With the points
// hidden a pointed letter measures as the plain letter drawn in its place.
char16_t MeasuredUnit(BookCode code, Reading reading) {
  code = ShownLetter(code, reading.points);
  if (code == 0 || code > LastTableCode) return code;
  if (reading.codeBase == CodeBaseUnicode) {
    const UnicodePair& pair = UnicodeFor(code);
    return pair.second ? pair.second : pair.first;
  }
  return LetterFor(code);
}

// With the entry's font selected in `dc`.
void BuildWidths(PlatSurface dc, Reading reading, FontCacheEntry* entry) {
  for (int code = FirstWidthCode; code <= LastWidthCode; ++code) {
    const char16_t unit = MeasuredUnit(BookCode(code), reading);
    int32_t width = 0;
    if (!PlatTextExtent(dc, &unit, 1, 0x7FFF, nullptr, &width)) width = 0;
    entry->widths[code - FirstWidthCode] = uint16_t(width);
  }
  for (int code = FirstVowelPointCode; code <= LastVowelPointCode; ++code) {
    entry->widths[code - FirstWidthCode] = 0;
  }
  MakeFitTable(entry->widths, entry->fitWidths);
}

// The entry of `key` that has a font; else one of that key left without a font
// (released, or its font could not be made), to be given a font again; else none.
FontCacheEntry* FindEntry(TextView* view, uint8_t key, bool* hasFont) {
  FontCacheEntry* fontless = nullptr;
  for (FontCacheEntry* entry = view->FontCache; entry; entry = entry->next) {
    if (entry->key != key) continue;
    if (entry->font) {
      *hasFont = true;
      return entry;
    }
    if (!fontless) fontless = entry;
  }
  *hasFont = false;
  return fontless;
}

}  // namespace

void ReleaseViewFonts(TextView* view) {
  if (!view) return;
  for (FontCacheEntry* entry = view->FontCache; entry; entry = entry->next) {
    if (entry->font) PlatDeleteFont(entry->font);
    entry->font = nullptr;
  }
}

void RemakeViewFonts(TextView* view) {
  if (!view) return;
  for (FontCacheEntry* entry = view->FontCache; entry; entry = entry->next) {
    if (entry->font) PlatDeleteFont(entry->font);
    MakeEntryFont(view, entry);
  }
}

PlatFont SelectStyleFont(TextView* view, int style) {
  FontCacheEntry* selected = nullptr;
  return SelectStyleFontEntry(view, style, &selected);
}

PlatFont SelectStyleFontEntry(TextView* view, int style, FontCacheEntry** selected) {
  *selected = nullptr;
  if (!view) return nullptr;
  const uint8_t key = FontKeyOf(uint8_t(style));
  bool hasFont = false;
  FontCacheEntry* entry = FindEntry(view, key, &hasFont);
  if (!entry) {
    entry = static_cast<FontCacheEntry*>(PlatAlloc(sizeof(FontCacheEntry)));
    // No entry: the surface keeps its font and the width table stays.
    if (!entry) return nullptr;
    std::memset(entry, 0, sizeof *entry);
    entry->key = key;
    entry->next = view->FontCache;
    view->FontCache = entry;
  }
  if (!hasFont) MakeEntryFont(view, entry);

  if (style & 0x300) {
    PlatSetTextColour(view->Dc, IsBlueKey(key) ? PlatRgb(0, 0, 255) : PlatRgb(0, 0, 0));
  }
  PlatFont previous = PlatSelectFont(view->Dc, entry->font);
  if (entry->font) {
    view->WidthTable = entry->widths;
    view->FitTable = entry->fitWidths;
    if (!WidthsBuilt(entry)) BuildWidths(view->Dc, view->Letters, entry);
    *selected = entry;
  }
  return previous;
}
