#pragma once
// Where the instance socket lives: a folder that only this user can change.
//
//   std::string why;
//   std::string folder = InstanceSocketFolder(&why);   // "" when none; why: what
//                                                      // was passed over, and why
//
// In order: $XDG_RUNTIME_DIR when it is an absolute path to a folder owned by the
// user and writable by no one else; $TMPDIR/tamrivel-<uid> (TMPDIR defaulting to
// /tmp), made with mode 0700 and then owned by the user with no access for
// others; else ~/.cache/tamrivel, made and checked the same way. A folder left
// unsafe (someone else's, or open to others) is never used or changed.

#include <string>

std::string InstanceSocketFolder(std::string* why);

// A folder is safe when it is a real folder (not a link), owned by the user, and
// others can change nothing in it: `privateOnly` also refuses any access by
// group or others.
bool SafeSocketFolder(const std::string& folder, bool privateOnly, std::string* why);
