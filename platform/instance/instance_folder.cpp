/*
 * Finds the folder for the instance socket by trying candidates from the environment, the
 * temporary folder and the home folder, and takes the first that passes SafeSocketFolder. Each
 * candidate that fails adds its reason to one text joined with "; ", which the caller gets even
 * when a later candidate succeeds. Nothing is kept between calls.
 */
#include "platform/instance/instance_folder.h"

#include <pwd.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace {

// The socket's path must fit the address of a local socket.
constexpr size_t kSocketNameBytes = sizeof "/tamrivel.socket" - 1;
// On Linux sun_path has 108 bytes: less the terminator and the 16 of the socket name, 91 are left
// for the folder.
constexpr size_t kLongestFolder = sizeof(sockaddr_un{}.sun_path) - 1 - kSocketNameBytes;

std::string Home() {
  const char* home = std::getenv("HOME");
  // A relative HOME is ignored and the user database asked instead; "" means neither gave an
  // absolute path.
  if (home && home[0] == '/') return home;
  struct passwd* user = getpwuid(getuid());
  return user && user->pw_dir && user->pw_dir[0] == '/' ? user->pw_dir : "";
}

// Makes the folder (mode 0700) unless it exists, then checks it.
bool MakeSafeFolder(const std::string& folder, std::string* why) {
  // A folder already there is no error here: its owner and mode are judged below.
  if (mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) {
    *why = folder + ": " + std::strerror(errno);
    return false;
  }
  return SafeSocketFolder(folder, true, why);
}

}  // namespace

bool SafeSocketFolder(const std::string& folder, bool privateOnly, std::string* why) {
  struct stat st;
  if (lstat(folder.c_str(), &st) != 0) {
    *why = folder + ": " + std::strerror(errno);
    return false;
  }
  // The first failing test gives the reason. Mode 0755 passes the mask 022 but fails 077; 0775
  // fails both.
  if (!S_ISDIR(st.st_mode)) *why = folder + " is not a folder";
  else if (st.st_uid != getuid()) *why = folder + " belongs to another user";
  else if (st.st_mode & (privateOnly ? 077 : 022)) *why = folder + " is open to other users";
  else if (folder.size() > kLongestFolder) *why = folder + " is too long a path for a socket";
  else return true;
  return false;
}

std::string InstanceSocketFolder(std::string* why) {
  std::string reasons;
  auto note = [&reasons](const std::string& reason) {
    reasons += reasons.empty() ? reason : "; " + reason;
  };
  auto chosen = [&](const std::string& folder) {
    *why = reasons;
    return folder;
  };
  std::string problem;
  const char* runtime = std::getenv("XDG_RUNTIME_DIR");
  // An unset or relative value is passed over without a note.
  if (runtime && runtime[0] == '/') {
    if (SafeSocketFolder(runtime, false, &problem)) return chosen(runtime);
    note(problem);
  }
  const char* tmp = std::getenv("TMPDIR");
  std::string shared = std::string(tmp && tmp[0] == '/' ? tmp : "/tmp") + "/tamrivel-" +
                       std::to_string(getuid());
  if (MakeSafeFolder(shared, &problem)) return chosen(shared);
  note(problem);
  std::string home = Home();
  if (!home.empty()) {
    std::string cache = home + "/.cache";
    if (mkdir(cache.c_str(), 0700) != 0 && errno != EEXIST) {
      note(cache + ": " + std::strerror(errno));
    } else {
      std::string own = cache + "/tamrivel";
      if (MakeSafeFolder(own, &problem)) return chosen(own);
      note(problem);
    }
  } else {
    note("no home folder");
  }
  return chosen("");
}
