// render-lesson: lays out lesson N of the embedded book, or of a book source
// folder, in a pane of W x H pixels, paints it from a top line, optionally with
// a highlighted range and the heading box, and writes a PNG.
//
//   render-lesson --lesson 1 --pane 240x268 --face "David CLM" --size 16
//                 [--base 1488] [--top 0] [--highlight 40:52] [--heading-box]
//                 [--reverse] [--book resources/book] [--zoom 3] -o lesson1.png
//
// --zoom N writes every pixel as N x N pixels, for looking at points and rules.

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "content/content_resource.h"
#include "platform/platform.h"
#include "platform/raster/surface.h"
#include "state/reader_types.h"
#include "view/heading_box.h"
#include "view/line_layout.h"
#include "view/paint.h"
#include "view/text_view.h"

#include "tools/bookc/book.h"
#include "tools/bookc/lesson_source.h"

namespace {

// The values used when an option is left out. ParseOptions overwrites them one at a time, and main
// goes on only if the whole command line was accepted.
struct Options {
  int lesson = 1;
  int width = 240, height = 268;
  std::string face = "David CLM";
  int size = 16;
  int base = 1488;
  int top = 0;
  int highlightStart = 0, highlightEnd = 0;
  bool headingBox = false;
  bool reverse = false;
  std::string book;  // empty: the embedded book
  std::string output = "lesson.png";
  int zoom = 1;
  bool lines = false;
};

void Usage() {
  std::fprintf(stderr,
               "usage: render-lesson [--lesson N] [--pane WxH] [--face NAME] [--size S]\n"
               "                     [--base 97|224|1488] [--top T] [--highlight START:END]\n"
               "                     [--heading-box] [--reverse] [--book FOLDER] [--zoom N]\n"
               "                     [--lines] (prints the line table)\n"
               "                     -o FILE.png\n");
}

bool ParseInt(const char* text, int* value) {
  char* end = nullptr;
  long v = std::strtol(text, &end, 10);
  // Rejects text without digits and trailing characters, as in "16px". strtol clamps a number too
  // large for long, so that fails the range test too. The range also keeps a side times the
  // largest zoom, 100000 * 16, within an int.
  if (end == text || *end != 0 || v < -100000 || v > 100000) return false;
  *value = int(v);
  return true;
}

// Splits at the first separator: "240x268" gives 240 and 268, while "1x2x3" fails because "2x3" is
// no number. `a` may already be set when the second half fails.
bool ParsePair(const char* text, char separator, int* a, int* b) {
  const char* split = std::strchr(text, separator);
  if (!split) return false;
  std::string first(text, split);
  return ParseInt(first.c_str(), a) && ParseInt(split + 1, b);
}

bool ParseOptions(int argc, char** argv, Options* o) {
  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i];
    // Takes the following argument as the value and moves `i` past it, so the loop does not read
    // it again as an option.
    auto next = [&]() -> const char* { return i + 1 < argc ? argv[++i] : nullptr; };
    const char* v = nullptr;
    bool ok = true;
    if (arg == "--heading-box") {
      o->headingBox = true;
    } else if (arg == "--lines") {
      o->lines = true;
    } else if (arg == "--reverse") {
      o->reverse = true;
    } else if (!(v = next())) {
      // The options without a value are handled above; everything that gets here has asked for
      // one, and there was none left.
      ok = false;
    } else if (arg == "--lesson") {
      ok = ParseInt(v, &o->lesson);
    } else if (arg == "--pane") {
      ok = ParsePair(v, 'x', &o->width, &o->height) && o->width > 0 && o->height > 0;
    } else if (arg == "--face") {
      o->face = v;
    } else if (arg == "--size") {
      ok = ParseInt(v, &o->size);
    } else if (arg == "--base") {
      ok = ParseInt(v, &o->base);
    } else if (arg == "--top") {
      // The limit lets main narrow the value to the view's 16-bit TopLine without loss.
      ok = ParseInt(v, &o->top) && o->top >= 0 && o->top <= 0xFFFF;
    } else if (arg == "--highlight") {
      ok = ParsePair(v, ':', &o->highlightStart, &o->highlightEnd);
    } else if (arg == "--zoom") {
      ok = ParseInt(v, &o->zoom) && o->zoom >= 1 && o->zoom <= 16;
    } else if (arg == "--book") {
      o->book = v;
    } else if (arg == "-o" || arg == "--output") {
      o->output = v;
    } else {
      ok = false;
    }
    if (!ok) {
      std::fprintf(stderr, "render-lesson: bad argument %s\n", arg.c_str());
      return false;
    }
  }
  return true;
}

// UTF-8 face name to the 31 units a FontSpec holds (Basic Multilingual Plane).
void SetFaceName(FontSpec* font, const std::string& utf8) {
  // Stops at 31 units, which leaves the place for the 0 written after the loop.
  size_t n = 0;
  for (size_t i = 0; i < utf8.size() && n < 31;) {
    unsigned char c = utf8[i];
    char32_t u = c;
    int extra = c >= 0xE0 ? 2 : c >= 0xC0 ? 1 : 0;
    if (extra) u = c & (extra == 2 ? 0x0F : 0x1F);
    ++i;
    // Adds six bits per following byte, so D7 93 becomes 0x17, then 0x5D3. The size test ends a
    // sequence that the string cuts short.
    for (int k = 0; k < extra && i < utf8.size(); ++k, ++i) u = (u << 6) | (utf8[i] & 0x3F);
    font->FaceName[n++] = char16_t(u);
  }
  font->FaceName[n] = 0;
}

