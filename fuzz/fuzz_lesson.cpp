// Fuzzes a lesson from its content resource to the screen and the clipboard:
// the container is decoded, and a lesson that decodes is laid out, painted,
// scrolled, resized, searched and exported as plain text and RTF, all inside
// its buffer.
//
// Input: one byte of options (code base, reverse, pane size), one byte giving
// the search pattern's length, the pattern, then the resource bytes.

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "content/content_resource.h"
#include "export/plain_text.h"
#include "export/rtf_writer.h"
#include "platform/platform.h"
#include "platform/raster/surface.h"
#include "platform/testing.h"
#include "search/find_pattern.h"
#include "state/reader_types.h"
#include "view/heading_box.h"
#include "view/line_layout.h"
#include "view/paint.h"
#include "view/scroll.h"
#include "view/text_view.h"

namespace {

constexpr int kLessonResource = 1001;
// The two lowest option bits choose the entry, so the index runs from 0 to 3.
constexpr int32_t kCodeBases[] = {CodeBaseUnicode, CodeBaseWindows1255, CodeBaseLatin, 300};

FontSpec TestFace(int32_t codeBase) {
  FontSpec font = {};
  std::u16string(PLAT_TEST_FACE_NAME).copy(font.FaceName, 31);
  font.Size = 16;
  font.CodeBase = codeBase;
  return font;
}

void Search(TextView* view, const LessonText* text, const SearchPattern& pattern) {
  uint16_t start = SearchStartOffsetIn(view);
  for (int step = 0; step < 4 && start > 1; ++step) {
    int32_t length = 0;
    uint16_t last = FindPattern(text, start, pattern, &length);
    if (!last) break;
    if (length < 0 || length > last) std::abort();
    view->HighlightStart = uint16_t(last - length + 1);
    view->HighlightEnd = uint16_t(last + 1);
    ScrollToOffset(view, view->HighlightStart);
    PaintTextView(view, Erase::No);
    ShowHeadingBox(view);
    start = uint16_t(last - 1);
  }
}

void Export(const LessonText* text, const Reading& reading) {
  uint32_t size = 0;
  char16_t* plain = PlainTextSize(text, &size);
  if (!plain) return;
  if (ConvertLessonForExport(text, reading, plain, size) == PlainTextResult::Written) {
    char* body = BuildRtf(plain);
    if (body) {
      uint32_t bodyLength = uint32_t(std::strlen(body));
      // A copy, then an append to that copy, as the clipboard would hold them.
      uint32_t copySize = RtfDocumentSize(nullptr, 0, bodyLength);
      char* copy = static_cast<char*>(std::malloc(copySize));
      uint32_t copyLength = WriteRtfDocument(copy, nullptr, 0, body, bodyLength);
      if (copyLength >= copySize) std::abort();
      uint32_t appendSize = RtfDocumentSize(copy, copyLength, bodyLength);
      char* appended = static_cast<char*>(std::malloc(appendSize));
      if (WriteRtfDocument(appended, copy, copyLength, body, bodyLength) >= appendSize) std::abort();
      std::free(appended);
      std::free(copy);
      PlatFree(body);
    }
  }
  PlatFree(plain);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 2) return 0;
  const uint8_t options = data[0];
  const size_t patternLength = data[1] % (SearchPatternCapacity + 1);
  if (size < 2 + patternLength) return 0;
  PlatTestResetMessageBoxes();
  SearchPattern pattern{};
  std::memcpy(pattern.codes, data + 2, patternLength);
  if (pattern.codes[0] == 0) pattern.codes[0] = 'b';
  const FontSpec font = TestFace(kCodeBases[options & 3]);
  const Reading reading = {
      .codeBase = kCodeBases[options & 3],
      .order = (options & 4) ? ReadingOrder::Reversed : ReadingOrder::AsStored,
      .points = PointsShown::Yes,
  };
  const uint8_t* resource = data + 2 + patternLength;
  PlatTestSetResource(PlatResRawData, kLessonResource, resource, uint32_t(size - 2 - patternLength));

  LoadError error = LoadOk;
  LessonText* text = LoadLesson(kLessonResource - ContentResourceBase, &error);
  if (!text) return 0;

  const int32_t width = 1 + ((options >> 3) & 3) * 80;
  const int32_t height = 1 + ((options >> 5) & 7) * 40;
  PlatSurface surface = RasterCreateSurface(width + 20, height + 20);
  const PlatRect rect = {10, 10, 10 + width, 10 + height};
  TextView* view =
      CreateTextView(surface, &rect, font, reading, (options & 0x80) ? 0 : 50);
  if (!view) {
    PlatFree(text);
    PlatDeleteSurface(surface);
    return 0;
  }
  if (LayoutLesson(view, text, TakeText::Yes) == LayoutOk) {
    if (view->LineCount > view->Capacity || view->MaxTopLine > view->TotalLines) std::abort();
    PaintTextView(view, Erase::Yes);
    ShowHeadingBox(view);
    if (ScrollTextView(view, 3, ScrollStop::AtLastPage) == ScrollResult::NoView) std::abort();
    if (ScrollTextView(view, -1, ScrollStop::AtLastLine) == ScrollResult::NoView) std::abort();
    PaintTextView(view, Erase::No);
    Search(view, view->Text, pattern);
    SetViewSize(view, width / 2 + 1, height + 7);
    PaintTextView(view, Erase::Yes);
    Export(view->Text, reading);
  }
  DestroyTextView(view, FreeRecord::Yes);
  PlatDeleteSurface(surface);
  return 0;
}
