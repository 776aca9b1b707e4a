// The Qt widgets that mirror child controls, on Qt's offscreen platform: each
// kind of control shows what its record holds after a change, and what a person
// does to the widget reaches the reader as the message the control would send.

#include <gtest/gtest.h>
#include <stdlib.h>

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QWidget>
#include <string>
#include <vector>

#include "platform/platform.h"
#include "platform/qt/qt_front_end.h"
#include "platform/qt/qt_testing.h"
#include "platform/qt/window_widgets.h"
#include "platform/window_system/headless.h"

namespace {

// Creates controls through the platform layer, changes them by messages and compares the Qt
// widgets under the same main window; the second test goes the other way and acts on the widgets.
// The main window's procedure, Recording, appends command and vertical scroll messages to g_seen,
// which that test compares in order with its expected list. QtTestSettle stands between a change
// and the look at its effect, in both directions. The fixture starts and stops the front end
// around each test.
struct Seen {
  unsigned message;
  PlatWParam wParam;
};
// Global because a window procedure is a plain function and cannot reach the fixture. It outlives
// a test, so SetUp empties it once the window exists.
std::vector<Seen> g_seen;

PlatResult Recording(PlatWindow window, unsigned message, PlatWParam wParam, PlatLParam lParam) {
  if (message == PlatWmCommand || message == PlatWmVScroll) g_seen.push_back({message, wParam});
  return PlatDefWindowProc(window, message, wParam, lParam);
}

class QtControls : public testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp replaces the six X's in place, so from here on runtime_ holds the real folder's
    // name, which TearDown removes.
    ASSERT_NE(mkdtemp(runtime_), nullptr);
    ASSERT_TRUE(QtTestStartOffscreen(runtime_));
    const PlatWindowClass windowClass = {0, Recording, nullptr, 0, nullptr, u"ControlsTest"};
    ASSERT_TRUE(PlatRegisterClass(&windowClass));
    main_ = PlatCreateWindow(0, u"ControlsTest", u"Controls", PlatWsVisible, 0, 0, 240, 294,
                             nullptr, 0, nullptr, nullptr);
    ASSERT_NE(main_, nullptr);
    g_seen.clear();
  }
  void TearDown() override {
    // The window goes while the front end still runs, and the folder last, since the front end was
    // started with it.
    PlatDestroyWindow(main_);
    QtTestSettle();
    QtFrontEndStop();
    EXPECT_EQ(std::system((std::string("rm -rf '") + runtime_ + "'").c_str()), 0);
  }
  // The id also sets the place: y is 10 + 30 * id, so id 1 covers 40 to 64 and id 2 covers 70 to
  // 94, and controls with different ids do not overlap.
  PlatWindow Control(const char16_t* className, uint32_t style, int id, const char16_t* title = u"") {
    return PlatCreateWindow(0, className, title, PlatWsChild | PlatWsVisible | style, 10, 10 + 30 * id,
                            200, 24, main_, id, nullptr, nullptr);
  }
  // The one widget of that Qt type in the window.
  template <typename Widget>
  Widget* Shown() {
    // Direct children only, because a QListWidget has scroll bars of its own inside it that would
    // otherwise be counted too. None or several gives null.
    QList<Widget*> all = TopWidget(main_)->findChildren<Widget*>(Qt::FindDirectChildrenOnly);
    return all.size() == 1 ? all[0] : nullptr;
  }

  char runtime_[32] = "/tmp/tamrivel-controls-XXXXXX";
  PlatWindow main_ = nullptr;
};

