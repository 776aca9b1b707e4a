#include "platform/raster/advance_file.h"

#include <cstdint>
#include <limits>
#include <utility>

namespace {

constexpr std::string_view kMagic = "tamrivel font advances 1";
constexpr std::string_view kHexDigits = "0123456789abcdef";
constexpr size_t kUnitDigits = 4;                 // a UTF-16 code unit
constexpr int64_t kMaxAdvance = 0x7FFF;           // what a face's advance page holds (int16_t)
constexpr int64_t kMaxPixelSize = kMaxAdvance;    // no face is made that large: room to spare
constexpr int64_t kMaxUnits = 0x10000;            // every code unit once
constexpr size_t kMaxPathBytes = 4096;            // PATH_MAX on Linux, with its 0
constexpr int64_t kMaxInt32 = std::numeric_limits<int32_t>::max();
constexpr int64_t kMaxInt64 = std::numeric_limits<int64_t>::max();

// The text line by line; a last line without its '\n' is no line.
class Lines {
 public:
  explicit Lines(std::string_view text) : rest_(text) {}
  bool Next(std::string_view* line) {
    size_t end = rest_.find('\n');
    if (end == std::string_view::npos) return false;
    *line = rest_.substr(0, end);
    rest_.remove_prefix(end + 1);
    return true;
  }
  bool AtEnd() const { return rest_.empty(); }

 private:
  std::string_view rest_;
};

bool TakeText(std::string_view* s, std::string_view text) {
  if (s->substr(0, text.size()) != text) return false;
  s->remove_prefix(text.size());
  return true;
}

// A decimal number 0..max at the front of `s`, without a sign or leading zeros.
bool TakeNumber(std::string_view* s, int64_t max, int64_t* value) {
  size_t n = 0;
  int64_t v = 0;
  while (n < s->size() && (*s)[n] >= '0' && (*s)[n] <= '9') {
    if (n > 0 && v == 0) return false;
    int64_t digit = (*s)[n] - '0';
    if (v > max / 10 || v * 10 > max - digit) return false;
    v = v * 10 + digit;
    ++n;
  }
  if (n == 0) return false;
  s->remove_prefix(n);
  *value = v;
  return true;
}

// A number and the space after it.
bool TakeField(std::string_view* s, int64_t max, int64_t* value) {
  return TakeNumber(s, max, value) && TakeText(s, " ");
}

bool TakeUnit(std::string_view* s, int32_t* unit) {
  if (s->size() < kUnitDigits) return false;
  int32_t v = 0;
  for (size_t i = 0; i < kUnitDigits; ++i) {
    size_t digit = kHexDigits.find((*s)[i]);
    if (digit == std::string_view::npos) return false;
    v = v * 16 + int32_t(digit);
  }
  s->remove_prefix(kUnitDigits);
  *unit = v;
  return true;
}

bool PathWritable(const std::string& path) {
  return !path.empty() && path[0] == '/' && path.size() < kMaxPathBytes &&
         path.find('\n') == std::string::npos && path.find('\0') == std::string::npos;
}

// The advance lines of a record: `count` of them, their units increasing.
bool ReadAdvances(Lines* lines, int64_t count, std::map<char16_t, int16_t>* advances) {
  int32_t previous = -1;
  for (int64_t i = 0; i < count; ++i) {
    std::string_view line;
    int32_t unit = 0;
    int64_t advance = 0;
    if (!lines->Next(&line) || !TakeUnit(&line, &unit) || !TakeText(&line, " ") ||
        !TakeNumber(&line, kMaxAdvance, &advance) || !line.empty() || unit <= previous) {
      return false;
    }
    previous = unit;
    advances->emplace_hint(advances->end(), char16_t(unit), int16_t(advance));
  }
  return true;
}

bool ReadRecord(Lines* lines, AdvanceRecord* record) {
  std::string_view line;
  int64_t index = 0, px = 0, bold = 0, size = 0, mtime = 0, count = 0;
  if (!lines->Next(&line) || !TakeText(&line, "face ") || !TakeField(&line, kMaxInt32, &index) ||
      !TakeField(&line, kMaxPixelSize, &px) || px == 0 || !TakeField(&line, 1, &bold) ||
      !TakeField(&line, kMaxInt64, &size) || !TakeField(&line, kMaxInt64, &mtime) ||
      !TakeField(&line, kMaxUnits, &count) || count == 0) {
    return false;
  }
  record->file = std::string(line);
  if (!PathWritable(record->file)) return false;
  record->index = int32_t(index);
  record->pixelSize = int32_t(px);
  record->embolden = bold == 1;
  record->fileSize = size;
  record->fileMtimeNs = mtime;
  return ReadAdvances(lines, count, &record->advances);
}

bool Writable(const AdvanceRecord& r) {
  return !r.advances.empty() && PathWritable(r.file) && r.index >= 0 && r.pixelSize > 0 &&
         r.pixelSize <= kMaxPixelSize && r.fileSize >= 0 && r.fileMtimeNs >= 0;
}

void AppendRecord(const AdvanceRecord& r, std::string* out) {
  *out += "face " + std::to_string(r.index) + ' ' + std::to_string(r.pixelSize) + ' ' +
          (r.embolden ? '1' : '0') + ' ' + std::to_string(r.fileSize) + ' ' +
          std::to_string(r.fileMtimeNs) + ' ' + std::to_string(r.advances.size()) + ' ' + r.file +
          '\n';
  for (const auto& [unit, advance] : r.advances) {
    for (int shift = 12; shift >= 0; shift -= 4) *out += kHexDigits[(unit >> shift) & 0xF];
    *out += ' ' + std::to_string(advance < 0 ? 0 : advance) + '\n';
  }
}

}  // namespace

bool ParseAdvanceRecords(std::string_view text, std::string_view freetypeVersion,
                         std::vector<AdvanceRecord>* records) {
  records->clear();
  Lines lines(text);
  std::string_view line;
  int64_t faces = 0;
  if (!lines.Next(&line) || line != kMagic) return false;
  if (!lines.Next(&line) || !TakeText(&line, "freetype ") || line != freetypeVersion) return false;
  if (!lines.Next(&line) || !TakeText(&line, "faces ") ||
      !TakeNumber(&line, int64_t(kMaxAdvanceFaces), &faces) || !line.empty()) {
    return false;
  }
  std::vector<AdvanceRecord> read(static_cast<size_t>(faces));
  for (AdvanceRecord& record : read) {
    if (!ReadRecord(&lines, &record)) return false;
  }
  if (!lines.AtEnd()) return false;
  *records = std::move(read);
  return true;
}

std::string FormatAdvanceRecords(const std::vector<AdvanceRecord>& records,
                                 std::string_view freetypeVersion) {
  std::vector<const AdvanceRecord*> kept;
  for (const AdvanceRecord& r : records) {
    if (kept.size() < kMaxAdvanceFaces && Writable(r)) kept.push_back(&r);
  }
  std::string out = std::string(kMagic) + "\nfreetype " + std::string(freetypeVersion) + "\nfaces " +
                    std::to_string(kept.size()) + '\n';
  for (const AdvanceRecord* r : kept) AppendRecord(*r, &out);
  return out;
}
