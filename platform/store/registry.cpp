// The registry operations on the store's file. The values live in memory as last
// read; each key that is opened first checks whether the file changed and reads it
// again if so. A write outside a batch takes the lock, reads the file afresh,
// makes its one change and replaces the file, so two running readers never undo
// each other's unrelated values. A batch takes the lock and reads the file once,
// collects its writes in memory and replaces the file once at its end: all of
// them reach the file, or none.
//
// A lock that another process holds is waited for once a run, by the save at its
// end; a single write waits only briefly, and not at all once the lock has been
// found held. A change that could not be written is kept for the next write
// that succeeds (what is read stays what the file holds).

#include <algorithm>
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
  bool temporaryChecked = false;  // a stale temporary file looked for in this folder
  bool lockFoundHeld = false;     // single writes no longer wait for it
  bool longWaitSpent = false;     // the one long wait of the run is over
  // Changes not yet in the file, oldest first.
  std::vector<std::function<int(RegistryData*)>> unwritten;

  // The batch under way, if any.
  bool batching = false;
  StoreLock batchLock;
  std::string batchError;  // set: the batch cannot be written, and why
  std::string before;      // the file's text when the batch began
  bool batchFileExisted = false;
  std::string lastFailure;  // of the last write or batch, "" after a success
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
  if (store->batching) return;  // the batch keeps the folder it began in
  const std::string& folder = StoreFolder();
  if (store->folder != folder) {
    store->folder = folder;
    store->current = false;
    store->reportedUnreadable = false;
    store->temporaryChecked = false;
    store->lockFoundHeld = store->longWaitSpent = false;
    store->unwritten.clear();
  }
}

enum class LockWait { Brief, Long };

bool Lock(Store* store, LockWait wait, StoreLock* lock, std::string* error) {
  int waitMs = std::min(BriefStoreLockWaitMs, StoreLockLongWaitMs());
  if (store->lockFoundHeld) waitMs = 0;
  if (wait == LockWait::Long) waitMs = store->longWaitSpent ? 0 : StoreLockLongWaitMs();
  bool held = false;
  if (!LockStoreFolder(store->folder, waitMs, lock, &held, error)) {
    if (held) {
      store->lockFoundHeld = true;
      if (wait == LockWait::Long) store->longWaitSpent = true;
    }
    return false;
  }
  if (!store->temporaryChecked) {
    RemoveStaleTemporary(FilePath(store->folder));
    store->temporaryChecked = true;
  }
  return true;
}

// Keeps the path and the reason for the caller, and tells the person. Single
// writes that keep failing are told once until one succeeds; a batch (the save
// at the end of the run) is always told, as it is what the person would lose.
void ReportWriteFailure(Store* store, const std::string& path, const std::string& error,
                        bool batch = false) {
  store->lastFailure = path + ": " + error;
  if (store->reportedUnwritable && !batch) return;
  store->reportedUnwritable = true;
  PlatReportProblem("the settings file " + path + " could not be written (" + error +
                    "). The settings of this run are not saved; the file keeps what it had.");
}

