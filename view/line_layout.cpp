// Breaking a lesson into lines: one pass over its records, each text record
// broken at spaces and after hyphens to the pane's width, each rule one line.

#include <cstdint>
#include <cstring>

#include "view/line_layout.h"

namespace {

constexpr BookCode Space = 0x20;
constexpr BookCode Hyphen = 0x2D;

struct LayoutPass {
  TextView* view;
  const LessonText* text;
  int entries;          // lines made so far
  int blankLines;       // blank lines after them
  int lineHeight;       // of the font selected last
  int maxCharWidth;
  int indent;           // the running indent
  uint8_t previousStyle;
  uint8_t previousParameter;
  int32_t left, width;  // the room for text: the pane less its margins
  BookCode* copy;       // working copy of a reversed record, copyRoom bytes
  uint32_t copyRoom;
};

// The pane less the view's Margin on both sides; a margin that would leave no
// room is not kept.
void TakeTextRoom(LayoutPass& pass) {
  const TextView* view = pass.view;
  const int32_t margin = view->Margin > 0 && view->Width > 2 * view->Margin ? view->Margin : 0;
  pass.left = view->Left + margin;
  pass.width = view->Width - 2 * margin;
}

void TakeFontMetrics(LayoutPass& pass) {
  PlatTextMetrics metrics;
  std::memset(&metrics, 0, sizeof metrics);
  if (!PlatGetTextMetrics(pass.view->Dc, &metrics)) std::memset(&metrics, 0, sizeof metrics);
  pass.lineHeight = metrics.height;
  pass.maxCharWidth = metrics.maxCharWidth;
}

// The next entry, growing the table when it is full; none without memory
// (GrowLineTable has then made the entry at that index the end marker).
LineEntry* NextEntry(LayoutPass& pass) {
  TextView* view = pass.view;
  if (pass.entries >= view->Capacity && GrowLineTable(view, pass.entries) != 0) return nullptr;
  LineEntry* entry = &view->Lines[pass.entries];
  std::memset(entry, 0, sizeof *entry);
  return entry;
}

int AlignedX(const LayoutPass& pass, uint8_t style, int indent, int hang, int width) {
  const int a = indent + hang;
  switch (AlignmentOf(style)) {
    case StyleAlignRight: return pass.left + pass.width - a - width;
    case StyleAlignCentre: return pass.left + indent + (pass.width - a - width) / 2;
    default: return pass.left + a;
  }
}

// Fits `count` characters at `run` into *width with the fitting path of the
// record: the width table for text stored reversed, the platform otherwise.
void Fit(const LayoutPass& pass, bool reversed, const BookCode* run, int32_t* width,
         int32_t* count) {
  if (reversed) {
    FitByWidthTable(pass.view->FitTable, run, width, count);
  } else {
    MeasureFit(pass.view->Dc, run, width, count);
  }
}

// The width of `count` characters at `run` that have just been fitted, as
// the platform measures them.
int32_t DroppedWidth(const LayoutPass& pass, bool reversed, const BookCode* run, int32_t count) {
  int32_t width = 0x7FFF;
  Fit(pass, reversed, run, &width, &count);
  return width;
}

// Where a line that fits `fitted` characters of `run` breaks: after the last
// space or hyphen before the fit's end when the fit ends inside a word, else
// where the fit ends. A word with no break point is cut where the fit ends.
// Returns -1 for a cut.
int32_t BreakInsideWord(const BookCode* run, int32_t fitted) {
  const BookCode next = run[fitted];
  if (next == 0 || next == Space) return fitted;
  for (int32_t k = fitted - 1; k >= 1; --k) {
    if (run[k] == Space) return k;
    if (run[k] == Hyphen) return k + 1;
  }
  return -1;
}

// Where a line breaks (-1 for a cut, as BreakInsideWord) and the width of the
// characters it fitted past the break.
struct LineBreak {
  int32_t at;
  int32_t droppedWidth;
};

// By the width table the break and the dropped width come from one walk back.
LineBreak BreakInsideWordByTable(const uint32_t* table, const BookCode* run, int32_t fitted) {
  const BookCode next = run[fitted];
  if (next == 0 || next == Space) return {fitted, 0};
  uint32_t dropped = 0;
  for (int32_t k = fitted - 1; k >= 1; --k) {
    const BookCode c = run[k];
    if (c == Hyphen) return {k + 1, int32_t(dropped)};
    dropped += table[c];
    if (c == Space) return {k, int32_t(dropped)};
  }
  return {-1, 0};
}

LineBreak BreakOf(const LayoutPass& pass, bool reversed, const BookCode* run, int32_t fitted) {
  const uint32_t* table = pass.view->FitTable;
  if (reversed && table) return BreakInsideWordByTable(table, run, fitted);
  const int32_t at = BreakInsideWord(run, fitted);
  if (at < 0 || at == fitted) return {at, 0};
  return {at, DroppedWidth(pass, reversed, run + at, fitted - at)};
}

// A vowel point stands before its letter in the stored text, so in the working
// copy of a reversed record it follows its letter. A cut that falls between a
// point and its letter leaves the point to the next line, with its letter;
// the width table's fit already takes the points after the last letter.
int32_t WithoutTrailingPoints(const BookCode* run, int32_t fitted, bool reversed) {
  if (reversed) return fitted;
  while (fitted > 0 && IsVowelPoint(run[fitted - 1])) --fitted;
  return fitted;
}

// What a line takes when nothing fits: one letter with its points.
int32_t OneLetter(const BookCode* run, int32_t available, bool reversed) {
  int32_t m = 0;
  if (!reversed) {
    while (m < available && IsVowelPoint(run[m])) ++m;
  }
  if (m < available) ++m;
  if (reversed) {
    while (m < available && IsVowelPoint(run[m])) ++m;
  }
  return m;
}

struct TextRecordLines {
  const LessonRecord* record;
  const BookCode* laidOut;  // the record's text, or its reversed working copy
  bool reversed;
  int hang;
};

// Lays out the lines of one text record. Returns false without memory.
bool LayOutTextLines(LayoutPass& pass, const TextRecordLines& lines) {
  const LessonRecord& record = *lines.record;
  const BookCode* w = lines.laidOut;
  int32_t n = int32_t(record.textLength);
  int hang = lines.hang;
  while (*w != 0) {
    while (*w == Space) {
      ++w;
      --n;
    }
    if (*w == 0) break;
    LineEntry* entry = NextEntry(pass);
    if (!entry) return false;

    // A running indent wider than what is left takes no more than the pane.
    int32_t avail = pass.width - pass.indent;
    if (avail < 0) avail = 0;
    int32_t m = n;
    const BookCode* fitStart = w;
    if (hang != 0) {
      while (*fitStart != 0 && *fitStart != Space) ++fitStart;
      while (*fitStart == Space) ++fitStart;
      m -= int32_t(fitStart - w);
      avail -= hang;
      if (avail < 0) avail = 0;
    }

    const int32_t available = m;
    Fit(pass, lines.reversed, fitStart, &avail, &m);
    // The width of exactly the characters up to the break: advances add up,
    // so it is the fit's width less that of the characters dropped, which are
    // far fewer than those kept.
    const LineBreak lineBreak = BreakOf(pass, lines.reversed, fitStart, m);
    if (lineBreak.at >= 0) {
      avail -= lineBreak.droppedWidth;
      m = lineBreak.at;
    } else {
      m = WithoutTrailingPoints(fitStart, m, lines.reversed);  // zero width: avail stays
      if (m == 0 && fitStart == w) {
        // Nothing fits (a letter wider than the room left): the line still
        // takes one letter, so that every line makes progress.
        m = OneLetter(fitStart, available, lines.reversed);
        avail = 0x7FFF;
        Fit(pass, lines.reversed, fitStart, &avail, &m);
      }
    }

    entry->length = uint16_t(m);
    entry->hang = uint16_t(hang);
    entry->width = uint16_t(avail);
    entry->height = uint16_t(pass.lineHeight);
    if (lines.reversed) {
      const int32_t fromCopyStart = int32_t(fitStart - lines.laidOut);
      entry->offset = uint16_t(record.textOffset + record.textLength - fromCopyStart - m);
    } else {
      entry->offset = uint16_t(w - pass.text);
    }
    entry->x = uint16_t(AlignedX(pass, record.style, pass.indent, hang, avail));
    pass.indent += hang;
    hang = 0;

    const int32_t taken = m + int32_t(fitStart - w);
    if (taken == n) {
      entry->style = record.style;
      if (HasBlankLineAfter(record.style)) ++pass.blankLines;
    } else {
      entry->style = record.style & 0x7F;
    }
    w += taken;
    n -= taken;
    ++pass.entries;
  }
  return true;
}

// Eight bytes in the opposite order; the compiler makes the shifts one
// byte-swap instruction.
uint64_t SwapBytes(uint64_t v) {
  v = ((v & 0x00FF00FF00FF00FFull) << 8) | ((v >> 8) & 0x00FF00FF00FF00FFull);
  v = ((v & 0x0000FFFF0000FFFFull) << 16) | ((v >> 16) & 0x0000FFFF0000FFFFull);
  return (v << 32) | (v >> 32);
}

// `to` gets the `length` bytes of `from` last first, eight at a time: a byte
// at a time this copy took as long as fitting the lines.
void ReverseCopy(const BookCode* from, uint32_t length, BookCode* to) {
  uint32_t done = 0;
  for (; done + 8 <= length; done += 8) {
    uint64_t eight;
    std::memcpy(&eight, from + length - done - 8, 8);
    eight = SwapBytes(eight);
    std::memcpy(to + done, &eight, 8);
  }
  for (; done < length; ++done) to[done] = from[length - 1 - done];
}

// The record's text in reading order, ended by a 0, in the pass's working
// buffer (one for the whole pass, grown to the longest record); none without
// memory.
const BookCode* ReversedCopy(LayoutPass& pass, const LessonRecord& record) {
  const uint32_t length = record.textLength;
  if (length + 1 > pass.copyRoom) {
    BookCode* bigger = static_cast<BookCode*>(PlatAlloc(length + 1));
    if (!bigger) return nullptr;
    PlatFree(pass.copy);
    pass.copy = bigger;
    pass.copyRoom = length + 1;
  }
  ReverseCopy(record.text, length, pass.copy);
  pass.copy[length] = 0;
  return pass.copy;
}

// Returns false without memory.
bool LayOutTextRecord(LayoutPass& pass, const LessonRecord& record, int hangingCount) {
  TextView* view = pass.view;
  if (FontKeyOf(record.style ^ pass.previousStyle) != 0) {
    SelectStyleFont(view, record.style);
    TakeFontMetrics(pass);
  }
  pass.previousStyle = record.style;

  int hang = 0;
  if (hangingCount != 0) {
    pass.indent = IndentOf(record.parameter);
    hang = (hangingCount + 1) * pass.maxCharWidth / 2;
  }

  const bool reversed = (record.style & KeyStoredReversed) != 0;
  const BookCode* copy = nullptr;
  if (reversed) {
    copy = ReversedCopy(pass, record);
    if (!copy) {
      if (pass.entries <= view->Capacity) std::memset(&view->Lines[pass.entries], 0, sizeof(LineEntry));
      return false;
    }
  }
  // A negative indent (a continuation after an indent that was dropped) is
  // taken as 0, like one wider than the pane.
  if (pass.indent >= pass.width || pass.indent < 0) pass.indent = 0;

  const TextRecordLines lines = {&record, reversed ? copy : record.text, reversed, hang};
  return LayOutTextLines(pass, lines);
}

// Returns false without memory.
bool LayOutRule(LayoutPass& pass, const LessonRecord& record) {
  if (record.parameter == 0) return true;
  LineEntry* entry = NextEntry(pass);
  if (!entry) return false;
  const int length = RuleLength(record.parameter, pass.width);
  entry->offset = uint16_t(record.textOffset);
  entry->width = uint16_t(length);
  entry->height = uint16_t(pass.lineHeight);
  entry->style = record.style;
  int x = pass.left;
  if (AlignmentOf(record.style) == StyleAlignRight) x = pass.left + pass.width - length;
  if (AlignmentOf(record.style) == StyleAlignCentre) x = pass.left + (pass.width - length) / 2;
  entry->x = uint16_t(x);
  ++pass.entries;
  if (HasBlankLineAfter(record.style)) ++pass.blankLines;
  return true;
}

// Returns false without memory.
bool LayOutRecords(LayoutPass& pass) {
  uint32_t at = 0;
  LessonRecord record;
  while (NextLessonRecord(pass.text, &at, &record)) {
    int hangingCount = HangingCountOf(record.parameter);
    const bool continues =
        hangingCount != 0 && record.text[0] == Space && pass.entries > 0;
    if (continues) {
      pass.indent += IndentOf(record.parameter) - IndentOf(pass.previousParameter);
      hangingCount = 0;
    } else {
      pass.indent = record.parameter;
    }
    pass.previousParameter = record.parameter;

    const bool ok = record.isRule ? LayOutRule(pass, record)
                                  : LayOutTextRecord(pass, record, hangingCount);
    if (!ok) return false;
  }
  return true;
}

// Ends the table after the lines made, counts the units, takes the text and
// works out the largest top line.
void FinishLayout(LayoutPass& pass, LessonText* text) {
  TextView* view = pass.view;
  std::memset(&view->Lines[pass.entries], 0, sizeof(LineEntry));
  view->LineCount = uint16_t(pass.entries);
  int total = pass.entries + pass.blankLines;
  if (pass.entries > 0) {
    LineEntry& last = view->Lines[pass.entries - 1];
    if (HasBlankLineAfter(last.style)) {
      // No blank line after the last line of a lesson.
      last.style &= 0x7F;
      --total;
    }
  }
  view->TotalLines = uint16_t(total);
  view->Text = text;
  ComputeMaxTopLine(view);
}

bool IsUsableLesson(const LessonText* text) {
  if (text[0] == 0) return false;
  return IsRuleStyle(text[0]) || text[2] != 0;
}

}  // namespace

