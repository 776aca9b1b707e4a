// Breaking a lesson into lines: one pass over its records, each text record
// broken at spaces and after hyphens to the pane's width, each rule one line.

#include <cstdint>
#include <cstring>

#include "platform/drawing.h"
#include "platform/heap.h"
#include "view/fit_by_table.h"
#include "view/line_layout.h"

namespace {

constexpr BookCode Space = 0x20;
constexpr BookCode Hyphen = 0x2D;

// A font key's font as first selected in a pass: records change style often,
// and selecting it again through the font cache would walk the cache and ask
// for the metrics each time.
struct PassFont {
  FontCacheEntry* entry;  // none: not selected yet, or selected without a font
  int lineHeight;
  int maxCharWidth;
};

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
  PassFont fonts[StyleFontKeyMask + 1];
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

// Selects the font of `style`'s key, as SelectStyleFont does, and takes its
// metrics; once a key's font has been selected in the pass, straight from
// what it gave.
PlatFont SelectPassFont(LayoutPass& pass, uint8_t style) {
  TextView* view = pass.view;
  PassFont& known = pass.fonts[FontKeyOf(style)];
  if (known.entry) {
    view->WidthTable = known.entry->widths;
    view->FitTable = known.entry->fitWidths;
    pass.lineHeight = known.lineHeight;
    pass.maxCharWidth = known.maxCharWidth;
    return PlatSelectFont(view->Dc, known.entry->font);
  }
  const PlatFont previous = SelectStyleFontEntry(view, style, &known.entry);
  TakeFontMetrics(pass);
  known.lineHeight = pass.lineHeight;
  known.maxCharWidth = pass.maxCharWidth;
  return previous;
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

// Where a line that fits `fitted` characters from `start` breaks: after the
// last space or hyphen before the fit's end when the fit ends inside a word,
// else where the fit ends; -1 when a word with no break point is cut where the
// fit ends. With it, the width of the characters fitted past the break.
struct LineBreak {
  int32_t at;  // characters the line keeps, or -1
  int32_t droppedWidth;
};

// A record's text in reading order, fitted by the platform: as stored, ended
// by its 0.
struct StoredOrder {
  const LayoutPass& pass;
  const BookCode* text;

  BookCode At(int32_t i) const { return text[i]; }

  void Fit(int32_t start, int32_t* width, int32_t* count) const {
    MeasureFit(pass.view->Dc, pass.view->Letters, text + start, width, count);
  }

  LineBreak Break(int32_t start, int32_t fitted) const {
    const BookCode* run = text + start;
    const BookCode next = run[fitted];
    if (next == 0 || next == Space) return {fitted, 0};
    for (int32_t k = fitted - 1; k >= 1; --k) {
      const int32_t at = run[k] == Space ? k : run[k] == Hyphen ? k + 1 : -1;
      if (at < 0) continue;
      // Advances add up: the line's width is the fit's less that of the
      // characters dropped, far fewer than those kept.
      int32_t width = 0x7FFF;
      int32_t count = fitted - at;
      MeasureFit(pass.view->Dc, pass.view->Letters, run + at, &width, &count);
      return {at, width};
    }
    return {-1, 0};
  }

  // A vowel point stands before its letter: a cut that falls between a point
  // and its letter leaves the point to the next line, with its letter.
  int32_t WithoutTrailingPoints(int32_t start, int32_t fitted) const {
    while (fitted > 0 && IsVowelPoint(text[start + fitted - 1])) --fitted;
    return fitted;
  }

  // What a line takes when nothing fits: one letter with its points.
  int32_t OneLetter(int32_t start, int32_t available) const {
    int32_t m = 0;
    while (m < available && IsVowelPoint(text[start + m])) ++m;
    return m < available ? m + 1 : m;
  }

  uint16_t Offset(const LessonRecord& record, int32_t lineStart, int32_t, int32_t) const {
    return uint16_t(record.textOffset + lineStart);
  }
};

// The width table of a record without a font: every character free, as the
// table fit takes them without one.
constexpr uint32_t NoWidths[FitTableSize] = {};

// A record stored last character first, read in reading order where it lies
// (from its last byte back) and fitted by the width table.
struct ReversedOrder {
  const uint32_t* table;
  const BookCode* end;  // one past the record's last byte
  int32_t length;

  BookCode At(int32_t i) const { return end[-1 - i]; }

  void Fit(int32_t start, int32_t* width, int32_t* count) const {
    FitByTable<true>(table, end - start, width, count);
  }

  // The break and the dropped width come from one walk back.
  LineBreak Break(int32_t start, int32_t fitted) const {
    if (start + fitted == length) return {fitted, 0};
    const BookCode* run = end - start;  // run[-1 - i] is the line's character i
    if (run[-1 - fitted] == Space) return {fitted, 0};
    uint32_t dropped = 0;
    for (int32_t k = fitted - 1; k >= 1; --k) {
      const BookCode c = run[-1 - k];
      if (c == Hyphen) return {k + 1, int32_t(dropped)};
      dropped += table[c];
      if (c == Space) return {k, int32_t(dropped)};
    }
    return {-1, 0};
  }

  // Here a vowel point follows its letter, and the table's fit already takes
  // the points after the last letter.
  int32_t WithoutTrailingPoints(int32_t, int32_t fitted) const { return fitted; }

  int32_t OneLetter(int32_t start, int32_t available) const {
    int32_t m = available > 0 ? 1 : 0;
    while (m < available && IsVowelPoint(At(start + m))) ++m;
    return m;
  }

  uint16_t Offset(const LessonRecord& record, int32_t, int32_t fitStart, int32_t kept) const {
    return uint16_t(record.textOffset + record.textLength - fitStart - kept);
  }
};

// Lays out the lines of one text record, its characters read through `order`.
// Returns false without memory.
template <typename Order>
bool LayOutTextLines(LayoutPass& pass, const LessonRecord& record, const Order& order, int hang) {
  const int32_t n = int32_t(record.textLength);
  int32_t pos = 0;
  while (true) {
    while (pos < n && order.At(pos) == Space) ++pos;
    if (pos == n) break;
    LineEntry* entry = NextEntry(pass);
    if (!entry) return false;

    // A running indent wider than what is left takes no more than the pane.
    int32_t avail = pass.width - pass.indent;
    if (avail < 0) avail = 0;
    int32_t fitStart = pos;
    if (hang != 0) {
      while (fitStart < n && order.At(fitStart) != Space) ++fitStart;
      while (fitStart < n && order.At(fitStart) == Space) ++fitStart;
      avail -= hang;
      if (avail < 0) avail = 0;
    }

    const int32_t available = n - fitStart;
    int32_t m = available;
    order.Fit(fitStart, &avail, &m);
    const LineBreak lineBreak = order.Break(fitStart, m);
    if (lineBreak.at >= 0) {
      avail -= lineBreak.droppedWidth;
      m = lineBreak.at;
    } else {
      m = order.WithoutTrailingPoints(fitStart, m);  // zero width: avail stays
      if (m == 0 && fitStart == pos) {
        // Nothing fits (a letter wider than the room left): the line still
        // takes one letter, so that every line makes progress.
        m = order.OneLetter(fitStart, available);
        avail = 0x7FFF;
        order.Fit(fitStart, &avail, &m);
      }
    }

    entry->length = uint16_t(m);
    entry->hang = uint16_t(hang);
    entry->width = uint16_t(avail);
    entry->height = uint16_t(pass.lineHeight);
    entry->offset = order.Offset(record, pos, fitStart, m);
    entry->x = uint16_t(AlignedX(pass, record.style, pass.indent, hang, avail));
    pass.indent += hang;
    hang = 0;

    pos = fitStart + m;
    if (pos == n) {
      entry->style = record.style;
      if (HasBlankLineAfter(record.style)) ++pass.blankLines;
    } else {
      entry->style = record.style & 0x7F;
    }
    ++pass.entries;
  }
  return true;
}

// Returns false without memory.
bool LayOutTextRecord(LayoutPass& pass, const LessonRecord& record, int hangingCount) {
  TextView* view = pass.view;
  if (FontKeyOf(record.style ^ pass.previousStyle) != 0) SelectPassFont(pass, record.style);
  pass.previousStyle = record.style;

  int hang = 0;
  if (hangingCount != 0) {
    pass.indent = IndentOf(record.parameter);
    hang = (hangingCount + 1) * pass.maxCharWidth / 2;
  }
  // A negative indent (a continuation after an indent that was dropped) is
  // taken as 0, like one wider than the pane.
  if (pass.indent >= pass.width || pass.indent < 0) pass.indent = 0;

  if (record.style & KeyStoredReversed) {
    const uint32_t* table = view->FitTable ? view->FitTable : NoWidths;
    const ReversedOrder order = {table, record.text + record.textLength, int32_t(record.textLength)};
    return LayOutTextLines(pass, record, order, hang);
  }
  return LayOutTextLines(pass, record, StoredOrder{pass, record.text}, hang);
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

int LayoutLesson(TextView* view, LessonText* text, TakeText takeText) {
  bool take = takeText == TakeText::Yes;
  if (!view) return LayoutNoView;
  view->HighlightStart = 0;
  view->HighlightEnd = 0;
  view->TotalLines = 0;
  view->MaxTopLine = 0;
  // The view's own text handed back with the flag set is no new text.
  if (take && text == view->Text) take = false;
  // A new lesson ends the selection; the same one laid out again keeps it.
  if (take) view->SelectionAnchor = view->SelectionCaret = 0;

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
  PlatFont kept = SelectPassFont(pass, KeyPlain);
  pass.previousStyle = KeyPlain;

  const bool ok = LayOutRecords(pass);
  // Without memory part way the lines made so far form a shorter layout.
  FinishLayout(pass, text);
  PlatSelectFont(view->Dc, kept);
  return ok ? LayoutOk : LayoutNoMemory;
}
