#pragma once
// A fixture for tests of the command bar's menu widgets on Qt's offscreen
// platform, without the reader: a plain window with a command bar holding one
// menu resource, and the menu item actions found by their labels.
//
//   using QtSomething = OffscreenMenuBar;
//   TEST_F(QtSomething, Case) {
//     PlatWindow bar = StartMenuBar("something", u"SomethingTest", MenuResourceId, 240, 294);
//     ASSERT_NE(bar, nullptr);
//     PlatCommandBarShow(bar, true);
//     QCoreApplication::processEvents();
//     QAction* about = ActionLabelled(QStringLiteral("About"));
//   }  // the window is destroyed, Qt stopped and the folder removed

#include <gtest/gtest.h>
#include <stdlib.h>

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <string>

#include "platform/platform.h"
#include "platform/qt/qt_front_end.h"
#include "platform/qt/qt_testing.h"

// The action of the menu item with that label (without its '&' and the key
// it shows after a tab), in any of the menus made so far.
inline QAction* ActionLabelled(const QString& label) {
  for (QWidget* widget : QApplication::allWidgets()) {
    auto* menu = qobject_cast<QMenu*>(widget);
    if (!menu) continue;
    for (QAction* action : menu->actions()) {
      if (action->text().section(QLatin1Char('\t'), 0, 0).remove(QLatin1Char('&')) == label) return action;
    }
  }
  return nullptr;
}

class OffscreenMenuBar : public ::testing::Test {
 protected:
  // Starts the Qt front end with its socket in a new folder /tmp/tamrivel-TAG-*,
  // then a plain window of that size (of a new class of that name) and its
  // command bar with menu `menuId` inserted, not yet shown. None when any of
  // them cannot be made.
  PlatWindow StartMenuBar(const std::string& tag, const char16_t* className, int menuId, int32_t width,
                          int32_t height) {
    runtime_ = "/tmp/tamrivel-" + tag + "-XXXXXX";
    if (!mkdtemp(runtime_.data())) {
      runtime_.clear();
      return nullptr;
    }
    if (!QtTestStartOffscreen(runtime_)) return nullptr;
    started_ = true;
    const PlatWindowClass windowClass = {0, Plain, nullptr, 0, nullptr, className};
    if (!PlatRegisterClass(&windowClass)) return nullptr;
    main_ = PlatCreateWindow(0, className, u"Menu bar", PlatWsVisible, 0, 0, width, height, nullptr, 0, nullptr,
                             nullptr);
    if (!main_) return nullptr;
    PlatWindow bar = PlatCommandBarCreate(nullptr, main_, 1);
    if (!bar || !PlatCommandBarInsertMenu(bar, nullptr, menuId, 0)) return nullptr;
    return bar;
  }

  void TearDown() override {
    if (main_) {
      PlatDestroyWindow(main_);
      QCoreApplication::processEvents();
    }
    if (started_) QtFrontEndStop();
    if (!runtime_.empty()) {
      std::string remove = "rm -rf '" + runtime_ + "'";
      EXPECT_EQ(std::system(remove.c_str()), 0);
    }
  }

 private:
  static PlatResult Plain(PlatWindow window, unsigned message, PlatWParam wParam, PlatLParam lParam) {
    return PlatDefWindowProc(window, message, wParam, lParam);
  }

  std::string runtime_;
  PlatWindow main_ = nullptr;
  bool started_ = false;
};
