#include "platform/raster/advance_cache.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <map>
#include <set>
#include <vector>

#include "platform/common/own_file.h"
#include "platform/raster/advance_file.h"

namespace {

// A file larger than the most it can hold (every code unit of every face, a line
// each) is not read: it cannot be one that was written.
constexpr size_t kMaxFileBytes = kMaxAdvanceFaces * 0x10000 * 16;
constexpr mode_t kFolderMode = 0700;  // a user's cache folder, as for their settings
// How many of a record's advances a face measures again when it takes the
// record: any difference drops the whole file.
constexpr size_t kCheckedAdvances = 4;
// A temporary file of a save older than this was left by a run that was killed
// while it wrote (a save takes milliseconds).
constexpr time_t kLeftoverSeconds = 60;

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
  std::set<std::string> taken;  // keys of the faces that took a record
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
  OwnFile file = OpenOwnFile(path, OwnFileAccess::Read);
  if (file.state == OwnFileState::Refused) {
    std::fprintf(stderr, "tamrivel: %s is not read (%s)\n", path.c_str(), file.error.c_str());
  }
  if (file.state != OwnFileState::Open) return false;
  int fd = file.fd;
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

// Removes, by name, the temporary files of saves that never ended: the file's
// name, a dot and mkstemp's six characters.
void RemoveLeftovers(const std::string& path) {
  size_t slash = path.rfind('/');
  if (slash == std::string::npos) return;
  const std::string folder = slash == 0 ? "/" : path.substr(0, slash);
  const std::string prefix = path.substr(slash + 1) + '.';
  DIR* dir = opendir(folder.c_str());
  if (!dir) return;
  const time_t now = time(nullptr);
  while (dirent* entry = readdir(dir)) {
    std::string name = entry->d_name;
    if (name.size() != prefix.size() + 6 || name.compare(0, prefix.size(), prefix) != 0) continue;
    struct stat st;
    if (fstatat(dirfd(dir), entry->d_name, &st, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(st.st_mode)) continue;
    if (now - st.st_mtim.tv_sec > kLeftoverSeconds) unlinkat(dirfd(dir), entry->d_name, 0);
  }
  closedir(dir);
}

// A few of the record's advances, spread over it, as FreeType measures them now.
// Faces without FreeType (tests) have nothing to measure them with.
bool MeasuresAsKept(RasterFace* face, const AdvanceRecord& record) {
  if (!face->ftFace) return true;
  const size_t count = record.advances.size();
  for (size_t n = 0; n < kCheckedAdvances && n < count; ++n) {
    size_t at = kCheckedAdvances > 1 ? n * (count - 1) / (kCheckedAdvances - 1) : 0;
    auto it = std::next(record.advances.begin(), ptrdiff_t(at));
    if (RasterLoadFreeTypeAdvance(face, it->first) != it->second) return false;
  }
  return true;
}

// The file holds advances that are not what the fonts give: nothing of it is
// used any more, faces that took from it measure afresh, and the next save
// writes what this run measured.
void DropFile(Cache& cache) {
  for (RasterFace* live : RasterLiveFaces()) {
    if (!cache.taken.count(live->key)) continue;
    for (auto& page : live->advanceStore) std::fill(std::begin(page->advances), std::end(page->advances), int16_t(-1));
  }
  cache.entries.clear();
  cache.taken.clear();
  cache.changed = true;
  std::fprintf(stderr, "tamrivel: %s holds advances the fonts do not give; it is made again\n",
               cache.path.c_str());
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
  RemoveLeftovers(path);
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
    if (MeasuresAsKept(face, r)) {
      for (const auto& [unit, advance] : r.advances) RasterAdvanceSlot(face, unit) = advance;
      cache.taken.insert(face->key);
      return;
    }
    DropFile(cache);
  }
  Entry& fresh = cache.entries[face->key];
  fresh.lastUse = ++cache.clock;
  fresh.record = AdvanceRecord{file, index, pixelSize, embolden, stamp.size, stamp.mtimeNs, {}};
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
