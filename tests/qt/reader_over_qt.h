#pragma once
// The whole reader in a test's own process over the Qt front end, for the
// fixtures that run it on Qt's offscreen platform or on an X server:
//
//   ReaderOverQt reader_;
//   PlatWindow main = reader_.Start(QtTestStartOffscreen, runtimeFolder);
//   ...
//   reader_.Stop();   // in TearDown: the window destroyed, Qt stopped

#include <string>

#include "platform/qt/qt_front_end.h"
#include "platform/qt/qt_testing.h"
#include "settings/registry_settings.h"
#include "shell/reader_main.h"

class ReaderOverQt {
 public:
  // Starts the Qt front end with `startQt` (QtTestStartOffscreen or
  // QtTestStartOnX) over that runtime folder, then the reader with a font
  // already stored, so that no first-run font dialog waits for a person.
  // `beforeReader` runs in between, with Qt up. None when either cannot start.
  PlatWindow Start(bool (*startQt)(const std::string&), const std::string& runtimeFolder,
                   void (*beforeReader)() = nullptr) {
    if (!startQt(runtimeFolder)) return nullptr;
    started_ = true;
    if (beforeReader) beforeReader();
    WriteSettingString(u"FontName", u"David CLM");
    main_ = ReaderStart(nullptr, nullptr, PlatSwShowNormal);
    return main_;
  }

  // Whatever of the two started, ended.
  void Stop() {
    if (main_) {
      PlatDestroyWindow(main_);
      QtTestSettle();
      main_ = nullptr;
    }
    if (started_) QtFrontEndStop();
    started_ = false;
  }

 private:
  PlatWindow main_ = nullptr;
  bool started_ = false;
};
