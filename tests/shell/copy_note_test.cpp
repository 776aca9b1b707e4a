// The note a copy leaves in the bar: what was copied and how, in words.

#include <gtest/gtest.h>

#include <string>

#include "shell/copy_note.h"

namespace {

constexpr ClipboardMode Copy = ClipboardMode::Replace;
constexpr ClipboardMode Append = ClipboardMode::Append;
constexpr PointsCopied Kept = PointsCopied::Kept;
constexpr PointsCopied Dropped = PointsCopied::Dropped;
constexpr CopiedStretch Lesson = CopiedStretch::Lesson;
constexpr CopiedStretch Selection = CopiedStretch::Selection;

// UTF-8 of a note, for the failure message.
std::string Utf8(const std::u16string& text) {
  std::string out;
  for (char16_t u : text) {
    if (u < 0x80) {
      out += char(u);
    } else if (u < 0x800) {
      out += char(0xC0 | (u >> 6));
      out += char(0x80 | (u & 0x3F));
    } else {
      out += char(0xE0 | (u >> 12));
      out += char(0x80 | ((u >> 6) & 0x3F));
      out += char(0x80 | (u & 0x3F));
    }
  }
  return out;
}

const std::u16string Title = u"\u05E2\u05DC \u05D4\u05D0\u05D5\u05EA\u05D9\u05D5\u05EA";

TEST(CopyNote, SaysWhatWasCopiedAndHow) {
  struct Case {
    const char* name;
    CopyNote note;
    std::u16string text;
  } cases[] = {
      {"a lesson copied is named by its title", {Copy, WithSource::No, Kept, Lesson, Title}, u"Copied: " + Title},
      {"a lesson appended likewise", {Append, WithSource::No, Kept, Lesson, Title}, u"Appended: " + Title},
      {"a lesson with its source: the words after a comma, apart from the title",
       {Copy, WithSource::Yes, Kept, Lesson, Title}, u"Copied: " + Title + u", with source"},
      {"a lesson without points", {Copy, WithSource::No, Dropped, Lesson, Title},
       u"Copied: " + Title + u", without points"},
      {"a lesson with source and without points: one comma each",
       {Copy, WithSource::Yes, Dropped, Lesson, Title}, u"Copied: " + Title + u", with source, without points"},
      {"a lesson without a title is still named", {Copy, WithSource::No, Kept, Lesson, u""}, u"Copied the lesson"},
      {"two lines with source, as a person counts them",
       {Copy, WithSource::Yes, Kept, Selection, u"", {2, 11}}, u"Copied 2 lines with source"},
      {"many lines appended", {Append, WithSource::No, Kept, Selection, u"", {14, 120}}, u"Appended 14 lines"},
      {"one word of one line is a word, not a line", {Copy, WithSource::No, Kept, Selection, u"", {1, 1}},
       u"Copied 1 word"},
      {"words of one line are counted as words", {Append, WithSource::No, Kept, Selection, u"", {1, 3}},
       u"Appended 3 words"},
      {"a stretch of spaces alone is one line", {Copy, WithSource::No, Kept, Selection, u"", {1, 0}},
       u"Copied 1 line"},
      {"a selection without points", {Copy, WithSource::No, Dropped, Selection, u"", {2, 9}},
       u"Copied 2 lines without points"},
      {"a selection with source and without points",
       {Copy, WithSource::Yes, Dropped, Selection, u"", {3, 20}}, u"Copied 3 lines with source, without points"},
      {"a selection's note never names the lesson", {Copy, WithSource::No, Kept, Selection, Title, {2, 8}},
       u"Copied 2 lines"},
      {"an Append whose clipboard owner did not answer says the lesson went on alone, first",
       {Append, WithSource::No, Kept, Selection, u"", {2, 8}, HeldContents::OwnerSilent},
       u"Copied alone: the clipboard's owner did not answer"},
  };
  for (const Case& c : cases) EXPECT_EQ(Utf8(CopyNoteText(c.note)), Utf8(c.text)) << c.name;
}

}  // namespace