// The block comes from PlatAlloc and passes to the caller. The padding after the text is zeroed
// explicitly, so the bytes past the lesson's end have a known value.
LessonText* CopyToHeap(const std::vector<uint8_t>& bytes) {
  auto* text = static_cast<LessonText*>(PlatAlloc(bytes.size() + LessonPaddingBytes));
  if (!text) return nullptr;
  std::memcpy(text, bytes.data(), bytes.size());
  std::memset(text + bytes.size(), 0, LessonPaddingBytes);
  return text;
}

// Compiles the lesson source in memory, with no compiled file in between. The result is a
// PlatAlloc block, so main can treat it just like the one from LoadLesson.
LessonText* LoadFromFolder(const std::string& folder, int lesson) {
  const std::string name = bookc::SourceFileName(ContentResourceBase + lesson);
  std::ifstream in(folder + "/" + name, std::ios::binary);
  if (!in) {
    std::fprintf(stderr, "render-lesson: cannot read %s/%s\n", folder.c_str(), name.c_str());
    return nullptr;
  }
  std::stringstream contents;
  contents << in.rdbuf();
  std::vector<uint8_t> bytes;
  std::vector<std::string> errors;
  if (!bookc::CompileLesson(name, contents.str(), &bytes, &errors)) {
    for (const std::string& e : errors) std::fprintf(stderr, "%s\n", e.c_str());
    return nullptr;
  }
  return CopyToHeap(bytes);
}

// The surface with every pixel repeated `zoom` times each way.
bool WriteZoomed(PlatSurface surface, int width, int height, int zoom, const std::string& path) {
  // At zoom 1 the surface is written as it is, without a second one.
  if (zoom == 1) return RasterWritePngFile(surface, nullptr, path);
  PlatSurface big = RasterCreateSurface(width * zoom, height * zoom);
  if (!big) return false;
  const uint32_t* from = RasterSurfacePixels(surface);
  uint32_t* to = RasterSurfacePixelsToWrite(big);
  const int32_t fromStride = RasterSurfaceStride(surface), toStride = RasterSurfaceStride(big);
  for (int y = 0; y < height * zoom; ++y) {
    for (int x = 0; x < width * zoom; ++x) {
      // Whole-number division picks the source pixel: at zoom 3, target (7, 4) reads source (2,
      // 1). The strides index uint32_t pointers, so they count pixels, not bytes.
      to[size_t(y) * toStride + x] = from[size_t(y / zoom) * fromStride + x / zoom];
    }
  }
  const bool ok = RasterWritePngFile(big, nullptr, path);
  PlatDeleteSurface(big);
  return ok;
}

}  // namespace

int main(int argc, char** argv) {
  Options o;
  if (!ParseOptions(argc, argv, &o)) {
    Usage();
    return 2;
  }
  FontSpec font{};
  SetFaceName(&font, o.face);
  font.Size = o.size;
  font.CodeBase = o.base;
  const Reading reading = {
      .codeBase = o.base,
      .order = o.reverse ? ReadingOrder::Reversed : ReadingOrder::AsStored,
      .points = PointsShown::Yes,
  };

  LessonText* text = nullptr;
  if (o.book.empty()) {
    LoadError error = LoadOk;
    text = LoadLesson(o.lesson, &error);
    if (!text) std::fprintf(stderr, "render-lesson: lesson %d not loaded (error %d)\n", o.lesson, int(error));
  } else {
    text = LoadFromFolder(o.book, o.lesson);
  }
  if (!text) return 1;

  PlatSurface surface = RasterCreateSurface(o.width, o.height);
  if (!surface) {
    std::fprintf(stderr, "render-lesson: no surface of %dx%d\n", o.width, o.height);
    PlatFree(text);
    return 1;
  }
  const PlatRect pane = {0, 0, o.width, o.height};
  TextView* view = CreateTextView(surface, &pane, font, reading, 100);
  int result = view ? LayoutLesson(view, text, TakeText::Yes) : LayoutNoMemory;
  if (!view) PlatFree(text);
  int status = 0;
  if (result != LayoutOk) {
    std::fprintf(stderr, "render-lesson: layout failed with %d\n", result);
    status = 1;
  } else {
    view->TopLine = uint16_t(o.top);
    view->HighlightStart = uint16_t(o.highlightStart);
    view->HighlightEnd = uint16_t(o.highlightEnd);
    PaintTextView(view, Erase::Yes);
    if (o.headingBox) ShowHeadingBox(view);
    std::printf("lesson %d: %u lines, %u units, largest top line %u, painted %d\n", o.lesson,
                view->LineCount, view->TotalLines, view->MaxTopLine, view->PaintedLines);
    for (const LineEntry* e = view->Lines; o.lines && e->style != 0; ++e) {
      std::printf("  offset %5u length %3u x %3u hang %2u width %3u height %2u style 0x%02X\n",
                  e->offset, e->length, e->x, e->hang, e->width, e->height, e->style);
    }
    if (!WriteZoomed(surface, o.width, o.height, o.zoom, o.output)) {
      std::fprintf(stderr, "render-lesson: cannot write %s\n", o.output.c_str());
      status = 1;
    }
  }
  DestroyTextView(view, FreeRecord::Yes);
  PlatDeleteSurface(surface);
  return status;
}
