#pragma once
// The registry: keys, typed values, batches and the store's file.
// One concept of the platform interface; platform/platform.h includes them all.

#include <cstdint>

#include "platform/handles.h"

// Registry. Keys under HKEY_CURRENT_USER, named by their path below it
// (u"Software\\Brindlewood"); paths and value names compare case-insensitively.
// Values are typed: a 32-bit number, UTF-16 text (its terminator stored) or bytes.
// Results are 0 (PlatRegOk) or a failure code.
//
//   PlatRegKey key;
//   if (PlatRegOpenKey(u"Software\\Brindlewood", &key) == PlatRegOk) {
//     uint32_t type, size;                                   // type and size first,
//     PlatRegQueryValue(key, u"Flags", &type, nullptr, &size);
//     PlatRegQueryValue(key, u"Flags", &type, buffer, &size);  // then the data
//     PlatRegCloseKey(key);
//   }

typedef struct PlatRegKeyRec* PlatRegKey;

enum PlatRegType : uint32_t {
  PlatRegText = 1,   // UTF-16 text, little-endian, with its zero terminator
  PlatRegBytes = 3,  // raw bytes
  PlatRegDword = 4,  // 32-bit number, little-endian
};

enum PlatRegResult : int {
  PlatRegOk = 0,
  PlatRegNotFound = 2,       // no such key or value
  PlatRegAccessDenied = 5,   // a write through a key opened to read
  PlatRegWriteFailed = 29,   // the store could not be written; nothing changed
  PlatRegInvalid = 87,       // a name, path or size the store cannot keep
  PlatRegMoreData = 234,     // the buffer is smaller than the value; *size is its size
};

// Opens an existing key to read.
int PlatRegOpenKey(const char16_t* path, PlatRegKey* key);
// Opens a key with full access, creating it (and what lies above it) when missing.
int PlatRegCreateKey(const char16_t* path, PlatRegKey* key);
// With data none: the value's type and size in bytes. With data: also copies the
// value into data, whose capacity *size gives. type may be none.
int PlatRegQueryValue(PlatRegKey key, const char16_t* name, uint32_t* type, void* data,
                      uint32_t* size);
// Sets a value, replacing any value of that name whatever its type.
int PlatRegSetValue(PlatRegKey key, const char16_t* name, uint32_t type, const void* data,
                    uint32_t size);
// Closes a key; takes none too.
void PlatRegCloseKey(PlatRegKey key);

// A batch: the writes between the two calls reach the store together, in one
// change of its file, or not at all, so a run stopped at any instant leaves every
// old value or every new one. Keys are opened and closed inside as usual.
//
//   PlatRegBeginBatch();
//   ... PlatRegSetValue(...) ...
//   if (PlatRegEndBatch() != PlatRegOk) show PlatRegLastFailure();
void PlatRegBeginBatch();
// PlatRegOk, or PlatRegWriteFailed when nothing of the batch was kept.
int PlatRegEndBatch();
// The path and the reason of the last failed write or batch, "" after one that
// succeeded. Each failure is also said on standard error.
const char* PlatRegLastFailure();

// Where the store keeps its file: a folder in the system's path encoding, holding
// registry.reg. None goes back to the default, $XDG_CONFIG_HOME/Brindlewood
// (~/.config/Brindlewood when that is not set). Call before the first key is opened.
void PlatStoreSetLocation(const char* folder);
// The full path of the store's file, for messages to the user.
const char* PlatStoreFilePath();

// The module's full path: copies it, zero-terminated, into path and returns its
// length in units; 0 when it is unknown or does not fit in capacity units.
int PlatModuleFileName(PlatModule module, char16_t* path, int capacity);
