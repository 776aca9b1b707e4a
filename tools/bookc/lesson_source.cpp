#include "tools/bookc/lesson_source.h"

#include <map>

#include "content/lesson_text.h"
#include "tools/bookc/letter_map.h"
#include "tools/bookc/record_syntax.h"
#include "tools/bookc/storage_order.h"
#include "tools/bookc/utf8.h"

namespace bookc {
namespace {

struct StoredRecord {
  uint8_t style = 0;
  uint8_t parameter = 0;
  std::vector<uint8_t> text;  // in stored order
  std::vector<uint8_t> logical;  // as written, without cont's space
  uint16_t note = 0, anchor = 0;
  bool continues = false;
};

// Where a record stands: heading records are recognised by position.
struct RecordPlace {
  // Refused records count too, so later ones keep their position in the source.
  size_t index = 0;
  uint8_t firstStyle = 0;  // of record 0, when index > 0
};

// The bits that small and large would also give together, which is why ComposeStyle refuses that
// pair.
constexpr uint8_t RuleBits = 0x07;
constexpr long AlignUnset = -1;

// The attributes of one lesson line, as written.
struct LessonAttributes {
  std::map<std::string, int> flags;  // name -> column, for the flags present
  long align = AlignUnset;
  long indent = -1, hang = -1, rule = -1, style = -1, param = -1;
  long note = -1, anchor = -1;  // link names: they change no byte of the record
  int ruleColumn = 0, styleColumn = 0, paramColumn = 0, indentColumn = 0, hangColumn = 0;
  int noteColumn = 0, anchorColumn = 0;
};

bool Has(const LessonAttributes& a, const char* flag) { return a.flags.count(flag) != 0; }

// Gives back false so that a check can report and leave in one return statement.
bool Refuse(SyntaxError* error, int column, std::string message) {
  *error = {column, std::move(message)};
  return false;
}

// rule=N (1..160 pixels) or rule=P% (P even, 2..190: stored as 160 + P/2).
bool ParseRule(const std::string& value, long* parameter) {
  long n;
  if (!value.empty() && value.back() == '%') {
    // P must survive being halved: 50% gives 160 + 25 = 185, which RuleValue turns into 50% again,
    // while 51% would come back as 50%. The largest, 190%, gives 255 and just fits the byte.
    if (!ParseNumber(value.substr(0, value.size() - 1), 2, 190, &n) || n % 2) return false;
    *parameter = 160 + n / 2;
    return true;
  }
  if (!ParseNumber(value, 1, 160, &n)) return false;
  *parameter = n;
  return true;
}

bool ReadAttributes(const SourceLine& line, LessonAttributes* out, SyntaxError* error) {
  static const char* const Flags[] = {"title", "subtitle", "small", "large", "bold", "ltr",
                                      "blank", "cont"};
  static const std::map<std::string, long> Alignments = {
      {"right", StyleAlignRight}, {"center", StyleAlignCentre}, {"left", StyleAlignLeft}};
  for (const Attribute& a : line.attributes) {
    bool isFlag = false;
    for (const char* f : Flags) isFlag = isFlag || a.name == f;
    const auto align = Alignments.find(a.name);
    if (isFlag || align != Alignments.end()) {
      if (a.hasValue) return Refuse(error, a.column, "'" + a.name + "' takes no value");
      if (align != Alignments.end()) {
        if (out->align != AlignUnset) return Refuse(error, a.column, "alignment given twice");
        out->align = align->second;
      } else {
        if (Has(*out, a.name.c_str())) return Refuse(error, a.column, "'" + a.name + "' given twice");
        out->flags[a.name] = a.column;
      }
      continue;
    }
    struct Valued {
      const char* name;
      long* value;
      int* column;
      long low, high;
      const char* range;
    };
    const Valued valued[] = {
        {"indent", &out->indent, &out->indentColumn, 0, 63, "0..63 pixels"},
        {"hang", &out->hang, &out->hangColumn, 0, 3, "0..3"},
        {"style", &out->style, &out->styleColumn, 0, 255, "a byte, e.g. 0x31"},
        {"param", &out->param, &out->paramColumn, 0, 255, "a byte, e.g. 0x40"},
        {"rule", &out->rule, &out->ruleColumn, 0, 0, "N pixels (1..160) or P% (P even, 2..190)"},
        {"note", &out->note, &out->noteColumn, 1, MaxLinkName, "a name 1..65535"},
        {"anchor", &out->anchor, &out->anchorColumn, 1, MaxLinkName, "a name 1..65535"},
    };
    const Valued* v = nullptr;
    for (const Valued& candidate : valued) {
      if (a.name == candidate.name) v = &candidate;
    }
    if (!v) return Refuse(error, a.column, "unknown attribute '" + a.name + "'");
    if (*v->value != -1) return Refuse(error, a.column, "'" + a.name + "' given twice");
    if (!a.hasValue) {
      return Refuse(error, a.column, "'" + a.name + "' needs a value: " + v->range);
    }
    const bool ok = v->value == &out->rule ? ParseRule(a.value, v->value)
                                           : ParseNumber(a.value, v->low, v->high, v->value);
    if (!ok) return Refuse(error, a.column, "'" + a.name + "=" + a.value + "': expected " + v->range);
    *v->column = a.column;
  }
  return true;
}

// Refuses any of `names` next to an attribute that excludes them.
bool Excludes(const LessonAttributes& a, const char* what, int column,
              std::initializer_list<const char*> names, SyntaxError* error) {
  // Valued attributes are tested against their unset mark, the rest as flags. "align" is not a
  // source word; it stands for the three alignment words, so the message spells them out.
  for (const char* name : names) {
    const std::string n = name;
    const bool present = n == "align"    ? a.align != AlignUnset
                         : n == "indent" ? a.indent != -1
                         : n == "hang"   ? a.hang != -1
                         : n == "rule"   ? a.rule != -1
                         : n == "param"  ? a.param != -1
                                         : Has(a, name);
    if (present) {
      return Refuse(error, column, std::string("'") + what + "' cannot be combined with '" +
                                       (n == "align" ? "right/center/left" : n) + "'");
    }
  }
  return true;
}

// The branches run in a fixed order: style, title, subtitle, rule, then composed text styles. Each
// one lists only clashes that no earlier branch has handled, so moving a branch means revising the
// lists. Indent, hang, param and cont stay allowed beside style, title and subtitle because they
// affect the parameter or the text, not the style byte.
bool ComposeStyle(const LessonAttributes& a, const RecordPlace& place, uint8_t* style,
                  SyntaxError* error) {
  const uint8_t align = uint8_t(a.align == AlignUnset ? StyleAlignRight : a.align);
  const uint8_t blank = Has(a, "blank") ? StyleBlankLineAfter : 0;
  if (a.style != -1) {
    if (!Excludes(a, "style", a.styleColumn,
                  {"title", "subtitle", "small", "large", "bold", "ltr", "align", "blank", "rule"},
                  error)) {
      return false;
    }
    if (a.style == 0) {
      return Refuse(error, a.styleColumn, "style 0x00 cannot be used: a 0 style byte ends the lesson");
    }
    if (a.style == 0x80) {
      return Refuse(error, a.styleColumn,
                    "style 0x80 cannot be used: its lines would get style 0, which ends a line table");
    }
    *style = uint8_t(a.style);
    return true;
  }
  if (Has(a, "title")) {
    const int column = a.flags.at("title");
    if (!Excludes(a, "title", column,
                  {"subtitle", "small", "large", "bold", "ltr", "align", "blank", "rule"}, error)) {
      return false;
    }
    if (place.index != 0) return Refuse(error, column, "the title must be the lesson's first record");
    *style = TitleStyle;
    return true;
  }
  if (Has(a, "subtitle")) {
    const int column = a.flags.at("subtitle");
    if (!Excludes(a, "subtitle", column, {"small", "large", "bold", "ltr", "align", "blank", "rule"},
                  error)) {
      return false;
    }
    // Describe tests the same positions. The two must agree, or a stored subtitle would be written
    // with a word that is refused here.
    if (!(place.index == 0 || (place.index == 1 && place.firstStyle == TitleStyle))) {
      return Refuse(error, column, "the subtitle must be the first record or follow the title");
    }
    *style = SubtitleStyle;
    return true;
  }
  if (a.rule != -1) {
    if (!Excludes(a, "rule", a.ruleColumn,
                  {"small", "large", "bold", "ltr", "cont", "indent", "hang", "param"}, error)) {
      return false;
    }
    *style = uint8_t(RuleBits | align | blank);
    return true;
  }
  if (Has(a, "small") && Has(a, "large")) {
    return Refuse(error, a.flags.at("large"),
                  "'small' and 'large' together make a rule style (0x07): use one of them");
  }
  // With no attributes at all this ends as plain, stored reversed and right-aligned, which is what
  // SourceLineOf counts on when it leaves out the brackets.
  uint8_t key = KeyPlain;
  if (Has(a, "small")) key |= KeySmaller;
  if (Has(a, "large")) key |= KeyLarger;
  if (Has(a, "bold")) key |= KeyBold;
  if (!Has(a, "ltr")) key |= KeyStoredReversed;
  *style = uint8_t(key | align | blank);
  return true;
}

// ParseRule has already put a rule's value into its stored form. Otherwise indent fills the low
// six bits and hang the top two: indent=10 hang=2 gives 10 | 2 << 6 = 138.
bool ComposeParameter(const LessonAttributes& a, uint8_t* parameter, SyntaxError* error) {
  if (a.rule != -1) {
    *parameter = uint8_t(a.rule);
  } else if (a.param != -1) {
    if (!Excludes(a, "param", a.paramColumn, {"indent", "hang"}, error)) return false;
    *parameter = uint8_t(a.param);
  } else {
    *parameter = uint8_t((a.indent == -1 ? 0 : a.indent) | (a.hang == -1 ? 0 : a.hang) << 6);
  }
  // Tests the finished byte, so a count that comes from param will do as well: param=0x40 gives 1.
  if (Has(a, "cont") && (*parameter >> 6) == 0) {
    return Refuse(error, a.flags.at("cont"), "'cont' needs a hanging count: add hang=1..3");
  }
  return true;
}

bool CompileRecord(const SourceLine& line, const RecordPlace& place, StoredRecord* out,
                   SyntaxError* error) {
  LessonAttributes a;
  if (!ReadAttributes(line, &a, error)) return false;
  if (!ComposeStyle(a, place, &out->style, error)) return false;
  if (!ComposeParameter(a, &out->parameter, error)) return false;
  if (a.rule != -1 && !line.text.empty()) {
    return Refuse(error, line.textColumn, "a rule takes no text");
  }
  if (IsRuleStyle(out->style) && (a.note != -1 || a.anchor != -1)) {
    return Refuse(error, a.note != -1 ? a.noteColumn : a.anchorColumn,
                  "a rule can be neither a note nor a passage");
  }
  out->note = a.note == -1 ? 0 : uint16_t(a.note);
  out->anchor = a.anchor == -1 ? 0 : uint16_t(a.anchor);
  std::vector<uint8_t> codes;
  MapFailure failure;
  if (!TextToBookCode(line.text, &codes, &failure)) {
    return Refuse(error, line.textColumn + int(failure.index), failure.message);
  }
  if (Has(a, "ltr")) {
    for (size_t i = 0; i < codes.size(); ++i) {
      if (IsHebrewCode(codes[i])) {
        // Columns are approximate once letters and marks merge; name the record's start.
        return Refuse(error, a.flags.at("ltr"),
                      "an 'ltr' record is for digits and punctuation; this one holds Hebrew");
      }
    }
  }
  out->text = (out->style & KeyStoredReversed) ? ToStorageOrder(codes) : codes;
  if (Has(a, "cont")) out->text.insert(out->text.begin(), ' ');
  out->continues = Has(a, "cont");
  out->logical = std::move(codes);
  return true;
}

void Append(std::vector<uint8_t>* lesson, const StoredRecord& r) {
  lesson->push_back(r.style);
  lesson->push_back(r.parameter);
  lesson->insert(lesson->end(), r.text.begin(), r.text.end());
  lesson->push_back(0);
}

// --- Writing source back -------------------------------------------------

struct Written {
  std::vector<std::string> attributes;
  std::vector<uint8_t> text;  // stored order, cont's space removed
};

std::string RuleValue(uint8_t parameter) {
  // 160 is still pixels; 161 is the first percentage, 2%.
  if (parameter <= 160) return std::to_string(parameter);
  return std::to_string((parameter - 160) * 2) + "%";
}

bool HasHebrew(const std::vector<uint8_t>& text) {
  for (uint8_t c : text) {
    if (IsHebrewCode(c)) return true;
  }
  return false;
}

// Right alignment gets no word, since ComposeStyle falls back to it.
void WriteAlignAndBlank(uint8_t style, Written* w) {
  const uint8_t align = style & StyleAlignMask;
  if (align == StyleAlignCentre) w->attributes.push_back("center");
  if (align == StyleAlignLeft) w->attributes.push_back("left");
  if (style & StyleBlankLineAfter) w->attributes.push_back("blank");
}

void WriteTextParameter(uint8_t parameter, Written* w) {
  if (IndentOf(parameter)) w->attributes.push_back("indent=" + std::to_string(IndentOf(parameter)));
  if (HangingCountOf(parameter)) {
    w->attributes.push_back("hang=" + std::to_string(HangingCountOf(parameter)));
    // Without a hanging count a leading space stays in the text, because cont would be refused
    // there.
    if (!w->text.empty() && w->text[0] == ' ') {
      w->attributes.push_back("cont");
      w->text.erase(w->text.begin());
    }
  }
}

// Prefers the readable words and falls back to style=0xNN when they could not give the same byte.
// Its conditions mirror the checks made when compiling, so a change to one side needs the other.
Written Describe(const StoredRecord& r, const RecordPlace& place) {
  Written w;
  w.text = r.text;
  const uint8_t s = r.style;
  // A style with all alignment bits set has no alignment word here and goes out as style=0xNN.
  const bool alignExpressible = (s & StyleAlignMask) != StyleAlignMask;
  if (place.index == 0 && s == TitleStyle) {
    w.attributes.push_back("title");
  } else if (s == SubtitleStyle &&
             (place.index == 0 || (place.index == 1 && place.firstStyle == TitleStyle))) {
    w.attributes.push_back("subtitle");
  } else if (IsRuleStyle(s) && (s & 0x18) == 0 && alignExpressible && r.text.empty() &&
             r.parameter != 0) {
    // Only an empty record with a parameter of 1..255 gets here, since a rule= line takes no text
    // and cannot yield 0.
    WriteAlignAndBlank(s, &w);
    w.attributes.push_back("rule=" + RuleValue(r.parameter));
    return w;
  } else if (!IsRuleStyle(s) && (s & KeyPlain) && alignExpressible &&
             ((s & KeyStoredReversed) || !HasHebrew(r.text))) {
    // Without the stored-reversed bit the record is written as ltr, which CompileRecord refuses
    // beside Hebrew. Such Hebrew records go to the style= branch, where that check does not apply.
    if (s & KeySmaller) w.attributes.push_back("small");
    if (s & KeyLarger) w.attributes.push_back("large");
    if (s & KeyBold) w.attributes.push_back("bold");
    if (!(s & KeyStoredReversed)) w.attributes.push_back("ltr");
    WriteAlignAndBlank(s, &w);
  } else {
    w.attributes.push_back("style=" + HexByte(s));
    // The parameter of a rule style is not split into indent and hang but written whole. A 0 is
    // left out because ComposeParameter yields it by default.
    if (IsRuleStyle(s)) {
      if (r.parameter) w.attributes.push_back("param=" + HexByte(r.parameter));
      return w;
    }
  }
  WriteTextParameter(r.parameter, &w);
  return w;
}

bool SafeAsBareLine(const std::u32string& text) {
  // A leading [ would be read as attributes, and an empty line, a # line or one of spaces would be
  // skipped, losing the record.
  return !text.empty() && text[0] != U'[' && !IsSkippedLine(text);
}

bool SourceLineOf(const StoredRecord& r, const RecordPlace& place,
                  const std::vector<std::string>& extra, std::u32string* line, std::string* why) {
  Written w = Describe(r, place);
  w.attributes.insert(w.attributes.end(), extra.begin(), extra.end());
  const std::vector<uint8_t> logical =
      (r.style & KeyStoredReversed) ? ToStorageOrder(w.text) : w.text;
  std::u32string text;
  size_t bad;
  if (!BookCodeToText(logical, &text, &bad)) {
    *why = "code " + std::to_string(logical[bad]) + " has no character in the source format";
    return false;
  }
  if (w.attributes.empty() && SafeAsBareLine(text)) {
    *line = text;
    return true;
  }
  if (w.attributes.empty()) w.attributes.push_back("right");
  std::string head = "[";
  for (size_t i = 0; i < w.attributes.size(); ++i) head += (i ? " " : "") + w.attributes[i];
  head += "]";
  *line = std::u32string(head.begin(), head.end());
  if (!text.empty()) *line += U" " + text;
  return true;
}

}  // namespace

bool CompileLesson(const std::string& fileName, const std::string& contents,
                   std::vector<uint8_t>* lesson, std::vector<std::string>* errors,
                   std::vector<CompiledRecord>* records) {
  const size_t errorsBefore = errors->size();
  lesson->clear();
  if (records) records->clear();
  RecordPlace place;
  int firstLine = 0;
  bool firstEmpty = false;
  for (const NumberedLine& source : SourceLines(fileName, contents, errors)) {
    const int lineNumber = source.number;
    const std::u32string& text = source.text;
    SourceLine line;
    SyntaxError error;
    StoredRecord record;
    if (!SplitSourceLine(text, &line, &error) || !CompileRecord(line, place, &record, &error)) {
      errors->push_back(Located(fileName, lineNumber, error.column, error.message));
      ++place.index;
      continue;
    }
    if (place.index == 0) {
      place.firstStyle = record.style;
      firstLine = lineNumber;
      firstEmpty = !IsRuleStyle(record.style) && record.text.empty();
    }
    ++place.index;
    if (records) {
      records->push_back({lineNumber, uint32_t(lesson->size()), record.style, record.parameter,
                          std::move(record.logical), record.note, record.anchor,
                          record.continues});
    }
    Append(lesson, record);
  }
  lesson->push_back(0);
  if (place.index == 0) {
    errors->push_back(fileName + ": the lesson has no records");
  } else if (firstEmpty) {
    errors->push_back(Located(fileName, firstLine, 0,
                              "the first record has no text: the reader refuses a lesson "
                              "that begins with an empty text record"));
  }
  if (lesson->size() > MaxLessonBytes) {
    errors->push_back(fileName + ": the lesson is " + std::to_string(lesson->size()) +
                      " bytes, more than the 65,535 a lesson can hold");
  }
  return errors->size() == errorsBefore;
}

bool DecompileLesson(const std::string& name, const std::vector<uint8_t>& lesson,
                     std::string* contents, std::vector<std::string>* errors,
                     const ExtraAttributes& extra) {
  contents->clear();
  RecordPlace place;
  size_t at = 0;
  while (at < lesson.size() && lesson[at] != 0) {
    const std::string where = name + ": record " + std::to_string(place.index + 1);
    size_t end = at + 2;
    while (end < lesson.size() && lesson[end] != 0) ++end;
    if (end >= lesson.size()) {
      errors->push_back(where + ": the text runs to the end of the lesson without its 0");
      return false;
    }
    StoredRecord r;
    r.style = lesson[at];
    r.parameter = lesson[at + 1];
    r.text.assign(lesson.begin() + long(at) + 2, lesson.begin() + long(end));
    std::u32string line;
    std::string why;
    const auto added = extra.find(place.index);
    if (!SourceLineOf(r, place, added == extra.end() ? std::vector<std::string>{} : added->second,
                      &line, &why)) {
      errors->push_back(where + ": " + why);
      return false;
    }
    // The line must compile back to the very same record.
    SourceLine parsed;
    SyntaxError error;
    StoredRecord again;
    if (!SplitSourceLine(line, &parsed, &error) || !CompileRecord(parsed, place, &again, &error) ||
        again.style != r.style || again.parameter != r.parameter || again.text != r.text) {
      errors->push_back(where + ": cannot be written so that it compiles back unchanged" +
                        (error.message.empty() ? "" : " (" + error.message + ")"));
      return false;
    }
    if (place.index == 0) place.firstStyle = r.style;
    ++place.index;
    *contents += EncodeUtf8(line) + "\n";
    at = end + 1;
  }
  if (at + 1 != lesson.size()) {
    errors->push_back(name + ": the lesson does not end with exactly one 0 after its last record");
    return false;
  }
  return true;
}

}  // namespace bookc
