#pragma once
// A fixture for tests of the whole reader on Qt's offscreen platform:
//
//   using QtSomething = OffscreenReader;
//   TEST_F(QtSomething, Case) {
//     PlatWindow main = StartReader("something");
//     ASSERT_NE(main, nullptr);
//     QtTestSettle();
//     ...
//   }  // the window is destroyed, Qt stopped and the folder removed

#include <gtest/gtest.h>
#include <stdlib.h>

#include <string>

#include "platform/qt/qt_testing.h"
#include "tests/qt/reader_over_qt.h"

class OffscreenReader : public ::testing::Test {
 protected:
  // Starts the Qt front end with its socket in a new folder /tmp/tamrivel-TAG-*,
  // then the reader over it with a font already stored, so that no first-run
  // font dialog waits for a person. `beforeReader` runs in between, with Qt up.
  // None when either cannot start.
  PlatWindow StartReader(const std::string& tag, void (*beforeReader)() = nullptr) {
    runtime_ = "/tmp/tamrivel-" + tag + "-XXXXXX";
    if (!mkdtemp(runtime_.data())) {
      runtime_.clear();
      return nullptr;
    }
    return reader_.Start(QtTestStartOffscreen, runtime_, beforeReader);
  }

  void TearDown() override {
    reader_.Stop();
    if (!runtime_.empty()) {
      std::string remove = "rm -rf '" + runtime_ + "'";
      EXPECT_EQ(std::system(remove.c_str()), 0);
    }
  }

 private:
  std::string runtime_;
  ReaderOverQt reader_;
};
