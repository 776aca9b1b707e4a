// Until the window exists: lists the embedded lessons with their titles and sizes.

#include <cstdio>
#include <string>

#include "content/content_resource.h"
#include "platform/platform.h"
#include "settings/app_state.h"
#include "text/display_map.h"

namespace {

std::string Utf8(const char16_t* units) {
  std::string out;
  for (const char16_t* u = units; *u; ++u) {
    char32_t c = *u;
    if (c < 0x80) {
      out += char(c);
    } else if (c < 0x800) {
      out += char(0xC0 | (c >> 6));
      out += char(0x80 | (c & 0x3F));
    } else {
      out += char(0xE0 | (c >> 12));
      out += char(0x80 | ((c >> 6) & 0x3F));
      out += char(0x80 | (c & 0x3F));
    }
  }
  return out;
}

}  // namespace

int main() {
  ResetAppState();
  AppState.ReadingFont.CodeBase = CodeBaseUnicode;
  // Titles are stored reversed; reversing them again gives reading order.
  AppState.Flags = FlagReverse;
  for (int n = 1; n <= 10; ++n) {
    int error = 0;
    LessonText* text = LoadLesson(n, &error);
    if (!text) {
      std::printf("lesson %2d: not loaded (error %d)\n", n, error);
      continue;
    }
    uint32_t at = 0;
    LessonRecord first;
    std::string title;
    if (NextLessonRecord(text, &at, &first) && !first.isRule) {
      int32_t extra = 0;
      const char16_t* units = MapToDisplay(first.text, nullptr, int32_t(first.textLength), &extra);
      if (units) {
        title = Utf8(units);
        PlatFree(const_cast<char16_t*>(units));
      }
    }
    uint32_t size = 0;
    for (LessonRecord r; NextLessonRecord(text, &size, &r);) {}
    std::printf("lesson %2d: %6u bytes  %s\n", n, size + 1, title.c_str());
    PlatFree(text);
  }
  return 0;
}
