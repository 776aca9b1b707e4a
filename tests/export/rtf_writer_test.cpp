/*
 * Checks the RTF made from plain text, first the body alone and then the whole document around it.
 * WriteRtfBody is called twice, once without a buffer to count and once to write, and Body() holds
 * the two passes against each other. Document() does the same with RtfDocumentSize and
 * WriteRtfDocument, for a fresh copy or for an append to an existing document. Both helpers
 * contain checks of their own, so each use of them also tests the sizes.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string>

#include "export/rtf_writer.h"
#include "platform/platform.h"
#include "platform/testing.h"
#include "text/book_code.h"

namespace {

// Writes the body into a buffer of exactly the counted size and checks that the
// count covered what was written and its terminator.
std::string Body(const std::u16string& text) {
  // The count includes the terminator and is an upper bound: the text may turn out shorter, but
  // never longer. The buffer has exactly that size and is filled with '#', so a missing terminator
  // shows.
  const uint32_t count = WriteRtfBody(text.c_str(), nullptr);
  std::string out(count, '#');
  const uint32_t written = WriteRtfBody(text.c_str(), out.data());
  EXPECT_LE(written + 1, count) << "count below what was written";
  EXPECT_EQ(out[written], 0);
  out.resize(written);
  return out;
}

// Written for each run of CR and LF and once more at the end of the text, so even an empty text
// gives one.
const std::string Par = "\\par\\par\r\n";

TEST(WriteRtfBody, Cases) {
  struct Case {
    const char* name;
    std::u16string text;
    std::string body;
  } cases[] = {
      {"empty text", u"", Par},
      {"a space after an escape is doubled", u"\u05D0 \u05D1", "\\u1488  \\u1489" + Par},
      {"a run after an escape gets one more", u"\u05D0   \u05D1", "\\u1488    \\u1489" + Par},
      {"a space after ASCII stays single", u"\u05D0, \u05D1", "\\u1488, \\u1489" + Par},
      {"leading spaces stay as they are", u"  a", "  a" + Par},
      {"one break per line", u"a\r\nb\r\n", "a" + Par + "b" + Par + Par},
      {"any run of CR and LF is one break", u"a\r\n\r\n\n\rb", "a" + Par + "b" + Par},
      {"Hebrew letter", u"\u05D0", "\\u1488" + Par},
      {"presentation form decomposed in row order", u"\uFB2C", "\\u1513\\u1468\\u1473" + Par},
      {"vav with holam", u"\uFB4B", "\\u1493\\u1465" + Par},
      {"Latin-1 letter", u"\u00E9", "\\u233" + Par},
      {"tab", u"\t", "\\u9" + Par},
      {"delete", u"\u007F", "\\u127" + Par},
      {"backslash and braces", u"\\{}", "\\\\\\{\\}" + Par},
      {"digit after an escape", u"\u05D05", "\\u1488 5" + Par},
      {"digit after a decomposition", u"\uFB3112", "\\u1489\\u1468 12" + Par},
      {"digits elsewhere", u"12 3", "12 3" + Par},
      {"digit after a break", u"\u05D0\r\n5", "\\u1488" + Par + "5"  + Par},
      {"unit above 32767 is written signed", u"\uFFFF\u8000", "\\u-1\\u-32768" + Par},
      {"form without a row keeps its own escape", u"\uFB1D", "\\u-1251" + Par},
  };
  for (const Case& c : cases) EXPECT_EQ(Body(c.text), c.body) << c.name;
}

TEST(WriteRtfBody, CountCoversEveryText) {
  // The space is listed twice to make runs of spaces more frequent, as their length in the output
  // depends on what stands before them.
  const char16_t alphabet[] = {u' ', u' ', u'\r', u'\n', u'5', u'a', u'\\', u'}', u'\t',
                               0x05D0, 0x05B8, 0xFB2C, 0xFB4B, 0x00E9, 0x7F, 0xFFFF, 0x8000};
  // The fixed seed gives the same texts in every run, so a failure can be repeated.
  std::mt19937 random(7);
  for (int round = 0; round < 2000; ++round) {
    std::u16string text;
    const int length = int(random() % 40);
    for (int i = 0; i < length; ++i) text += alphabet[random() % std::size(alphabet)];
    // The returned text is not needed; the checks inside Body() are the test.
    Body(text);
  }
}

TEST(BuildRtf, BodyOfCountPlusOneBytes) {
  const std::u16string text = u"\u05D0\u05D1 5\r\n";
  char* body = BuildRtf(text.c_str());
  ASSERT_NE(body, nullptr);
  // The first break is for the CR LF, the second for the end of the text. The 5 gets no space of
  // its own, because it follows a space and not an escape.
  EXPECT_EQ(std::string(body), "\\u1488\\u1489  5" + Par + Par);
  PlatFree(body);

  PlatTestFailAllocation(0);
  EXPECT_EQ(BuildRtf(text.c_str()), nullptr);
}

TEST(FindDecomposition, EveryFormTheDisplayProducesHasARow) {
  for (int code = FirstTableCode; code <= LastTableCode; ++code) {
    const UnicodePair& pair = UnicodeFor(BookCode(code));
    for (char16_t u : {pair.first, pair.second}) {
      // 1514 is U+05EA, the last Hebrew letter. Letters and points up to there are written as they
      // are; only the presentation forms above it need a row.
      if (u > 1514) {
        EXPECT_NE(FindDecomposition(u), nullptr) << code;
      }
    }
  }
  EXPECT_EQ(FindDecomposition(0), nullptr);
  EXPECT_EQ(FindDecomposition(1488), nullptr);
  EXPECT_EQ(FindDecomposition(1514), nullptr);
  EXPECT_EQ(FindDecomposition(0xFB37), nullptr);
  // The row's order is the order of writing: the letter, then the dagesh, then the dot.
  const DecompositionRow* row = FindDecomposition(0xFB2D);
  ASSERT_NE(row, nullptr);
  EXPECT_EQ(row->replacement[0], 0x05E9);
  EXPECT_EQ(row->replacement[1], 0x05BC);
  EXPECT_EQ(row->replacement[2], 0x05C2);
}

// The document exactly as it would go to the clipboard, in a buffer of the
// size that would be allocated for it.
std::string Document(const std::string* existing, const std::string& body) {
  const char* bytes = existing ? existing->data() : nullptr;
  const uint32_t e = existing ? uint32_t(existing->size()) : 0;
  const uint32_t size = RtfDocumentSize(bytes, e, uint32_t(body.size()));
  // Testing for zero length first keeps a null pointer from being used. Existing bytes of nothing
  // but white space and braces count as no document, so a new one is expected.
  const bool fresh = e == 0 || existing->find_first_not_of(" \t\r\n}") == std::string::npos;
  // A new document needs 180 bytes of header, 3 of ending and 1 terminator, so 186 leaves two
  // spare. An append needs 52 + 3 + 1 = 56 beyond the old bytes, so 58 also leaves two, even when
  // nothing is dropped from the old document.
  EXPECT_EQ(size, body.size() + (fresh ? 186 : e + 58));
  std::string out(size, '#');
  const uint32_t written = WriteRtfDocument(out.data(), bytes, e, body.data(), uint32_t(body.size()));
  EXPECT_LE(written + 1, size);
  EXPECT_EQ(out[written], 0);
  out.resize(written);
  return out;
}

TEST(RtfDocument, CopyAndAppend) {
  const std::string header = RtfDocumentHeader;
  const std::string separator = RtfAppendSeparator;
  // The fixed numbers expected in Document() rest on these lengths, so a change to either text
  // must be carried over there.
  EXPECT_EQ(header.size(), 180u);
  EXPECT_EQ(separator.size(), 52u);
  EXPECT_EQ(std::string(RtfDocumentEnd), "}\r\n");

  const std::string body = "\\u1488" + Par;
  struct Case {
    const char* name;
    const char* existing;  // none: a copy
    std::string document;
  } cases[] = {
      {"copy", nullptr, header + body + "}\r\n"},
      {"append drops white space and the closing brace", "{\\rtf1 x}\r\n \t ",
       "{\\rtf1 x" + separator + body + "}\r\n"},
      {"only one of two closing braces", "{\\rtf1 {x}}", "{\\rtf1 {x}" + separator + body + "}\r\n"},
      {"no brace to drop", "{\\rtf1 x\r\n", "{\\rtf1 x" + separator + body + "}\r\n"},
      {"nothing but white space is no document", " \r\n", header + body + "}\r\n"},
      {"a lone brace is no document", "}", header + body + "}\r\n"},
  };
  for (const Case& c : cases) {
    std::string existing = c.existing ? c.existing : "";
    EXPECT_EQ(Document(c.existing ? &existing : nullptr, body), c.document) << c.name;
  }
}

TEST(RtfDocument, CopyOfAnEmptyTextAndAppendsInARow) {
  char* empty = BuildRtf(u"");
  ASSERT_NE(empty, nullptr);
  const std::string header = RtfDocumentHeader;
  std::string doc = Document(nullptr, empty);
  EXPECT_EQ(doc, header + Par + "}\r\n");
  PlatFree(empty);

  // Two appends: each lesson goes in front of the document's last brace.
  doc = Document(&doc, "\\u1488" + Par);
  // The result of one append is the input of the next. Only the white space behind the last brace
  // goes, and then the brace, so the CR LF that ends the previous body stays.
  doc = Document(&doc, "\\u1489" + Par);
  const std::string separator = RtfAppendSeparator;
  EXPECT_EQ(doc, header + Par + separator + "\\u1488" + Par + separator + "\\u1489" + Par + "}\r\n");
}

}  // namespace
