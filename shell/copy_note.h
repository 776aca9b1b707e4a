#pragma once
// The words of the note the bar shows once a copy is on the clipboard: what
// was copied (the lesson by its title, a selection by its lines, or by its
// words on one line), and how (appended, with the reference line, without
// the points).
//
//   CopyNote note = {ClipboardMode::Replace, WithSource::Yes, PointsCopied::Kept};
//   note.stretch = CopiedStretch::Selection;  note.size = {2, 11};
//   CopyNoteText(note);   // "Copied 2 lines with source"

#include <string>

#include "export/clipboard_export.h"
#include "view/selection_size.h"

// Whether the reference line went with the copy (Copy with Source).
enum class WithSource { No, Yes };

// What was taken: the whole lesson, or the selection.
enum class CopiedStretch { Lesson, Selection };

struct CopyNote {
  ClipboardMode mode;
  WithSource source;
  PointsCopied points;
  CopiedStretch stretch = CopiedStretch::Lesson;
  std::u16string title;           // the lesson's, as read; may be empty
  SelectionSize size = {0, 0};    // the selection's
  HeldContents held = HeldContents::Read;  // an Append's: whether the clipboard's owner answered
};

// "Copied: <title>" and "Appended: <title>" for a lesson ("Copied the
// lesson" without a title); "Copied 2 lines", "Appended 1 line", "Copied 3
// words" (a selection on one line) for a selection; then " with source" and
// " without points" as they apply, after a comma where a title ends. An Append
// whose clipboard owner did not answer put the lesson on alone: "Copied alone:
// the clipboard's owner did not answer", its first words telling it even where
// a narrow bar cuts it short.
[[nodiscard]] std::u16string CopyNoteText(const CopyNote& note);
