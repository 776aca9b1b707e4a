#include "platform/raster/advance_cache.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <vector>

#include "platform/raster/advance_file.h"

namespace {

// A file larger than the most it can hold (every code unit of every face, a line
// each) is not read: it cannot be one that was written.
constexpr size_t kMaxFileBytes = kMaxAdvanceFaces * 0x10000 * 16;
constexpr mode_t kFolderMode = 0700;  // a user's cache folder, as for their settings

struct Entry {
  AdvanceRecord record;
  uint64_t lastUse = 0;  // greater: used more recently
};

struct Cache {
  bool inUse = false;
  std::string path;
  std::map<std::string, Entry> entries;  // by face key
  uint64_t clock = 0;
  bool changed = false;  // a face measured what the file lacks
};

Cache& TheCache() {
  static auto* cache = new Cache;
  return *cache;
}

}  // namespace

std::string RasterAdvanceFreeTypeSetup() {
  std::string setup = RasterFreeTypeVersion();
  const char* properties = std::getenv("FREETYPE_PROPERTIES");
  if (properties && properties[0]) {
    std::string value = properties;
    std::replace(value.begin(), value.end(), '\n', ' ');  // the file's line holds it
    setup += ' ' + value;
  }
  return setup;
}

namespace {

bool ReadWhole(const std::string& path, std::string* text) {
  int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  char buffer[1 << 16];
  bool ok = true;
  for (;;) {
    ssize_t n = read(fd, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      ok = n == 0;
      break;
    }
    text->append(buffer, size_t(n));
    if (text->size() > kMaxFileBytes) {
      ok = false;
      break;
    }
  }
  close(fd);
  return ok;
}

struct FileStamp {
  int64_t size = 0, mtimeNs = 0;
};

bool StampOf(const std::string& file, FileStamp* stamp) {
  struct stat s;
  if (stat(file.c_str(), &s) != 0 || !S_ISREG(s.st_mode)) return false;
  stamp->size = int64_t(s.st_size);
  stamp->mtimeNs = int64_t(s.st_mtim.tv_sec) * 1000000000 + s.st_mtim.tv_nsec;
  return true;
}

bool MakeFolders(const std::string& folder) {
  for (size_t slash = folder.find('/', 1);; slash = folder.find('/', slash + 1)) {
    std::string part = folder.substr(0, slash);
    if (mkdir(part.c_str(), kFolderMode) != 0 && errno != EEXIST) return false;
    if (slash == std::string::npos) return true;
  }
}

bool WriteAll(int fd, const std::string& text) {
  for (size_t done = 0; done < text.size();) {
    ssize_t n = write(fd, text.data() + done, text.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += size_t(n);
  }
  return true;
}

// The text in place of `path`, never a part of it: a temporary file beside it,
// renamed over it once written whole.
bool WriteReplacing(const std::string& path, const std::string& text) {
  size_t slash = path.rfind('/');
  if (slash == std::string::npos || slash == 0 || !MakeFolders(path.substr(0, slash))) return false;
  std::string temporary = path + ".XXXXXX";
  int fd = mkstemp(temporary.data());
  if (fd < 0) return false;
  bool written = WriteAll(fd, text);
  written = close(fd) == 0 && written;
  if (written && rename(temporary.c_str(), path.c_str()) == 0) return true;
  unlink(temporary.c_str());
  return false;
}

void Keep(Cache& cache, const RasterFace* face) {
  auto it = cache.entries.find(face->key);
  if (it == cache.entries.end()) return;
  Entry& entry = it->second;
  entry.lastUse = ++cache.clock;
  for (int page = 0; page < 256; ++page) {
    const int16_t* advances = face->advancePages[page];
    if (advances == kRasterUnloadedAdvances) continue;
    for (int low = 0; low < 256; ++low) {
      if (advances[low] < 0) continue;
      auto [at, added] = entry.record.advances.emplace(char16_t(page << 8 | low), advances[low]);
      if (!added && at->second == advances[low]) continue;
      at->second = advances[low];
      cache.changed = true;
    }
  }
}

}  // namespace

void RasterUseAdvanceFile(const std::string& path) {
  Cache& cache = TheCache();
  cache = Cache{};
  cache.inUse = true;
  cache.path = path;
  std::string text;
  std::vector<AdvanceRecord> records;
  if (!ReadWhole(path, &text) || !ParseAdvanceRecords(text, RasterAdvanceFreeTypeSetup(), &records)) return;
  // The file lists the most recent first; those of this run come after them all.
  cache.clock = records.size();
  uint64_t lastUse = records.size();
  for (AdvanceRecord& r : records) {
    std::string key = RasterFreeTypeFaceKey(r.file, r.index, r.pixelSize, r.embolden);
    cache.entries[key] = Entry{std::move(r), lastUse--};
  }
}

void RasterStopAdvanceFile() { TheCache() = Cache{}; }

void RasterAdvancesForNewFace(RasterFace* face, const std::string& file, int32_t index,
                              int32_t pixelSize, bool embolden) {
  Cache& cache = TheCache();
  if (!cache.inUse || face->test) return;
  FileStamp stamp;
  if (!StampOf(file, &stamp)) {
    cache.entries.erase(face->key);
    return;
  }
  Entry& entry = cache.entries[face->key];
  entry.lastUse = ++cache.clock;
  AdvanceRecord& r = entry.record;
  if (r.file == file && r.index == index && r.pixelSize == pixelSize && r.embolden == embolden &&
      r.fileSize == stamp.size && r.fileMtimeNs == stamp.mtimeNs) {
    for (const auto& [unit, advance] : r.advances) RasterAdvanceSlot(face, unit) = advance;
    return;
  }
  entry.record = AdvanceRecord{file, index, pixelSize, embolden, stamp.size, stamp.mtimeNs, {}};
}

void RasterKeepFaceAdvances(const RasterFace* face) {
  Cache& cache = TheCache();
  if (cache.inUse && !face->test) Keep(cache, face);
}

bool RasterSaveAdvanceFile() {
  Cache& cache = TheCache();
  if (!cache.inUse) return false;
  for (const RasterFace* face : RasterLiveFaces()) RasterKeepFaceAdvances(face);
  if (!cache.changed) return false;
  std::vector<const Entry*> recent;
  for (const auto& [key, entry] : cache.entries) recent.push_back(&entry);
  std::sort(recent.begin(), recent.end(),
            [](const Entry* a, const Entry* b) { return a->lastUse > b->lastUse; });
  std::vector<AdvanceRecord> records;
  for (const Entry* entry : recent) {
    if (!entry->record.advances.empty()) records.push_back(entry->record);
  }
  if (!WriteReplacing(cache.path, FormatAdvanceRecords(records, RasterAdvanceFreeTypeSetup()))) return false;
  cache.changed = false;
  return true;
}
