// The reader's clipboard through the Qt front end, on Qt's offscreen platform:
// the formats the reader places reach the desktop under the names programs read,
// and what another program placed comes back to the reader.

#include <gtest/gtest.h>
#include <stdlib.h>

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <cstring>
#include <string>

#include "platform/platform.h"
#include "platform/qt/qt_front_end.h"

namespace {

const char* const kRtfNames[] = {"text/rtf", "application/rtf", "Rich Text Format"};

class SystemClipboard : public testing::Test {
 protected:
  void SetUp() override {
    char runtime[] = "/tmp/tamrivel-clipboard-XXXXXX";
    ASSERT_NE(mkdtemp(runtime), nullptr);
    runtime_ = runtime;
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    setenv("XDG_RUNTIME_DIR", runtime, 1);
    ASSERT_TRUE(QtFrontEndStart(&argc_, argv_));
    rtf_ = PlatRegisterClipboardFormat(u"Rich Text Format");
  }
  void TearDown() override {
    QtFrontEndStop();
    std::system(("rm -rf '" + runtime_ + "'").c_str());
  }
  // Places the blocks as the reader does: open, empty, set, close.
  void Place(const std::u16string* text, const std::string* rtf) {
    ASSERT_TRUE(PlatOpenClipboard(nullptr));
    PlatEmptyClipboard();
    if (text) {
      void* block = PlatClipboardAlloc((text->size() + 1) * 2);
      std::memcpy(block, text->c_str(), (text->size() + 1) * 2);
      ASSERT_TRUE(PlatSetClipboardData(PlatCfUnicodeText, block));
    }
    if (rtf) {
      // With spare zero bytes after the document, as the RTF writer leaves them.
      void* block = PlatClipboardAlloc(rtf->size() + 8);
      std::memset(block, 0, rtf->size() + 8);
      std::memcpy(block, rtf->data(), rtf->size());
      ASSERT_TRUE(PlatSetClipboardData(rtf_, block));
    }
    PlatCloseClipboard();
  }
  std::string runtime_;
  unsigned rtf_ = 0;
  int argc_ = 1;
  char name_[8] = "test_qt";
  char* argv_[2] = {name_, nullptr};
};

TEST_F(SystemClipboard, TextAndRtfReachTheDesktopUnderEveryName) {
  const std::u16string text = u"\u05E9\u05DC\u05D5\u05DD\r\n";
  const std::string rtf = "{\\rtf1 \\u1513}\r\n";
  Place(&text, &rtf);
  const QMimeData* mime = QGuiApplication::clipboard()->mimeData();
  ASSERT_NE(mime, nullptr);
  EXPECT_EQ(mime->text().toStdU16String(), text);
  EXPECT_EQ(mime->data(QStringLiteral("text/plain;charset=utf-8")),
            QString::fromStdU16String(text).toUtf8());
  for (const char* name : kRtfNames) {
    EXPECT_EQ(mime->data(QString::fromLatin1(name)).toStdString(), rtf) << name;
  }

  // Text alone: no RTF of the copy before stays behind, and no RTF is made up.
  Place(&text, nullptr);
  mime = QGuiApplication::clipboard()->mimeData();
  for (const char* name : kRtfNames) EXPECT_FALSE(mime->hasFormat(QString::fromLatin1(name))) << name;
}

TEST_F(SystemClipboard, AnotherProgramsTextAndRtfComeBack) {
  for (const char* name : kRtfNames) {
    auto* mime = new QMimeData;
    mime->setText(QStringLiteral("ab"));
    mime->setData(QString::fromLatin1(name), QByteArray("{\\rtf1 x}"));
    QGuiApplication::clipboard()->setMimeData(mime);

    ASSERT_TRUE(PlatOpenClipboard(nullptr));
    size_t size = 0;
    const auto* units = static_cast<const char16_t*>(PlatGetClipboardData(PlatCfUnicodeText, &size));
    ASSERT_NE(units, nullptr) << name;
    EXPECT_EQ(std::u16string(units, size / 2), std::u16string(u"ab", 3)) << name;
    const auto* bytes = static_cast<const char*>(PlatGetClipboardData(rtf_, &size));
    ASSERT_NE(bytes, nullptr) << name;
    EXPECT_EQ(std::string(bytes, size), std::string("{\\rtf1 x}", 10)) << name;
    PlatCloseClipboard();
  }
  // A desktop clipboard that has been cleared reads as empty.
  QGuiApplication::clipboard()->clear();
  ASSERT_TRUE(PlatOpenClipboard(nullptr));
  size_t size = 1;
  EXPECT_EQ(PlatGetClipboardData(PlatCfUnicodeText, &size), nullptr);
  EXPECT_EQ(size, 0u);
  PlatCloseClipboard();
}

}  // namespace
