// Handing a URL to the desktop's browser through xdg-open: what the front end
// reports for an xdg-open that finds no browser, one that hands the URL on and
// ends, one that runs the browser until it closes, and none at all. Each is a
// small script put first on PATH.

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <string>

#include "platform/qt/open_url.h"
#include "platform/qt/qt_front_end.h"

namespace {

class QtOpenUrl : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_NE(mkdtemp(folder_), nullptr);
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    setenv("XDG_RUNTIME_DIR", folder_, 1);
    ASSERT_TRUE(QtFrontEndStart(&argc_, argv_));
    path_ = getenv("PATH") ? getenv("PATH") : "";
  }
  void TearDown() override {
    setenv("PATH", path_.c_str(), 1);
    QtFrontEndStop();
    EXPECT_EQ(std::system(("rm -rf '" + std::string(folder_) + "'").c_str()), 0);
  }
  // An xdg-open that runs `body` (the URL is $1), alone on PATH; none for "".
  void UseXdgOpen(const std::string& body) {
    const std::string bin = std::string(folder_) + "/bin";
    std::system(("rm -rf '" + bin + "'; mkdir '" + bin + "'").c_str());
    if (!body.empty()) {
      std::ofstream(bin + "/xdg-open") << "#!/bin/sh\n" << body << "\n";
      chmod((bin + "/xdg-open").c_str(), 0755);
    }
    setenv("PATH", (bin + ":/usr/bin:/bin").c_str(), 1);
    if (body.empty()) setenv("PATH", bin.c_str(), 1);
  }
  char folder_[32] = "/tmp/tamrivel-openurl-XXXXXX";
  std::string path_;
  int argc_ = 1;
  char name_[8] = "test_qt";
  char* argv_[2] = {name_, nullptr};
};

TEST_F(QtOpenUrl, OnlyABrowserThatTookTheAddressCountsAsOpened) {
  const std::string seen = std::string(folder_) + "/seen";
  struct Case {
    const char* xdgOpen;
    std::string script;  // "" for no xdg-open at all
    bool opened;
  } const cases[] = {
      {"finds no browser: a screenful on standard error, exit 3",
       "i=0; while [ $i -lt 17 ]; do echo 'no method available' >&2; i=$((i+1)); done; exit 3", false},
      {"hands the URL on and ends", "echo \"$1\" > '" + seen + "'; exit 0", true},
      {"runs the browser until it closes", "echo \"$1\" > '" + seen + "'; sleep 1.5", true},
      {"is not installed", "", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.xdgOpen);
    std::remove(seen.c_str());
    UseXdgOpen(c.script);
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(OpenUrlInBrowser(u"https://brindlewood.example/"), c.opened);
    // Never more than a short wait, even for a browser that keeps running.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(3));
    if (c.opened) {
      std::ifstream in(seen);
      std::string url;
      std::getline(in, url);
      EXPECT_EQ(url, "https://brindlewood.example/") << "the address goes over as one argument";
    }
    // A browser still running ends on its own later; the front end then lets go.
    QEventLoop loop;
    QTimer::singleShot(1000, &loop, &QEventLoop::quit);
    loop.exec();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
}

}  // namespace