void WriteSucceeded(Store* store) {
  store->lastFailure.clear();
  store->reportedUnwritable = false;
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

// This run's changes that the file does not hold yet, applied to its contents.
void ApplyUnwritten(const Store& store, RegistryData* data) {
  for (const auto& change : store.unwritten) change(data);
}

// Brings the in-memory values up to date with the file.
void Refresh(Store* store) {
  // A batch read the file under its lock, and its writes live in memory.
  if (store->batching) return;
  UseFolder(store);
  std::string path = FilePath(store->folder);
  if (store->current && SameFile(IdentifyStoreFile(path), store->identity)) return;
  StoreFileRead read = ReadStoreFile(path);
  if (read.state == StoreFileState::Unparsable) {
    StoreLock lock;
    std::string error;
    if (Lock(store, LockWait::Brief, &lock, &error)) {
      read = SetAsideUnderLock(path, ReadStoreFile(path));
      UnlockStoreFolder(&lock);
    } else {
      ReportUnreadable(store, path, read.error + "; it could not be moved aside either (" + error + ")");
    }
  }
  if (read.state == StoreFileState::Unreadable) ReportUnreadable(store, path, read.error);
  // Until the file changes again, what was found stands: an unreadable file or one
  // that stayed unparsable gives the defaults and is not read again at every key.
  store->data = read.state == StoreFileState::Parsed ? std::move(read.data) : RegistryData{};
  store->identity = read.identity;
  store->current = true;
}

// Reads the file under the lock (setting an unparsable one aside); false with
// the reason when it cannot be written over.
bool ReadForWriting(Store* store, StoreFileRead* read, std::string* error) {
  std::string path = FilePath(store->folder);
  *read = SetAsideUnderLock(path, ReadStoreFile(path));
  if (read->state == StoreFileState::Missing || read->state == StoreFileState::Parsed) return true;
  if (read->state == StoreFileState::Unreadable) ReportUnreadable(store, path, read->error);
  *error = read->state == StoreFileState::Unreadable ? read->error
                                                      : "it could not be parsed nor moved aside";
  return false;
}

// Writes data as the file, unless it holds that already. False with the reason.
bool WriteFile(Store* store, const RegistryData& data, const std::string& before, bool existed,
               FileIdentity* identity, std::string* error) {
  std::string after = FormatRegistryText(data);
  // A value set to what it holds already leaves the file alone.
  if (existed && after == before) return true;
  return ReplaceStoreFile(FilePath(store->folder), after, identity, error);
}

// Applies one change to the file's newest contents and replaces the file; in a
// batch, applies it to the batch's contents.
int WriteChange(Store* store, const std::function<int(RegistryData*)>& change) {
  PauseForTest();
  if (store->batching) {
    if (!store->batchError.empty()) return PlatRegWriteFailed;
    return change(&store->data);
  }
  UseFolder(store);
  std::string path = FilePath(store->folder);
  StoreLock lock;
  std::string error;
  int result = PlatRegWriteFailed;
  if (Lock(store, LockWait::Brief, &lock, &error)) {
    StoreFileRead read;
    if (ReadForWriting(store, &read, &error)) {
      std::string before = FormatRegistryText(read.data);
      ApplyUnwritten(*store, &read.data);
      result = change(&read.data);
      FileIdentity written = read.identity;
      if (result == PlatRegOk &&
          !WriteFile(store, read.data, before, read.state == StoreFileState::Parsed, &written, &error))
        result = PlatRegWriteFailed;
      if (result == PlatRegOk) {
        store->data = std::move(read.data);
        store->identity = written;
        store->current = true;
        store->unwritten.clear();
        WriteSucceeded(store);
      }
    }
    UnlockStoreFolder(&lock);
  }
  if (result == PlatRegWriteFailed) {
    ReportWriteFailure(store, path, error);
    store->unwritten.push_back(change);  // for the next write that succeeds
  }
  if (result != PlatRegOk) store->current = false;
  return result;
}

void BeginBatch(Store* store) {
  if (store->batching) return;
  UseFolder(store);
  store->batching = true;
  store->batchError.clear();
  std::string path = FilePath(store->folder);
  StoreFileRead read;
  if (!Lock(store, LockWait::Long, &store->batchLock, &store->batchError)) {
    // The values read at start stay in use; they are not saved over the file.
    if (store->batchError == "another process is writing it")
      store->batchError += "; this run's settings are not saved over that process's file";
    return;
  }
  if (!ReadForWriting(store, &read, &store->batchError)) return;
  store->before = FormatRegistryText(read.data);
  store->batchFileExisted = read.state == StoreFileState::Parsed;
  ApplyUnwritten(*store, &read.data);
  store->data = std::move(read.data);
  store->identity = read.identity;
  store->current = true;
}

int EndBatch(Store* store) {
  if (!store->batching) return PlatRegOk;
  std::string path = FilePath(store->folder);
  std::string error = store->batchError;
  FileIdentity written = store->identity;
  bool ok = error.empty() && WriteFile(store, store->data, store->before, store->batchFileExisted, &written, &error);
  UnlockStoreFolder(&store->batchLock);
  store->batching = false;
  store->before.clear();
  if (!ok) {
    store->current = false;
    ReportWriteFailure(store, path, error, true);
    return PlatRegWriteFailed;
  }
  store->identity = written;
  store->unwritten.clear();
  WriteSucceeded(store);
  return PlatRegOk;
}

int OpenKey(const char16_t* path, PlatRegKey* key, bool create) {
  if (!key) return PlatRegInvalid;
  *key = nullptr;
  std::string fullPath;
  if (!ToFullPath(path, &fullPath)) return PlatRegInvalid;
  Store& store = TheStore();
  Refresh(&store);
  if (create && !FindKey(&store.data, fullPath)) {
    int result = WriteChange(&store, [fullPath](RegistryData* data) {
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
  // Kept by value: a change that cannot be written now is applied again later.
  return WriteChange(&TheStore(), [keyPath = key->path, value](RegistryData* contents) {
    RegKeyData* target = FindKey(contents, keyPath);
    if (!target) {
      contents->keys.push_back(RegKeyData{SpellLikeExisting(*contents, keyPath), {}});
      target = &contents->keys.back();
    }
    if (RegValue* old = FindValue(target, value.name)) {
      std::string spelling = old->name;
      *old = value;
      old->name = spelling;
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

void PlatRegBeginBatch() {
  try {
    BeginBatch(&TheStore());
  } catch (...) {
    TheStore().batchError = "out of memory";
  }
}

int PlatRegEndBatch() {
  try {
    return EndBatch(&TheStore());
  } catch (...) {
    Store& store = TheStore();
    UnlockStoreFolder(&store.batchLock);
    store.batching = false;
    store.current = false;
    store.lastFailure = "out of memory";
    return PlatRegWriteFailed;
  }
}

const char* PlatRegLastFailure() { return TheStore().lastFailure.c_str(); }
