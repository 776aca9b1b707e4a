#include "platform/common/own_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

std::string NotRegularFile(mode_t mode) {
  if (S_ISREG(mode)) return "";
  if (S_ISLNK(mode)) return "it is a symbolic link";
  if (S_ISDIR(mode)) return "it is a folder";
  if (S_ISFIFO(mode)) return "it is a FIFO";
  if (S_ISCHR(mode) || S_ISBLK(mode)) return "it is a device";
  if (S_ISSOCK(mode)) return "it is a socket";
  return "it is not a regular file";
}

OwnFile OpenOwnFile(const std::string& path, OwnFileAccess access) {
  OwnFile file;
  auto refuse = [&file](std::string why) {
    if (file.fd >= 0) close(file.fd);
    file.fd = -1;
    file.state = OwnFileState::Refused;
    file.error = std::move(why);
    return file;
  };
  // Looked at first, so that a FIFO or a device is never opened at all.
  struct stat before;
  bool exists = lstat(path.c_str(), &before) == 0;
  if (!exists && errno != ENOENT) return refuse(std::strerror(errno));
  if (!exists && access == OwnFileAccess::Read) return file;
  if (exists && !S_ISREG(before.st_mode)) return refuse(NotRegularFile(before.st_mode));

  int flags = O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC;
  flags |= access == OwnFileAccess::Read ? O_RDONLY : O_RDWR | O_CREAT;
  file.fd = open(path.c_str(), flags, 0600);
  if (file.fd < 0) {
    if (errno == ENOENT && access == OwnFileAccess::Read) return file;  // gone meanwhile
    return refuse(errno == ELOOP ? "it is a symbolic link" : std::strerror(errno));
  }
  // Whatever was put in its place between the look and the open is refused too.
  struct stat opened;
  if (fstat(file.fd, &opened) != 0) return refuse(std::strerror(errno));
  if (!S_ISREG(opened.st_mode)) return refuse(NotRegularFile(opened.st_mode));
  if (exists && (opened.st_dev != before.st_dev || opened.st_ino != before.st_ino)) {
    return refuse("it was replaced while it was opened");
  }
  fcntl(file.fd, F_SETFL, fcntl(file.fd, F_GETFL) & ~O_NONBLOCK);
  file.state = OwnFileState::Open;
  return file;
}
