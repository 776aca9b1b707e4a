#pragma once
// The reader's own files (settings, lock, cache) opened so that nothing else can
// stand in for them: a link, a FIFO, a device, a socket or a folder at the path
// is refused before it is opened, and the file opened is checked to be the
// regular file that was looked at. Nothing here waits on another program.
//
//   OwnFile file = OpenOwnFile(path, OwnFileAccess::Read);
//   if (file.state == OwnFileState::Open) { ... read(file.fd, ...) ...; close(file.fd); }
//   else if (file.state == OwnFileState::Refused) report(path + " " + file.error);

#include <sys/types.h>

#include <string>

enum class OwnFileAccess {
  Read,          // an existing file, read only
  ReadOrCreate,  // read and written, made (mode 0600) when missing
};

enum class OwnFileState { Open, Missing, Refused };

struct OwnFile {
  OwnFileState state = OwnFileState::Missing;
  int fd = -1;        // when Open; the caller closes it
  std::string error;  // when Refused: "it is a symbolic link", "it is a FIFO", or the system's reason
};

[[nodiscard]] OwnFile OpenOwnFile(const std::string& path, OwnFileAccess access);

// What stands at a path that is not a regular file, as "it is a folder"; "" for
// a regular file.
[[nodiscard]] std::string NotRegularFile(mode_t mode);
