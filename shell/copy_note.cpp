#include "shell/copy_note.h"

namespace {

std::u16string Number(uint32_t n) {
  std::u16string digits;
  do {
    digits.insert(digits.begin(), char16_t(u'0' + n % 10));
    n /= 10;
  } while (n != 0);
  return digits;
}

std::u16string Counted(uint32_t n, const char16_t* one, const char16_t* many) {
  return Number(n) + u" " + (n == 1 ? one : many);
}

// A selection on one line is counted by its words; one over several lines, or
// of spaces alone, by its lines.
std::u16string SelectionAmount(SelectionSize size) {
  if (size.lines <= 1 && size.words > 0) return Counted(size.words, u"word", u"words");
  return Counted(size.lines > 0 ? size.lines : 1, u"line", u"lines");
}

}  // namespace

std::u16string CopyNoteText(const CopyNote& note) {
  if (note.held == HeldContents::OwnerSilent) return u"Copied alone: the clipboard's owner did not answer";
  std::u16string text = note.mode == ClipboardMode::Append ? u"Appended" : u"Copied";
  // A title may be right-to-left: a comma keeps the words after it apart.
  std::u16string between = u" ";
  if (note.stretch == CopiedStretch::Selection) {
    text += u" " + SelectionAmount(note.size);
  } else if (note.title.empty()) {
    text += u" the lesson";
  } else {
    text += u": " + note.title;
    between = u", ";
  }
  if (note.source == WithSource::Yes) {
    text += between + u"with source";
    between = u", ";
  }
  if (note.points == PointsCopied::Dropped) text += between + u"without points";
  return text;
}
