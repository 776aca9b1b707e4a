// The registry operations on the store's file. The values live in memory as last
// read; each key that is opened first checks whether the file changed and reads it
// again if so. Every write takes the lock, reads the file afresh, makes its one
// change and replaces the file, so two running readers never undo each other's
// unrelated values.

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <functional>
#include <new>

#include "platform/common/problem_report.h"
#include "platform/platform.h"
#include "platform/store/reg_file.h"
#include "platform/store/reg_format.h"
#include "platform/store/store_location.h"

struct PlatRegKeyRec {
  std::string path;  // full path, root included, spelled as the caller gave it
  bool writable;
};

namespace {

constexpr uint32_t kMaxValueBytes = 1u << 20;
constexpr const char* kRoot = "HKEY_CURRENT_USER";

struct Store {
  std::string folder;  // as used for the contents below
  RegistryData data;
  FileIdentity identity;  // of the file that data came from
  bool current = false;   // data and identity belong together
  bool reportedUnreadable = false;
  bool reportedUnwritable = false;  // until a write succeeds again
};

Store& TheStore() {
  static Store store;
  return store;
}

std::string FilePath(const std::string& folder) {
  return folder.empty() ? std::string() : folder + "/registry.reg";
}

// Names and paths cannot hold line breaks: the file keeps each on one line.
bool ToStoredName(const char16_t* name, std::string* out) {
  out->clear();
  if (!name) return true;
  size_t count = std::char_traits<char16_t>::length(name);
  if (!Utf16ToUtf8(name, count, out)) return false;
  return out->find_first_of("\r\n") == std::string::npos;
}

// "Software\Brindlewood" -> "HKEY_CURRENT_USER\Software\Brindlewood"; no empty parts.
bool ToFullPath(const char16_t* path, std::string* out) {
  std::string relative;
  if (!path || !ToStoredName(path, &relative)) return false;
  if (!relative.empty()) {
    if (relative.front() == '\\' || relative.back() == '\\' ||
        relative.find("\\\\") != std::string::npos)
      return false;
  }
  *out = relative.empty() ? kRoot : std::string(kRoot) + "\\" + relative;
  return true;
}

RegKeyData* FindKey(RegistryData* data, const std::string& fullPath) {
  std::string folded = FoldRegistryName(fullPath);
  for (RegKeyData& key : data->keys)
    if (FoldRegistryName(key.path) == folded) return &key;
  return nullptr;
}

// A key exists when it has a section of its own or one below it does.
bool KeyExists(const RegistryData& data, const std::string& fullPath) {
  std::string folded = FoldRegistryName(fullPath);
  for (const RegKeyData& key : data.keys) {
    std::string other = FoldRegistryName(key.path);
    if (other == folded || (other.size() > folded.size() && other.compare(0, folded.size(), folded) == 0 &&
                            other[folded.size()] == '\\'))
      return true;
  }
  return false;
}

// A new key takes the spelling of the keys above it that exist already, so that
// "software\Brindlewood" and "Software\Brindlewood\..." stay one tree in the file.
std::string SpellLikeExisting(const RegistryData& data, const std::string& fullPath) {
  std::string folded = FoldRegistryName(fullPath);
  std::string best = fullPath;
  size_t bestLength = 0;
  for (const RegKeyData& key : data.keys) {
    std::string other = FoldRegistryName(key.path);
    size_t common = 0;
    for (size_t at = 0; at <= folded.size() && at <= other.size(); ++at) {
      bool boundary = (at == folded.size() || folded[at] == '\\') &&
                      (at == other.size() || other[at] == '\\');
      if (boundary) common = at;
      if (at == folded.size() || at == other.size() || folded[at] != other[at]) break;
    }
    if (common > bestLength) {
      bestLength = common;
      best = key.path.substr(0, common) + fullPath.substr(common);
    }
  }
  return best;
}

RegValue* FindValue(RegKeyData* key, const std::string& name) {
  std::string folded = FoldRegistryName(name);
  for (RegValue& value : key->values)
    if (FoldRegistryName(value.name) == folded) return &value;
  return nullptr;
}

void UseFolder(Store* store) {
  const std::string& folder = StoreFolder();
  if (store->folder != folder) {
    store->folder = folder;
    store->current = false;
    store->reportedUnreadable = false;
  }
}

// Sets an unparsable file aside under the lock, unless someone mended or replaced it
// meanwhile. Returns what the file holds afterwards.
StoreFileRead SetAsideUnderLock(const std::string& path, StoreFileRead read) {
  if (read.state == StoreFileState::Unparsable && SetStoreFileAside(path, read.error)) {
    read = StoreFileRead{};
  }
  return read;
}

void ReportUnreadable(Store* store, const std::string& path, const std::string& error) {
  if (store->reportedUnreadable) return;
  store->reportedUnreadable = true;
  PlatReportProblem("the settings file " + path + " could not be read (" + error +
                    "). The reader uses its default settings and will not write over the file.");
}

// Brings the in-memory values up to date with the file.
void Refresh(Store* store) {
  UseFolder(store);
  std::string path = FilePath(store->folder);
  if (store->current && SameFile(IdentifyStoreFile(path), store->identity)) return;
  StoreFileRead read = ReadStoreFile(path);
  if (read.state == StoreFileState::Unparsable) {
    StoreLock lock;
    if (LockStoreFolder(store->folder, &lock)) {
      read = SetAsideUnderLock(path, ReadStoreFile(path));
      UnlockStoreFolder(&lock);
    } else {
      ReportUnreadable(store, path, read.error + "; it could not be moved aside either");
    }
  }
  if (read.state == StoreFileState::Unreadable) ReportUnreadable(store, path, read.error);
  // Until the file changes again, what was found stands: an unreadable file or one
  // that stayed unparsable gives the defaults and is not read again at every key.
  store->data = read.state == StoreFileState::Parsed ? std::move(read.data) : RegistryData{};
  store->identity = read.identity;
  store->current = true;
}

// A run's many writes at its end fail together: the person hears of it once.
void ReportUnwritable(Store* store, const std::string& path, int error) {
  if (store->reportedUnwritable) return;
  store->reportedUnwritable = true;
  std::string reason = error ? std::strerror(error) : "the file system refused it";
  PlatReportProblem("the settings file " + path + " could not be written (" + reason +
                    "). The settings of this run are not saved; the file keeps what it had.");
}

// Applies one change to the file's newest contents and replaces the file.
int WriteChange(Store* store, const std::function<int(RegistryData*)>& change) {
  UseFolder(store);
  std::string path = FilePath(store->folder);
  StoreLock lock;
  errno = 0;
  if (!LockStoreFolder(store->folder, &lock)) {
    ReportUnwritable(store, path, errno);
    return PlatRegWriteFailed;
  }
  StoreFileRead read = SetAsideUnderLock(path, ReadStoreFile(path));
  int result = PlatRegWriteFailed;
  if (read.state == StoreFileState::Unreadable) ReportUnreadable(store, path, read.error);
  if (read.state == StoreFileState::Missing || read.state == StoreFileState::Parsed) {
    std::string before = FormatRegistryText(read.data);
    result = change(&read.data);
    std::string after = FormatRegistryText(read.data);
    // A value set to what it holds already leaves the file alone.
    FileIdentity written = read.identity;
    bool unchanged = read.state == StoreFileState::Parsed && after == before;
    errno = 0;
    if (result == PlatRegOk && !unchanged && !ReplaceStoreFile(path, after, &written)) {
      result = PlatRegWriteFailed;
      ReportUnwritable(store, path, errno);
    } else if (result == PlatRegOk) {
      store->reportedUnwritable = false;
    }
    if (result == PlatRegOk) {
      store->data = std::move(read.data);
      store->identity = written;
      store->current = true;
    }
  }
  UnlockStoreFolder(&lock);
  if (result != PlatRegOk) store->current = false;
  return result;
}

int OpenKey(const char16_t* path, PlatRegKey* key, bool create) {
  if (!key) return PlatRegInvalid;
  *key = nullptr;
  std::string fullPath;
  if (!ToFullPath(path, &fullPath)) return PlatRegInvalid;
  Store& store = TheStore();
  Refresh(&store);
  if (create && !FindKey(&store.data, fullPath)) {
    int result = WriteChange(&store, [&](RegistryData* data) {
      if (!FindKey(data, fullPath))
        data->keys.push_back(RegKeyData{SpellLikeExisting(*data, fullPath), {}});
      return int(PlatRegOk);
    });
    if (result != PlatRegOk) return result;
  } else if (!create && !KeyExists(store.data, fullPath)) {
    return PlatRegNotFound;
  }
  *key = new PlatRegKeyRec{fullPath, create};
  return PlatRegOk;
}

int QueryValue(PlatRegKey key, const char16_t* name, uint32_t* type, void* data, uint32_t* size) {
  std::string storedName;
  if (!key || !ToStoredName(name, &storedName) || (data && !size)) return PlatRegInvalid;
  RegKeyData* stored = FindKey(&TheStore().data, key->path);
  RegValue* value = stored ? FindValue(stored, storedName) : nullptr;
  if (!value || !value->known) return PlatRegNotFound;
  uint32_t needed = uint32_t(value->data.size());
  if (type) *type = value->type;
  if (data && *size < needed) {
    *size = needed;
    return PlatRegMoreData;
  }
  if (data && needed) std::memcpy(data, value->data.data(), needed);
  if (size) *size = needed;
  return PlatRegOk;
}

int SetValue(PlatRegKey key, const char16_t* name, uint32_t type, const void* data, uint32_t size) {
  std::string storedName;
  if (!key || !ToStoredName(name, &storedName) || size > kMaxValueBytes || (size && !data))
    return PlatRegInvalid;
  if (!key->writable) return PlatRegAccessDenied;
  RegValue value;
  value.name = storedName;
  value.type = type;
  value.data.assign(static_cast<const uint8_t*>(data), static_cast<const uint8_t*>(data) + size);
  return WriteChange(&TheStore(), [&](RegistryData* contents) {
    RegKeyData* target = FindKey(contents, key->path);
    if (!target) {
      contents->keys.push_back(RegKeyData{SpellLikeExisting(*contents, key->path), {}});
      target = &contents->keys.back();
    }
    if (RegValue* old = FindValue(target, storedName)) {
      value.name = old->name;
      *old = value;
    } else {
      target->values.push_back(value);
    }
    return int(PlatRegOk);
  });
}

}  // namespace

// The store works with standard containers; running out of memory inside it is a
// failed operation, never an exception through the reader.

int PlatRegOpenKey(const char16_t* path, PlatRegKey* key) {
  try {
    return OpenKey(path, key, false);
  } catch (...) {
    return PlatRegWriteFailed;
  }
}

int PlatRegCreateKey(const char16_t* path, PlatRegKey* key) {
  try {
    return OpenKey(path, key, true);
  } catch (...) {
    return PlatRegWriteFailed;
  }
}

int PlatRegQueryValue(PlatRegKey key, const char16_t* name, uint32_t* type, void* data,
                      uint32_t* size) {
  try {
    return QueryValue(key, name, type, data, size);
  } catch (...) {
    return PlatRegNotFound;
  }
}

int PlatRegSetValue(PlatRegKey key, const char16_t* name, uint32_t type, const void* data,
                    uint32_t size) {
  try {
    return SetValue(key, name, type, data, size);
  } catch (...) {
    return PlatRegWriteFailed;
  }
}

void PlatRegCloseKey(PlatRegKey key) { delete key; }