TEST_F(QtControls, EachKindShowsWhatItsRecordHolds) {
  PlatWindow bar = Control(PLAT_SCROLLBAR_CLASS, PlatSbsVertical, 1);
  PlatWindow list = Control(PLAT_LISTBOX_CLASS, PlatLbsNotify, 2);
  PlatWindow line = Control(PLAT_EDIT_CLASS, PlatEsRight, 3, u"abc");
  // This one must not appear as a QLineEdit: Shown would then find two of them and return null.
  PlatWindow lines = Control(PLAT_EDIT_CLASS, PlatEsMultiLine, 4, u"one");
  // The literal is split because a hex escape takes in every hex digit that follows: unsplit, the
  // C of Ctrl would become part of \x08.
  Control(PLAT_BUTTON_CLASS, PlatBsPushButton, 5, u"&Go\x08" u"Ctrl+G");
  PlatWindow radio = Control(PLAT_BUTTON_CLASS, PlatBsAutoRadioButton, 6, u"Pick");
  Control(PLAT_STATIC_CLASS, PlatSsCenter, 7, u"&Name");
  PlatScrollInfo info{PlatSifAll, 0, 50, 10, 20, 0};
  PlatSetScrollInfo(bar, PlatSbControl, &info, true);
  PlatSendMessage(list, PlatLbAddString, 0, reinterpret_cast<PlatLParam>(u"first"));
  PlatSendMessage(list, PlatLbAddString, 0, reinterpret_cast<PlatLParam>(u"second"));
  PlatSendMessage(list, PlatLbSetCurSel, 1, 0);
  // From 1 up to but not including 2, which is the b of abc.
  PlatSendMessage(line, PlatEmSetSel, 1, 2);
  PlatSendMessage(radio, PlatBmSetCheck, PlatBstChecked, 0);
  QtTestSettle();

  QScrollBar* shownBar = Shown<QScrollBar>();
  ASSERT_NE(shownBar, nullptr);
  EXPECT_EQ(shownBar->maximum(), 50);
  EXPECT_EQ(shownBar->pageStep(), 10);
  EXPECT_EQ(shownBar->value(), 20);
  QListWidget* shownList = Shown<QListWidget>();
  ASSERT_NE(shownList, nullptr);
  ASSERT_EQ(shownList->count(), 2);
  EXPECT_EQ(shownList->item(1)->text(), QStringLiteral("second"));
  EXPECT_EQ(shownList->currentRow(), 1);
  QLineEdit* shownLine = Shown<QLineEdit>();
  ASSERT_NE(shownLine, nullptr);
  EXPECT_EQ(shownLine->text(), QStringLiteral("abc"));
  EXPECT_EQ(shownLine->selectedText(), QStringLiteral("b"));
  EXPECT_EQ(shownLine->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignRight);
  // Several lines are drawn by the reader's own text drawing: ink on white.
  PlatRect at = PlatTestWindowRect(lines);
  QWidget* shownLines = TopWidget(main_)->childAt((at.left + at.right) / 2, (at.top + at.bottom) / 2);
  ASSERT_NE(shownLines, nullptr);
  const QImage one = shownLines->grab().toImage();
  bool ink = false;
  // Two pixels at each edge are left out so that a dark border cannot pass for text.
  for (int y = 2; y < one.height() - 2; ++y) {
    for (int x = 2; x < one.width() - 2; ++x) ink |= one.pixelColor(x, y).lightness() < 100;
  }
  EXPECT_TRUE(ink);
  QPushButton* shownPush = Shown<QPushButton>();
  ASSERT_NE(shownPush, nullptr);
  EXPECT_EQ(shownPush->text(), QStringLiteral("&Go"));  // the key text is not shown
  QRadioButton* shownRadio = Shown<QRadioButton>();
  ASSERT_NE(shownRadio, nullptr);
  EXPECT_TRUE(shownRadio->isChecked());
  QLabel* shownLabel = Shown<QLabel>();
  ASSERT_NE(shownLabel, nullptr);
  // The label loses the & mark, while the push button above keeps it for Qt to underline.
  EXPECT_EQ(shownLabel->text(), QStringLiteral("Name"));
  EXPECT_EQ(shownLabel->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);

  // Later changes of the records, the scroll bar's among them (the reader moves
  // it without telling the front end).
  PlatSetWindowText(lines, u"two");
  PlatSendMessage(radio, PlatBmSetCheck, PlatBstUnchecked, 0);
  // Only the position is flagged, so the zeros for range and page must be ignored. Taken as given,
  // they would make the maximum 0, and Qt would hold the value there instead of at 35.
  info = {PlatSifPosition, 0, 0, 0, 35, 0};
  PlatSetScrollInfo(bar, PlatSbControl, &info, true);
  QtTestSettle();
  EXPECT_NE(shownLines->grab().toImage(), one);
  EXPECT_FALSE(shownRadio->isChecked());
  EXPECT_EQ(shownBar->value(), 35);
}

