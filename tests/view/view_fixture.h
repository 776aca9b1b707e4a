#pragma once
// A pane on a raster surface with the built-in test face, and lessons built from
// records. Test face advances: alef 8, bet 10, gimel 12, dalet 8, ... (Hebrew
// letters cycle 8, 10, 12), space 4, '-' 6, vowel points 0; cell height as
// requested (0: 16), ascent 13 at 16; widest character 12.

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "platform/platform.h"
#include "platform/raster/surface.h"
#include "platform/testing.h"
#include "state/reader_types.h"
#include "view/line_layout.h"
#include "view/paint.h"
#include "text/reading.h"
#include "view/text_view.h"

using Bytes = std::basic_string<uint8_t>;

// BookCode letters: 97 + k is the k-th Hebrew letter.
constexpr uint8_t Alef = 97;   // 8 px
constexpr uint8_t Bet = 98;    // 10 px
constexpr uint8_t Gimel = 99;  // 12 px
constexpr uint8_t Dalet = 100; // 8 px
constexpr uint8_t Sp = 32;     // 4 px
constexpr uint8_t Hy = 45;     // 6 px

struct Record {
  uint8_t style;
  uint8_t parameter;
  Bytes text;
};

// The records, the final 0 and a little zero padding, in a heap block the
// view may take.
inline LessonText* MakeLesson(const std::vector<Record>& records) {
  Bytes bytes;
  for (const Record& r : records) {
    bytes += r.style;
    bytes += r.parameter;
    bytes += r.text;
    bytes += uint8_t(0);
  }
  bytes += Bytes(4, 0);
  auto* text = static_cast<LessonText*>(PlatAlloc(bytes.size()));
  std::memcpy(text, bytes.data(), bytes.size());
  return text;
}

// `n` repetitions of `unit`.
inline Bytes Repeat(const Bytes& unit, int n) {
  Bytes out;
  for (int i = 0; i < n; ++i) out += unit;
  return out;
}

inline void UseTestFace(FontSpec* font, int32_t size, int32_t codeBase) {
  std::memset(font, 0, sizeof *font);
  std::u16string name = PLAT_TEST_FACE_NAME;
  name.copy(font->FaceName, 31);
  font->Size = size;
  font->CodeBase = codeBase;
}

class PaneTest : public testing::Test {
 protected:
  static constexpr int32_t kLeft = 10, kTop = 20;
  static constexpr int32_t kSurfaceWidth = 300, kSurfaceHeight = 320;

  void SetUp() override {
    surface = RasterCreateSurface(kSurfaceWidth, kSurfaceHeight);
    ASSERT_NE(surface, nullptr);
    UseTestFace(&font, 16, CodeBaseUnicode);
  }
  void TearDown() override {
    DestroyTextView(view, FreeRecord::Yes);
    PlatDeleteSurface(surface);
  }

  // A view of width x height at (kLeft, kTop) with `font` and `reading`.
  TextView* MakeView(int32_t width, int32_t height, int32_t capacity = 100) {
    DestroyTextView(view, FreeRecord::Yes);
    const PlatRect rect = {kLeft, kTop, kLeft + width, kTop + height};
    view = CreateTextView(surface, &rect, font, reading, capacity);
    return view;
  }

  int Layout(const std::vector<Record>& records) {
    return LayoutLesson(view, MakeLesson(records), TakeText::Yes);
  }

  std::vector<LineEntry> Lines() const {
    std::vector<LineEntry> out;
    for (const LineEntry* e = view->Lines; e->style != 0; ++e) out.push_back(*e);
    return out;
  }

  uint32_t Pixel(int32_t x, int32_t y) const { return RasterPixel(surface, x, y); }

  // Columns of row y from x0 to x1 (excluded) whose pixel is `rgb`.
  std::vector<int32_t> ColumnsOf(int32_t y, int32_t x0, int32_t x1, uint32_t rgb) const {
    std::vector<int32_t> out;
    for (int32_t x = x0; x < x1; ++x) {
      if (Pixel(x, y) == rgb) out.push_back(x);
    }
    return out;
  }

  // True when every pixel of the rectangle is `rgb`.
  bool AllOf(int32_t x0, int32_t y0, int32_t x1, int32_t y1, uint32_t rgb) const {
    for (int32_t y = y0; y < y1; ++y) {
      for (int32_t x = x0; x < x1; ++x) {
        if (Pixel(x, y) != rgb) return false;
      }
    }
    return true;
  }

  PlatSurface surface = nullptr;
  TextView* view = nullptr;
  FontSpec font{};                   // the test face at 16 pixels
  Reading reading = UnicodeReading;  // what MakeView gives the view
};

constexpr uint32_t White = 0xFFFFFF;
constexpr uint32_t Black = 0x000000;
constexpr uint32_t BluePixel = 0x0000FF;
constexpr uint32_t RedPixel = 0xFF0000;
constexpr uint32_t YellowPixel = 0xFFFF00;
