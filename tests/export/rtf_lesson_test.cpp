#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "content/content_resource.h"
#include "export/plain_text.h"
#include "export/rtf_writer.h"
#include "platform/platform.h"

namespace {

// What a reader of this RTF gets back as text: escapes become their code
// points, a space after an escape ends it, "\par" a line end, "\\" "\{" "\}"
// their character. Only the body's own constructs are understood.
std::u16string ReadBody(const std::string& body) {
  std::u16string out;
  for (size_t i = 0; i < body.size();) {
    const char c = body[i];
    if (c == '\r' || c == '\n') {
      ++i;
    } else if (c != '\\') {
      out += char16_t(c);
      ++i;
    } else if (body.compare(i, 4, "\\par") == 0) {
      if (out.empty() || out.back() != u'\n') out += u'\n';
      i += 4;
    } else if (body[i + 1] == 'u') {
      size_t end = i + 2;
      if (body[end] == '-') ++end;
      while (end < body.size() && isdigit(static_cast<unsigned char>(body[end]))) ++end;
      out += char16_t(std::stoi(body.substr(i + 2, end - i - 2)));
      i = end;
      if (i < body.size() && body[i] == ' ') ++i;
    } else {
      out += char16_t(body[i + 1]);
      i += 2;
    }
  }
  return out;
}

// The plain text as a reader should see it: decomposed, spaces as they are,
// each run of line ends one line end.
std::u16string Expected(const char16_t* plain) {
  std::u16string out;
  for (const char16_t* u = plain; *u; ++u) {
    if (*u == 13 || *u == 10) {
      if (out.empty() || out.back() != u'\n') out += u'\n';
    } else if (const DecompositionRow* row = FindDecomposition(*u)) {
      for (char16_t r : row->replacement)
        if (r) out += r;
    } else {
      out += *u;
    }
  }
  if (out.empty() || out.back() != u'\n') out += u'\n';
  return out;
}

// Every shipped lesson, copied as the Copy command would under code base 1488:
// the RTF reads back as the lesson's text in reading order, with its points.
// The document of lesson 1 is left in the build folder for external readers.
TEST(RtfOfShippedLessons, ReadsBackAsTheLessonText) {
  for (int n = 1; n <= 10; ++n) {
    LessonText* text = LoadLesson(n, nullptr);
    ASSERT_NE(text, nullptr) << n;
    uint32_t size = 0;
    char16_t* plain = PlainTextSize(text, &size);
    ASSERT_EQ(ConvertLessonForExport(text, UnicodeReading, plain, size), PlainTextResult::Written);
    char* body = BuildRtf(plain);
    ASSERT_NE(body, nullptr);
    const std::string bodyText = body;
    EXPECT_EQ(ReadBody(bodyText), Expected(plain)) << n;
    for (char c : bodyText) EXPECT_TRUE(c == '\r' || c == '\n' || (c >= 0x20 && c < 0x7F)) << n;

    if (n == 1) {
      std::string doc(RtfDocumentSize(nullptr, 0, uint32_t(bodyText.size())), 0);
      doc.resize(WriteRtfDocument(doc.data(), nullptr, 0, body, uint32_t(bodyText.size())));
      std::ofstream(READER_BINARY_DIR "/lesson01.rtf", std::ios::binary) << doc;
    }
    PlatFree(body);
    PlatFree(plain);
    PlatFree(text);
  }
}

}  // namespace
