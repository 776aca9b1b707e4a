// Reading the X clipboard with one deadline, against owners of the test's own
// on a private Xvfb: one that lists its formats and never sends them, one that
// takes 0.9 s for each answer, one that answers at once, one that sends a large
// text in parts. And which bytes offered as RTF are an RTF document.

#include <xcb/xcb.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "platform/qt/rtf_document.h"
#include "platform/qt/x_clipboard_reader.h"
#include "tests/qt/private_xvfb.h"
#include "tests/qt/x_clipboard_owner.h"

namespace {

class XClipboardReader : public PrivateXvfb {};

TEST_F(XClipboardReader, WhateverTheOwnerDoesTheReadEndsByItsDeadline) {
  const std::string text = "\xD7\xA9\xD7\x9C\xD7\x95\xD7\x9D and more";  // Hebrew in UTF-8
  const std::string rtf = "{\\rtf1 \\u1513?}";
  std::string large;
  for (int n = 0; large.size() < 300000; ++n) large += "line " + std::to_string(n) + "\n";
  struct Case {
    const char* sentence;
    OwnerMode mode;
    const std::string* text;
    XClipboardState state;
  } cases[] = {
      {"an owner that lists its formats and never sends them: empty, after the deadline", OwnerMode::ListsAndNeverSends,
       &text, XClipboardState::Silent},
      {"an owner that takes 0.9 s for each answer: empty, after the deadline", OwnerMode::SlowToAnswer, &text,
       XClipboardState::Silent},
      {"an owner that answers at once: its text and RTF", OwnerMode::AtOnce, &text, XClipboardState::Read},
      {"a large text sent in parts: all of it", OwnerMode::InParts, &large, XClipboardState::Read},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.sentence);
    ClipboardOwner owner(c.mode, *c.text, rtf);
    auto start = std::chrono::steady_clock::now();
    XClipboardRead read = ReadXClipboard(1000, XClipboardWant::Contents);
    double took = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    EXPECT_EQ(read.state, c.state);
    EXPECT_LT(took, 1.2);
    if (c.state == XClipboardState::Read) {
      EXPECT_TRUE(read.hasText);
      EXPECT_EQ(read.text, *c.text);
      if (c.mode == OwnerMode::AtOnce) {
        EXPECT_TRUE(read.hasRtf);
        EXPECT_EQ(read.rtf, rtf);
      }
    } else {
      EXPECT_FALSE(read.hasText);
      EXPECT_FALSE(read.hasRtf);
    }
  }
}

TEST(RtfDocument, OnlyAWholeRtfDocumentIsOne) {
  struct Case {
    const char* bytes;
    bool document;
    const char* sentence;
  } cases[] = {
      {"{\\rtf1\\ansi {\\fonttbl{\\f0 Arial;}} Hello\\par}", true, "a document with groups"},
      {"\r\n {\\rtf1 text}\r\n", true, "white space around it"},
      {"{\\rtf1 a \\{ brace \\} and \\\\ a backslash}", true, "escaped braces are text"},
      {"{\\rtf1 unclosed {group}", false, "a group left open"},
      {"{\\rtf1 closed} and more", false, "text after the document"},
      {"{\\rtf1 one}{\\rtf1 two}", false, "two documents"},
      {"plain text offered as RTF", false, "no RTF at all"},
      {"{\\pict junk}", false, "a group that is not a document"},
      {"", false, "nothing"},
      {"{\\rtf1 trailing backslash\\", false, "cut off after a backslash"},
  };
  for (const Case& c : cases) EXPECT_EQ(IsRtfDocument(c.bytes), c.document) << c.sentence;
  EXPECT_TRUE(IsRtfDocument(std::string_view("{\\rtf1 x}\0\0", 11))) << "zero bytes after it";
}

}  // namespace