int LayoutLesson(TextView* view, LessonText* text, bool take) {
  if (!view) return LayoutNoView;
  view->HighlightStart = 0;
  view->HighlightEnd = 0;
  view->TotalLines = 0;
  view->MaxTopLine = 0;
  // The view's own text handed back with the flag set is no new text.
  if (take && text == view->Text) take = false;

  if (!text) {
    if (take) {
      PlatFree(view->Text);
      view->Text = nullptr;
    }
    return LayoutNoText;
  }
  if (!IsUsableLesson(text)) {
    if (take) PlatFree(text);
    return LayoutUnusableText;
  }
  if (take) {
    PlatFree(view->Text);
    view->Text = nullptr;
  }
  if (!view->Lines || view->Capacity == 0) {
    PlatFree(view->Lines);
    view->Capacity = 0;
    view->LineCount = 0;
    view->Lines = static_cast<LineEntry*>(PlatAlloc(sizeof(LineEntry) * (LineTableStep + 1)));
    if (!view->Lines) {
      view->Text = text;
      return LayoutNoMemory;
    }
    view->Capacity = LineTableStep;
  }

  LayoutPass pass = {};
  pass.view = view;
  pass.text = text;
  TakeTextRoom(pass);
  PlatFont kept = SelectStyleFont(view, KeyPlain);
  TakeFontMetrics(pass);
  pass.previousStyle = KeyPlain;

  const bool ok = LayOutRecords(pass);
  PlatFree(pass.copy);
  // Without memory part way the lines made so far form a shorter layout.
  FinishLayout(pass, text);
  PlatSelectFont(view->Dc, kept);
  return ok ? LayoutOk : LayoutNoMemory;
}
