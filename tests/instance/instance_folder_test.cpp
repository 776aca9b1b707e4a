// The folder of the instance socket: a runtime folder others can change, or a
// fallback folder that is someone else's, is never used; the reader moves on to
// a folder of its own under the home folder instead of going without one.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

#include "platform/instance/instance_folder.h"

namespace {

// Each test gets a fresh tree under /tmp, points XDG_RUNTIME_DIR, TMPDIR and HOME into it, spoils
// some of the candidate folders and then checks which one InstanceSocketFolder picks. The order
// expected is the runtime folder, tamrivel-<uid> in TMPDIR, .cache/tamrivel under HOME, and
// finally an empty string. Chosen() also stores the explanation in why_, so it has to run before
// why_ is looked at.
class InstanceFolderTest : public testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp writes the final name over the X's, so this must be a writable array.
    char pattern[] = "/tmp/tamrivel-folder-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    root_ = pattern;
    runtime_ = root_ + "/runtime";
    tmp_ = root_ + "/tmp";
    home_ = root_ + "/home";
    for (const std::string& d : {runtime_, tmp_, home_}) mkdir(d.c_str(), 0700);
    setenv("XDG_RUNTIME_DIR", runtime_.c_str(), 1);
    setenv("TMPDIR", tmp_.c_str(), 1);
    setenv("HOME", home_.c_str(), 1);
    shared_ = tmp_ + "/tamrivel-" + std::to_string(getuid());
  }
  void TearDown() override { std::system(("rm -rf '" + root_ + "'").c_str()); }

  std::string Chosen() {
    std::string why;
    std::string folder = InstanceSocketFolder(&why);
    why_ = why;
    return folder;
  }

  std::string root_, runtime_, tmp_, home_, shared_, why_;
};

TEST_F(InstanceFolderTest, APrivateRuntimeFolderIsUsed) {
  EXPECT_EQ(Chosen(), runtime_);
}

TEST_F(InstanceFolderTest, ARuntimeFolderOpenToOthersIsPassedOverForAFolderMadePrivate) {
  chmod(runtime_.c_str(), 0777);
  EXPECT_EQ(Chosen(), shared_);
  struct stat st;
  ASSERT_EQ(lstat(shared_.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0700u);
  // Nothing of the unsafe folder was changed.
  ASSERT_EQ(stat(runtime_.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0777u);
}

TEST_F(InstanceFolderTest, AFallbackFolderOpenToOthersOrALinkLeadsUnderTheHomeFolder) {
  unsetenv("XDG_RUNTIME_DIR");
  mkdir(shared_.c_str(), 0777);
  // The umask trims the mode given to mkdir (0777 becomes 0755 under 022); chmod sets exactly
  // 0777.
  chmod(shared_.c_str(), 0777);
  EXPECT_EQ(Chosen(), home_ + "/.cache/tamrivel");
  EXPECT_NE(why_.find("open to other users"), std::string::npos) << why_;

  // symlink fails on a name that exists, so the folder goes first. The link's target is private
  // and the user's own, leaving the link itself as the only ground for refusal.
  rmdir(shared_.c_str());
  ASSERT_EQ(symlink(root_.c_str(), shared_.c_str()), 0);
  EXPECT_EQ(Chosen(), home_ + "/.cache/tamrivel");
}

TEST_F(InstanceFolderTest, AFallbackFolderOwnedBySomeoneElseLeadsUnderTheHomeFolder) {
  unsetenv("XDG_RUNTIME_DIR");
  mkdir(shared_.c_str(), 0700);
  // Giving a folder away normally needs root, so an ordinary run skips here.
  if (chown(shared_.c_str(), getuid() + 1, getgid()) != 0) GTEST_SKIP() << "cannot give a folder to another user";
  EXPECT_EQ(Chosen(), home_ + "/.cache/tamrivel");
  EXPECT_NE(why_.find("belongs to another user"), std::string::npos) << why_;
}

TEST_F(InstanceFolderTest, NoSafeFolderAtAllIsSaidAndGivesNone) {
  unsetenv("XDG_RUNTIME_DIR");
  mkdir(shared_.c_str(), 0777);
  chmod(shared_.c_str(), 0777);
  std::string cache = home_ + "/.cache";
  mkdir(cache.c_str(), 0700);
  mkdir((cache + "/tamrivel").c_str(), 0777);
  // With 0755 others can read but not write, and that alone must rule the folder out.
  chmod((cache + "/tamrivel").c_str(), 0755);
  EXPECT_EQ(Chosen(), "");
  EXPECT_NE(why_.find(shared_), std::string::npos) << why_;
  EXPECT_NE(why_.find(cache + "/tamrivel"), std::string::npos) << why_;
}

}  // namespace
