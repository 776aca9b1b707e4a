#pragma once
// The text of the font advance file: for each FreeType face, the advances its
// glyphs were measured with, and what the face was made from (the font file, its
// size and modification time, the face index, the pixel size, the made-up bold),
// so that a face made again from an unchanged file can take them unmeasured.
//
//   std::vector<AdvanceRecord> records;
//   if (ParseAdvanceRecords(text, freetype, &records)) ...
//   std::string text = FormatAdvanceRecords(records, freetype);
//
// The text, every line ended by '\n', numbers in decimal without leading zeros:
//   tamrivel font advances 1
//   freetype <FreeType's version, e.g. 2.12.1, and any properties set for it>
//   faces <count>
// then for each face one line and as many lines as it has advances:
//   face <index> <pixel size> <bold 0|1> <file size> <mtime ns> <advances> <path>
//   <code unit, 4 lower-case hex digits, increasing> <advance in pixels>
// The path is the rest of the line: absolute, without '\n'.

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

struct AdvanceRecord {
  std::string file;  // the font file, as fontconfig named it
  int32_t index = 0;  // the face in the file
  int32_t pixelSize = 0;
  bool embolden = false;
  int64_t fileSize = 0;
  int64_t fileMtimeNs = 0;
  std::map<char16_t, int16_t> advances;
};

// The most faces a file holds. The font dialog's previews make a face for each
// family and size shown; the reading fonts need five, a few font changes some
// more: 32 keeps those of the last runs and bounds the file (and its reading).
constexpr size_t kMaxAdvanceFaces = 32;

// The records of a whole file, most recently used first. False, with `records`
// empty, for anything not exactly as above: another version of the format or of
// FreeType, a count or a number out of its range, a code unit out of order, a
// record cut short, more faces than kMaxAdvanceFaces, anything after the last
// record.
bool ParseAdvanceRecords(std::string_view text, std::string_view freetypeVersion,
                         std::vector<AdvanceRecord>* records);

// The text of those records, in their order; records that cannot be written
// (no advances, a path that is not absolute or has a line break, a negative
// size or time) are left out, and so is every record after the first
// kMaxAdvanceFaces.
std::string FormatAdvanceRecords(const std::vector<AdvanceRecord>& records,
                                 std::string_view freetypeVersion);
