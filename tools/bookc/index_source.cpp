#include "tools/bookc/index_source.h"

#include <map>

#include "tools/bookc/letter_map.h"
#include "tools/bookc/lesson_source.h"
#include "tools/bookc/record_syntax.h"
#include "tools/bookc/storage_order.h"
#include "tools/bookc/utf8.h"

namespace bookc {
namespace {

// The top two bits of an id tell its kind and the other 14 hold the number: group=3 is 0x8003 and
// lesson=3 is 0x4003.
constexpr uint16_t GroupBit = 0x8000;
constexpr uint16_t LessonBit = 0x4000;
constexpr uint16_t NumberMask = 0x3FFF;
constexpr uint8_t ShownBit = 0x80;
constexpr uint8_t OpenBit = 0x40;
constexpr uint8_t FontKeyMask = 0x1F;
constexpr uint8_t PlainKey = 0x01, SmallKey = 0x02, LargeKey = 0x04, BoldKey = 0x08;
constexpr int LessonCount = 10;

struct Entry {
  uint16_t id = 0;
  uint8_t style = 0;
  uint8_t level = 0;
  std::vector<uint8_t> title;  // stored order
};

// Returns false so that a caller can report and leave in one statement.
bool Refuse(SyntaxError* error, int column, std::string message) {
  *error = {column, std::move(message)};
  return false;
}

bool CompileEntry(const SourceLine& line, Entry* out, SyntaxError* error) {
  if (!line.bracketed) {
    return Refuse(error, 1, "an index entry needs [attributes]: group=N, lesson=N or id=0xNNNN");
  }
  // Maps each flag to its column, which finds repeats and lets later conflict messages point at
  // the right place.
  std::map<std::string, int> flags;
  // -1 means "not given yet"; it lies outside every accepted range, so an explicit 0 still counts
  // as given.
  long id = -1, level = -1, style = -1;
  int idColumn = 0, styleColumn = 0;
  for (const Attribute& a : line.attributes) {
    const bool flag = a.name == "shown" || a.name == "open" || a.name == "small" ||
                      a.name == "large" || a.name == "bold";
    if (flag) {
      if (a.hasValue) return Refuse(error, a.column, "'" + a.name + "' takes no value");
      if (flags.count(a.name)) return Refuse(error, a.column, "'" + a.name + "' given twice");
      flags[a.name] = a.column;
      continue;
    }
    long value;
    if (a.name == "group" || a.name == "lesson" || a.name == "id") {
      // The three names fill the same id word, so a second one is refused even if it repeats the
      // same value.
      if (id != -1) return Refuse(error, a.column, "give one of group=, lesson= and id=");
      const long low = a.name == "lesson" ? 1 : 0;
      // The group limit keeps the number out of the two kind bits; id= may set all 16 bits itself.
      const long high = a.name == "group" ? NumberMask : a.name == "lesson" ? LessonCount : 0xFFFF;
      if (!a.hasValue || !ParseNumber(a.value, low, high, &value)) {
        return Refuse(error, a.column, "'" + a.name + "' needs a number in " + std::to_string(low) +
                                           ".." + std::to_string(high));
      }
      id = a.name == "group" ? (GroupBit | value) : a.name == "lesson" ? (LessonBit | value) : value;
      idColumn = a.column;
    } else if (a.name == "level") {
      if (level != -1) return Refuse(error, a.column, "'level' given twice");
      if (!a.hasValue || !ParseNumber(a.value, 0, 255, &level)) {
        return Refuse(error, a.column, "'level' needs a number in 0..255");
      }
    } else if (a.name == "style") {
      if (style != -1) return Refuse(error, a.column, "'style' given twice");
      if (!a.hasValue || !ParseNumber(a.value, 0, 255, &style)) {
        return Refuse(error, a.column, "'style' needs a byte, e.g. 0x81");
      }
      styleColumn = a.column;
    } else {
      return Refuse(error, a.column, "unknown attribute '" + a.name + "'");
    }
  }
  if (id == -1) return Refuse(error, 1, "an index entry needs group=N, lesson=N or id=0xNNNN");
  out->id = uint16_t(id);
  out->level = uint8_t(level == -1 ? 0 : level);
  if (style != -1) {
    // `style` gives the whole byte, so flags beside it would be ambiguous. The message names the
    // alphabetically first flag, as the map is sorted.
    if (!flags.empty()) {
      return Refuse(error, styleColumn, "'style' cannot be combined with '" + flags.begin()->first + "'");
    }
    if (style == 0) return Refuse(error, styleColumn, "style 0x00 cannot be used: it ends the list");
    // A row keeps the style byte as its state; with no font key, closing its
    // group would leave a state of 0, which marks the end of the rows.
    if ((style & FontKeyMask) == 0) {
      return Refuse(error, styleColumn,
                    "style " + HexByte(uint8_t(style)) +
                        " has no font key (bits 0x1F): add 0x01 for the plain font");
    }
    out->style = uint8_t(style);
  } else {
    // Tests the finished id rather than the attribute name, so an id=0x8005 entry may be open as
    // well.
    if (flags.count("open") && !(out->id & GroupBit)) {
      return Refuse(error, flags["open"], "'open' is for groups only");
    }
    if (flags.count("small") && flags.count("large")) {
      return Refuse(error, flags["large"], "'small' and 'large' together: use one of them");
    }
    // The plain key is set in every style made from flags, so the byte is never 0: "shown bold"
    // gives 0x01 | 0x08 | 0x80 = 0x89.
    out->style = PlainKey;
    if (flags.count("small")) out->style |= SmallKey;
    if (flags.count("large")) out->style |= LargeKey;
    if (flags.count("bold")) out->style |= BoldKey;
    if (flags.count("shown")) out->style |= ShownBit;
    if (flags.count("open")) out->style |= OpenBit;
  }
  (void)idColumn;
  std::vector<uint8_t> codes;
  MapFailure failure;
  if (!TextToBookCode(line.text, &codes, &failure)) {
    // The failure index counts from the start of the title, so the title's column is added to
    // place the error in the line.
    return Refuse(error, line.textColumn + int(failure.index), failure.message);
  }
  out->title = ToStorageOrder(codes);
  return true;
}

// An entry takes 5 bytes plus its title. Group 3 with style 0x01, level 0 and no title is stored
// as 03 80 01 00 00.
void Append(std::vector<uint8_t>* entries, const Entry& e) {
  entries->push_back(uint8_t(e.id & 0xFF));
  entries->push_back(uint8_t(e.id >> 8));
  entries->push_back(e.style);
  entries->push_back(e.level);
  entries->insert(entries->end(), e.title.begin(), e.title.end());
  entries->push_back(0);
}

// Chooses readable attributes where CompileEntry would rebuild the same values from them, and the
// raw id= or style= form elsewhere.
std::vector<std::string> Describe(const Entry& e) {
  std::vector<std::string> attributes;
  // Both kind bits are compared, so an id with both set is not taken for a group and falls through
  // to id=.
  const bool group = (e.id & (GroupBit | LessonBit)) == GroupBit;
  const unsigned number = e.id & NumberMask;
  if (group) {
    attributes.push_back("group=" + std::to_string(number));
  } else if ((e.id & (GroupBit | LessonBit)) == LessonBit && number >= 1 && number <= LessonCount) {
    attributes.push_back("lesson=" + std::to_string(number));
  } else {
    // Also covers lesson numbers outside 1..10, such as 0x400B, which lesson= would refuse.
    attributes.push_back("id=" + HexWord(e.id));
  }
  // Level 0 is left out because CompileEntry assumes it when none is given.
  if (e.level) attributes.push_back("level=" + std::to_string(e.level));
  const uint8_t s = e.style;
  // Flags can stand for a style only if the plain key is set, bits 0x10 and 0x20 are clear, small
  // and large are not both set, and open appears only with the group bit. So 0x89 becomes "shown
  // bold", while 0x08 has to be written as style=.
  const bool expressible = (s & PlainKey) && !(s & 0x30) && (s & (SmallKey | LargeKey)) !=
                               (SmallKey | LargeKey) && (!(s & OpenBit) || (e.id & GroupBit));
  if (!expressible) {
    attributes.push_back("style=" + HexByte(s));
    return attributes;
  }
  if (s & ShownBit) attributes.push_back("shown");
  if (s & OpenBit) attributes.push_back("open");
  if (s & SmallKey) attributes.push_back("small");
  if (s & LargeKey) attributes.push_back("large");
  if (s & BoldKey) attributes.push_back("bold");
  return attributes;
}

}  // namespace

bool CompileIndex(const std::string& fileName, const std::string& contents,
                  std::vector<uint8_t>* entries, std::vector<std::string>* errors) {
  // SourceLines adds its own messages to the same list, so comparing the counts at the end covers
  // those as well.
  const size_t errorsBefore = errors->size();
  entries->clear();
  size_t count = 0;
  for (const NumberedLine& source : SourceLines(fileName, contents, errors)) {
    const int lineNumber = source.number;
    const std::u32string& text = source.text;
    SourceLine line;
    SyntaxError error;
    Entry entry;
    if (!SplitSourceLine(text, &line, &error) || !CompileEntry(line, &entry, &error)) {
      // A bad line is reported and skipped, so the remaining lines are still checked; `entries` is
      // then incomplete and the function returns false.
      errors->push_back(Located(fileName, lineNumber, error.column, error.message));
    } else if (count == 0 && entry.title.empty()) {
      errors->push_back(Located(fileName, lineNumber, 0,
                                "the first entry has no title: the reader refuses such a list"));
    } else {
      Append(entries, entry);
    }
    // Refused lines count too, so the title rule applies to the first source line, and a file with
    // only bad lines is not also called empty.
    ++count;
  }
  if (count == 0) errors->push_back(fileName + ": the index has no entries");
  // The end has the shape of an entry with id, style, level and title all zero. It is added before
  // the size check because it takes up room in the resource.
  entries->insert(entries->end(), 5, 0);
  if (entries->size() > MaxLessonBytes) {
    errors->push_back(fileName + ": the index is " + std::to_string(entries->size()) +
                      " bytes, more than the 65,535 a resource can hold");
  }
  return errors->size() == errorsBefore;
}

bool DecompileIndex(const std::string& name, const std::vector<uint8_t>& entries,
                    std::string* contents, std::vector<std::string>* errors) {
  contents->clear();
  size_t at = 0;
  for (size_t number = 1;; ++number) {
    const std::string where = name + ": entry " + std::to_string(number);
    // Five bytes must remain, enough for the smallest entry or for the end marker, which makes the
    // four header reads below valid.
    if (at + 4 >= entries.size()) {
      errors->push_back(where + ": the list ends without its five 0 bytes");
      return false;
    }
    Entry e;
    e.id = uint16_t(entries[at] | entries[at + 1] << 8);
    e.style = entries[at + 2];
    e.level = entries[at + 3];
    // Leaves `at` on the end marker for the final check after the loop.
    if (e.style == 0) break;
    size_t end = at + 4;
    while (end < entries.size() && entries[end] != 0) ++end;
    if (end >= entries.size()) {
      errors->push_back(where + ": the title runs to the end without its 0");
      return false;
    }
    e.title.assign(entries.begin() + long(at) + 4, entries.begin() + long(end));
    std::u32string title;
    size_t bad;
    // The function that stored the title is applied again to restore reading order; the comparison
    // below catches any title this does not bring back.
    const std::vector<uint8_t> logical = ToStorageOrder(e.title);
    if (!BookCodeToText(logical, &title, &bad)) {
      errors->push_back(where + ": code " + std::to_string(logical[bad]) +
                        " has no character in the source format");
      return false;
    }
    std::string head = "[";
    const std::vector<std::string> attributes = Describe(e);
    for (size_t i = 0; i < attributes.size(); ++i) head += (i ? " " : "") + attributes[i];
    head += "]";
    std::u32string line(head.begin(), head.end());
    // An empty title adds no space, so the line ends at the bracket.
    if (!title.empty()) line += U" " + title;
    SourceLine parsed;
    SyntaxError error;
    Entry again;
    // Compiling the new line and comparing all four fields finds entries the format cannot
    // express. A stored style of 0x80, for example, has no font key, so CompileEntry refuses it
    // and the entry is reported here.
    if (!SplitSourceLine(line, &parsed, &error) || !CompileEntry(parsed, &again, &error) ||
        again.id != e.id || again.style != e.style || again.level != e.level ||
        again.title != e.title) {
      errors->push_back(where + ": cannot be written so that it compiles back unchanged");
      return false;
    }
    *contents += EncodeUtf8(line) + "\n";
    // Steps over the title's closing 0 to the next entry's id.
    at = end + 1;
  }
  // The marker must be the last five bytes. Its style byte, at + 2, is not tested again because it
  // was the 0 that ended the loop.
  if (at + 5 != entries.size() || entries[at] || entries[at + 1] || entries[at + 3] ||
      entries[at + 4]) {
    errors->push_back(name + ": the list does not end with exactly five 0 bytes");
    return false;
  }
  return true;
}

}  // namespace bookc
