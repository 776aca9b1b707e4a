// Append in the reader's window on X (a private Xvfb) while another program
// holds the clipboard: whatever that program does, the command ends within
// about a second; when it did not answer in time the lesson goes on the
// clipboard alone and the bar's note says so.

#include <gtest/gtest.h>
#include <stdlib.h>

#include <QClipboard>
#include <QGuiApplication>
#include <QWidget>
#include <chrono>
#include <string>
#include <thread>

#include "platform/platform.h"
#include "platform/qt/bar_note.h"
#include "platform/qt/qt_front_end.h"
#include "platform/qt/qt_testing.h"
#include "platform/qt/window_widgets.h"
#include "settings/registry_settings.h"
#include "shell/reader_main.h"
#include "shell/shell_ids.h"
#include "tests/qt/private_xvfb.h"
#include "tests/qt/x_clipboard_owner.h"

namespace {

class ClipboardOwnerWindow : public PrivateXvfb {
 protected:
  // The reader in this process, on the test's X server, with a font stored so
  // that no first-run dialog waits.
  PlatWindow StartReaderHere() {
    // No session bus: Qt's accessibility bridge would otherwise try to reach
    // one (and start one), which this test has no use for.
    setenv("DBUS_SESSION_BUS_ADDRESS", "disabled:", 1);
    if (!QtTestStartOnX(runtime_)) return nullptr;
    started_ = true;
    WriteSettingString(u"FontName", u"David CLM");
    main_ = ReaderStart(nullptr, nullptr, PlatSwShowNormal);
    return main_;
  }
  void TearDown() override {
    if (main_) {
      PlatDestroyWindow(main_);
      QtTestSettle();
    }
    if (started_) QtFrontEndStop();
    PrivateXvfb::TearDown();
  }
  std::u16string Note() const {
    for (QWidget* child : TopWidget(main_)->findChildren<QWidget*>()) {
      if (auto* note = dynamic_cast<BarNote*>(child)) return note->isVisible() ? note->text().toStdU16String() : u"";
    }
    return u"(no note)";
  }
  // Qt has seen that another program took the clipboard.
  static bool ClipboardTakenFromUs() {
    for (int tries = 0; tries < 200; ++tries) {
      QtTestSettle();
      if (!QGuiApplication::clipboard()->ownsClipboard()) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
  }
  static std::u16string ClipboardText() {
    if (!PlatOpenClipboard(nullptr)) return u"(not opened)";
    size_t size = 0;
    const auto* units = static_cast<const char16_t*>(PlatGetClipboardData(PlatCfUnicodeText, &size));
    std::u16string text = units ? std::u16string(units, size / 2) : u"";
    PlatCloseClipboard();
    return text.substr(0, text.find(u'\0'));
  }

  PlatWindow main_ = nullptr;

 private:
  bool started_ = false;
};

TEST_F(ClipboardOwnerWindow, AppendWaitsAboutASecondAtMostAndTheNoteSaysWhenTheOwnerWasSilent) {
  ASSERT_NE(StartReaderHere(), nullptr);
  QtTestSettle();
  // The reader holds the clipboard first, as after a Copy: each owner below
  // then takes it from the reader, which so learns the X server's time and can
  // take it back (a request with an older time than the owner's is refused).
  PlatPostMessage(main_, PlatWmCommand, CmdCopy, 0);
  QtTestSettle();
  ASSERT_TRUE(QGuiApplication::clipboard()->ownsClipboard());
  const std::string held = "held by another program";
  const std::u16string held16 = u"held by another program";
  const std::u16string silentNote = u"Copied alone: the clipboard's owner did not answer";
  struct Case {
    const char* sentence;
    OwnerMode mode;
    bool kept;  // what the owner held stays before the lesson
  } cases[] = {
      {"an owner that lists its formats and never sends them: the lesson alone, and the note says why",
       OwnerMode::ListsAndNeverSends, false},
      {"an owner that takes 0.9 s for each answer: the same, one deadline for the text and the RTF together",
       OwnerMode::SlowToAnswer, false},
      {"an owner that answers at once: the lesson after what it held, the usual note", OwnerMode::AtOnce, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.sentence);
    ClipboardOwner owner(c.mode, held, "{\\rtf1 held}");
    ASSERT_TRUE(ClipboardTakenFromUs());
    const auto start = std::chrono::steady_clock::now();
    PlatPostMessage(main_, PlatWmCommand, CmdAppend, 0);
    QtTestSettle();
    const double took = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    EXPECT_LT(took, 1.6);
    const std::u16string note = Note();
    if (c.kept) {
      EXPECT_EQ(note.rfind(u"Appended: ", 0), 0u) << QString::fromStdU16String(note).toStdString();
    } else {
      EXPECT_EQ(note, silentNote) << QString::fromStdU16String(note).toStdString();
    }
    const std::u16string text = ClipboardText();
    EXPECT_GT(text.size(), held16.size());
    EXPECT_EQ(text.rfind(held16, 0) == 0, c.kept);
  }
}

}  // namespace
