#pragma once
// A lesson on the clipboard, replacing what is there (Copy) or added behind it
// (Append to ClipBoard).
//
//   CopyLessonTextToClipboard(view->Text, reading, ClipboardMode::Replace);   // Copy
//   CopyLessonTextToClipboard(view->Text, reading, ClipboardMode::Append);    // Append
//   CopySpanToClipboard(view->Text, reading, {selection, PointsCopied::Dropped, line},
//                       ClipboardMode::Replace);                             // a quote
//
// With a code base of 256 or less the lesson goes on as Unicode text. Above 256
// it goes on as an RTF document and, beside it, as the same text in plain
// Unicode, so that a word processor and a plain editor both get it. Appending
// adds to each format what the clipboard held in that format: text behind the
// text, RTF inside the RTF document.
//
// The new contents are made in full before the clipboard is touched: when the
// clipboard cannot be opened or its memory cannot be had, it keeps what it held.

#include <cstdint>

#include "content/lesson_text.h"
#include "export/plain_text.h"
#include "text/reading.h"

enum class ClipboardMode { Replace, Append };

// Whether the copy keeps the points and dots or holds the bare letters.
enum class PointsCopied { Kept, Dropped };

// What a copy takes: a stretch of the lesson (WholeLesson, or a selection),
// with or without its points, and a line put after it (none: no line).
struct CopyRequest {
  ReadingSpan span = WholeLesson;
  PointsCopied points = PointsCopied::Kept;
  const char16_t* referenceLine = nullptr;
};

// The registered clipboard format of RTF documents.
extern const char16_t RtfClipboardFormatName[];

// Whether the clipboard took what was put on it: Refused when it could not be
// opened, a block could not be had or a format was not taken.
enum class [[nodiscard]] ClipboardPlacement { Placed, Refused };

// What an Append could read of what the clipboard held: Read (also when it held
// nothing, and for a Copy, which reads nothing), or OwnerSilent when the
// program holding the desktop's clipboard did not answer in time, so that the
// lesson went on as onto an empty clipboard.
enum class HeldContents { Read, OwnerSilent };

// The lesson's plain text (ExportReading of `reading`) onto the clipboard with
// PutTextOnClipboard. A text that does not fit its buffer (Overflow: the caller
// shows PlainTextOverflowMessage) or that cannot be made for lack of memory
// (NoMemory, also when the run is ending) leaves the clipboard alone; for a
// text made, `placement` says whether the clipboard took it.
struct [[nodiscard]] LessonCopy {
  PlainTextResult text;
  ClipboardPlacement placement;  // Refused unless the text was Written
  HeldContents held = HeldContents::Read;
};
LessonCopy CopyLessonTextToClipboard(const LessonText* text, Reading reading, ClipboardMode mode);
// The same for what the request asks: the span's text, then, on a line of its
// own, the reference line.
LessonCopy CopySpanToClipboard(const LessonText* text, Reading reading, const CopyRequest& request,
                               ClipboardMode mode);

// The text such a copy places, made without placing it (for the primary
// selection): a new block the caller frees with PlatFree, none unless Written.
struct [[nodiscard]] CopiedText {
  PlainTextResult result;
  char16_t* text;
};
CopiedText MakeCopiedText(const LessonText* text, Reading reading, const CopyRequest& request);

// The request's text offered as the desktop's primary selection; an empty
// span, or none when it cannot be made, withdraws what was offered.
void OfferAsPrimarySelection(const LessonText* text, Reading reading, const CopyRequest& request);

// A copy of the clipboard's data in one format.
enum class ClipboardRead {
  Copied,    // data holds it
  Nothing,   // the clipboard cannot be opened or holds no such data
  NoMemory,  // no memory for the copy: the run is ending
};
struct [[nodiscard]] ClipboardCopy {
  ClipboardRead result;
  void* data;     // from AllocOrAbort, a 0 unit after `size` bytes; none unless Copied
  uint32_t size;  // bytes without the terminator (2 per unit for Unicode text)
};

// The clipboard's data in `format` (0 stands for Unicode text, 13), without its
// terminator.
ClipboardCopy ReadClipboardText(unsigned format);

// What the clipboard holds to append to: its Unicode text and, when asked, its
// RTF, read in one opening so that another program holding the clipboard is
// asked once for a command, and whether that program answered. The caller frees
// both copies' data with PlatFree.
enum class WithRtf { No, Yes };
struct [[nodiscard]] ClipboardHeld {
  ClipboardCopy text = {ClipboardRead::Nothing, nullptr, 0};
  ClipboardCopy rtf = {ClipboardRead::Nothing, nullptr, 0};
  HeldContents held = HeldContents::Read;
};
ClipboardHeld ReadClipboardHeld(WithRtf rtf);

// A text put on the clipboard: whether the clipboard took it, and for an Append
// whether what it held could be read.
struct [[nodiscard]] ClipboardPut {
  ClipboardPlacement placement;
  HeldContents held = HeldContents::Read;
};

// The 0-terminated UTF-16 text onto the clipboard: through PutRtfOnClipboard
// above code base 256, else as Unicode text (behind the clipboard's text when
// appending, with nothing between the two).
ClipboardPut PutTextOnClipboard(const char16_t* text, int32_t codeBase, ClipboardMode mode);

// The text as an RTF document (a fresh one, or spliced into the clipboard's RTF
// when appending) and as Unicode text beside it.
ClipboardPut PutRtfOnClipboard(const char16_t* text, ClipboardMode mode);
