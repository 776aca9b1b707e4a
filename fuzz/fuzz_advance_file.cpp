// Fuzzes the font advances file as a run reads it at start: any bytes are either
// refused whole or give records that write out and read back the same, within
// the limits of the format (faces, code units in order, advances in range).

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/raster/advance_file.h"

namespace {

constexpr const char* kFreeType = "2.12.1";

bool Same(const std::vector<AdvanceRecord>& a, const std::vector<AdvanceRecord>& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    const AdvanceRecord& x = a[i];
    const AdvanceRecord& y = b[i];
    if (x.file != y.file || x.index != y.index || x.pixelSize != y.pixelSize || x.embolden != y.embolden ||
        x.fileSize != y.fileSize || x.fileMtimeNs != y.fileMtimeNs || x.advances != y.advances)
      return false;
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
  std::string text(reinterpret_cast<const char*>(bytes), size);
  std::vector<AdvanceRecord> records;
  if (!ParseAdvanceRecords(text, kFreeType, &records)) {
    if (!records.empty()) std::abort();  // a refused file gives nothing
    return 0;
  }
  if (records.size() > kMaxAdvanceFaces) std::abort();
  for (const AdvanceRecord& r : records) {
    if (r.advances.empty() || r.file.empty() || r.file[0] != '/' || r.pixelSize <= 0) std::abort();
    for (const auto& [unit, advance] : r.advances)
      if (advance < 0) std::abort();
  }
  // What was read is written the same and reads back the same.
  std::string written = FormatAdvanceRecords(records, kFreeType);
  if (written != text) std::abort();
  std::vector<AdvanceRecord> back;
  if (!ParseAdvanceRecords(written, kFreeType, &back) || !Same(records, back)) std::abort();
  // Another FreeType's file is never taken.
  if (ParseAdvanceRecords(text, "2.12.2", &back)) std::abort();
  return 0;
}