TEST_F(QtControls, APersonsInputReachesTheReaderAsTheControlsMessage) {
  PlatWindow bar = Control(PLAT_SCROLLBAR_CLASS, PlatSbsVertical, 1);
  PlatWindow list = Control(PLAT_LISTBOX_CLASS, PlatLbsNotify, 2);
  PlatWindow line = Control(PLAT_EDIT_CLASS, 0, 3);
  PlatScrollInfo info{PlatSifAll, 0, 50, 10, 0, 0};
  PlatSetScrollInfo(bar, PlatSbControl, &info, true);
  PlatSendMessage(list, PlatLbAddString, 0, reinterpret_cast<PlatLParam>(u"first"));
  PlatSendMessage(list, PlatLbAddString, 0, reinterpret_cast<PlatLParam>(u"second"));
  QtTestSettle();
  // Qt moves a list's current row to the first when the list takes the focus;
  // that is no choice of the person's and selects nothing.
  EXPECT_TRUE(g_seen.empty());
  EXPECT_EQ(PlatSendMessage(list, PlatLbGetCurSel, 0, 0), -1);

  Shown<QScrollBar>()->triggerAction(QAbstractSlider::SliderPageStepAdd);
  Shown<QListWidget>()->setCurrentRow(1);
  // One key press for each letter, so the text changes twice, to h and then to hi, and two
  // PlatEnChange messages are expected.
  for (QChar unit : QStringLiteral("hi")) {
    QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(unit));
    QApplication::sendEvent(Shown<QLineEdit>(), &press);
  }
  QtTestSettle();

  // A command's wParam has the control's id in the low 16 bits and the notification code above
  // them; << binds before |, so the list's entry is 2 + code * 65536.
  const std::vector<Seen> expected = {
      {PlatWmVScroll, PlatSbPageDown},
      {PlatWmCommand, PlatWParam(2) | PlatWParam(PlatLbnSelChange) << 16},
      {PlatWmCommand, PlatWParam(3) | PlatWParam(PlatEnChange) << 16},
      {PlatWmCommand, PlatWParam(3) | PlatWParam(PlatEnChange) << 16},
  };
  // Fatal, because the loop below indexes g_seen by the expected count.
  ASSERT_EQ(g_seen.size(), expected.size());
  for (size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(g_seen[i].message, expected[i].message) << i;
    EXPECT_EQ(g_seen[i].wParam, expected[i].wParam) << i;
  }
  // The controls' own records must have followed the widgets too, not just the messages.
  EXPECT_EQ(PlatSendMessage(list, PlatLbGetCurSel, 0, 0), 1);
  char16_t text[8] = {};
  PlatGetWindowText(line, text, 8);
  EXPECT_EQ(std::u16string(text), u"hi");
}

}  // namespace

namespace {

// Regression: on Wayland, whose buffers keep alpha, the search field and the
// font preview showed nothing: the reader's pixels went in with alpha 0.
TEST_F(QtControls, TheReadersOwnEditBoxesAreOpaqueWhereTheScreenKeepsAlpha) {
  struct Case {
    const char* what;
    uint32_t style;
  } cases[] = {
      {"the font preview (several lines)", PlatEsMultiLine},
      {"the search field (stored order)", PlatEsStoredOrder | PlatEsRight},
  };
  int id = 1;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    PlatWindow box = Control(PLAT_EDIT_CLASS, c.style, id++, u"abc");
    QtTestSettle();
    PlatRect at = PlatTestWindowRect(box);
    QWidget* shown = TopWidget(main_)->childAt((at.left + at.right) / 2, (at.top + at.bottom) / 2);
    ASSERT_NE(shown, nullptr);
    QImage buffer(shown->size(), QImage::Format_ARGB32_Premultiplied);
    buffer.fill(Qt::transparent);
    shown->render(&buffer);
    int clear = 0, ink = 0;
    for (int y = 0; y < buffer.height(); ++y) {
      for (int x = 0; x < buffer.width(); ++x) {
        clear += qAlpha(buffer.pixel(x, y)) != 255;
        ink += x > 1 && y > 1 && x < buffer.width() - 2 && y < buffer.height() - 2 &&
               qGray(buffer.pixel(x, y)) < 100;
      }
    }
    EXPECT_EQ(clear, 0);
    EXPECT_GT(ink, 0);
  }
}

}  // namespace
