// A screen reader's view of the panes, read through Qt's accessibility layer
// on the offscreen platform: each pane's text is the lesson's plain text made
// speakable (Unicode letters and marks in reading order, whatever the panes
// draw with), what is on the screen follows the pane as it moves, and the
// active pane is the focus.

#include <gtest/gtest.h>

#include <QAccessible>
#include <QScreen>
#include <QString>
#include <QWidget>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

#include "export/plain_text.h"
#include "export/speakable_text.h"
#include "platform/platform.h"
#include "platform/qt/qt_front_end.h"
#include "platform/qt/qt_testing.h"
#include "platform/qt/window_widgets.h"
#include "platform/window_system/headless.h"
#include "platform/window_system/window_system.h"
#include "settings/registry_settings.h"
#include "shell/reader_main.h"
#include "shell/reader_state.h"
#include "state/reader_types.h"
#include "tests/qt/offscreen_reader.h"
#include "view/text_view.h"

namespace {

// What speech is given: the Unicode plain text in reading order with every
// point, its presentation forms decomposed.
QString SpokenTextOf(const TextView* pane) {
  uint32_t size = 0;
  char16_t* buffer = PlainTextSize(pane->Text, &size);
  EXPECT_EQ(LessonToPlainText(pane->Text, ExportReading(UnicodeReading), buffer, size), PlainTextResult::Written);
  const std::u16string spoken = SpeakableText(buffer);
  PlatFree(buffer);
  return QString::fromStdU16String(spoken);
}

// The accessible children of the main window that are documents: the panes.
std::vector<QAccessibleInterface*> Panes(PlatWindow main) {
  std::vector<QAccessibleInterface*> out;
  QAccessibleInterface* top = QAccessible::queryAccessibleInterface(TopWidget(main));
  if (!top) return out;
  for (int i = 0; i < top->childCount(); ++i) {
    QAccessibleInterface* child = top->child(i);
    if (child && child->role() == QAccessible::Document) out.push_back(child);
  }
  return out;
}

// The units the pane has on the screen: from the caret to the last unit with
// a place on the screen.
QString Shown(QAccessibleInterface* pane) {
  QAccessibleTextInterface* text = pane->textInterface();
  const int start = text->cursorPosition();
  const int bottom = pane->rect().bottom();
  int last = start - 1;
  for (int at = start; at < text->characterCount(); ++at) {
    const QRect r = text->characterRect(at);
    if (!r.isEmpty() && r.top() <= bottom) last = at;
  }
  return text->text(start, last + 1);
}

using AccessiblePanes = OffscreenReader;

TEST_F(AccessiblePanes, EachPaneReadsAsItsLessonsPlainTextAndTellsWhatIsShown) {
  // As when a screen reader connects.
  PlatWindow main = StartReader("access", [] { QAccessible::setActive(true); });
  ASSERT_NE(main, nullptr);
  QtTestSettle();

  std::vector<QAccessibleInterface*> panes = Panes(main);
  ASSERT_EQ(panes.size(), 2u);
  const TextView* views[] = {Reader.panes.upper, Reader.panes.lower};
  for (int i = 0; i < 2; ++i) {
    SCOPED_TRACE(i);
    QAccessibleTextInterface* text = panes[size_t(i)]->textInterface();
    ASSERT_NE(text, nullptr);
    const QString plain = SpokenTextOf(views[i]);
    EXPECT_EQ(text->text(0, text->characterCount()), plain);
    EXPECT_TRUE(plain.contains(QChar(0x05B8)) || plain.contains(QChar(0x05B7))) << "with its points";
    EXPECT_FALSE(std::any_of(plain.begin(), plain.end(), [](QChar c) { return c.unicode() >= 0xFB1D && c.unicode() <= 0xFB4F; }))
        << "no presentation forms";
    int start = -1, end = -1;
    EXPECT_EQ(text->attributes(0, &start, &end), QStringLiteral("language:he;"));
    EXPECT_EQ(text->cursorPosition(), 0) << "each pane starts at its lesson's top";
    EXPECT_TRUE(plain.startsWith(Shown(panes[size_t(i)])));
  }
  EXPECT_TRUE(panes[0]->state().readOnly);

  // Two pages on: the upper pane shows a later part of its text, the lower one
  // (not following the text) stays where it was; the next lesson gives both
  // panes new texts.
  Reader.stored.followText = 0;
  const QString firstPage = Shown(panes[0]);
  PlatTestKey(PlatVkNext);
  PlatTestKey(PlatVkNext);
  QtTestSettle();
  QAccessibleTextInterface* upper = panes[0]->textInterface();
  EXPECT_GT(upper->cursorPosition(), 0);
  EXPECT_LT(upper->cursorPosition(), upper->characterCount() / 2) << "two pages are not half the lesson";
  EXPECT_FALSE(Shown(panes[0]).isEmpty());
  EXPECT_NE(Shown(panes[0]), firstPage);
  EXPECT_EQ(upper->text(upper->cursorPosition(), upper->characterCount()).left(20), Shown(panes[0]).left(20));
  EXPECT_EQ(panes[1]->textInterface()->cursorPosition(), 0);

  PlatTestKey(PlatVkRight);
  QtTestSettle();
  panes = Panes(main);
  ASSERT_EQ(panes.size(), 2u);
  EXPECT_EQ(panes[0]->textInterface()->text(0, -1), SpokenTextOf(Reader.panes.upper));
  EXPECT_EQ(panes[1]->textInterface()->text(0, -1), SpokenTextOf(Reader.panes.lower));
}

// The same lesson read with another code base or order: speech hears the
// Unicode text in reading order all the same.
void ExpectSpeechIgnoresTheDrawnReading(PlatWindow main) {
  ASSERT_NE(main, nullptr);
  QtTestSettle();
  EXPECT_FALSE(Reader.panes.upper->Letters == UnicodeReading) << "the panes draw with another reading";
  EXPECT_EQ(Reader.panes.upper->Letters.order, (Reader.stored.flags & FlagReverse) ? ReadingOrder::Reversed : ReadingOrder::AsStored);
  std::vector<QAccessibleInterface*> panes = Panes(main);
  ASSERT_EQ(panes.size(), 2u);
  EXPECT_EQ(panes[0]->textInterface()->text(0, -1), SpokenTextOf(Reader.panes.upper));
  EXPECT_EQ(panes[1]->textInterface()->text(0, -1), SpokenTextOf(Reader.panes.lower));
}

TEST_F(AccessiblePanes, SpeechHearsUnicodeLettersUnderTheLatin1CodeBase) {
  ExpectSpeechIgnoresTheDrawnReading(StartReader("latin1", [] {
    QAccessible::setActive(true);
    WriteSettingDword(u"FontAsciiBase", 224);
  }));
}

// Reverse acts under the code bases of the older fonts only.
TEST_F(AccessiblePanes, SpeechHearsReadingOrderWithReverseOn) {
  ExpectSpeechIgnoresTheDrawnReading(StartReader("reverse", [] {
    QAccessible::setActive(true);
    WriteSettingDword(u"FontAsciiBase", 224);
    WriteSettingDword(u"Flags", DefaultFlags | FlagReverse);
  }));
}

TEST_F(AccessiblePanes, TheActivePaneIsTheFocusInTheWindowsPlace) {
  PlatWindow main = StartReader("focus", [] { QAccessible::setActive(true); });
  ASSERT_NE(main, nullptr);
  TopWidget(main)->activateWindow();
  TopWidget(main)->setFocus();
  QtTestSettle();
  QAccessibleInterface* top = QAccessible::queryAccessibleInterface(TopWidget(main));
  std::vector<QAccessibleInterface*> panes = Panes(main);
  ASSERT_EQ(panes.size(), 2u);
  EXPECT_FALSE(top->state().focused) << "the window leaves the focus to its pane";
  const bool keyboard = TopWidget(main)->hasFocus();
  EXPECT_EQ(panes[0]->state().focused, keyboard);
  EXPECT_FALSE(panes[1]->state().focused);
  if (keyboard) {
    EXPECT_EQ(top->focusChild(), panes[0]);
  }

  PlatTestKey(PlatVkF6);
  QtTestSettle();
  EXPECT_FALSE(top->state().focused);
  EXPECT_FALSE(panes[0]->state().focused);
  EXPECT_EQ(panes[1]->state().focused, keyboard);
  if (keyboard) {
    EXPECT_EQ(top->focusChild(), panes[1]);
  }
}

// A magnifier follows the letters: every unit on the screen has the box the
// pane draws its letter in, in the screen's device pixels (Qt's own are
// independent of them), a letter's marks in the letter's box; the point in a
// box gives its letter back. At a device pixel ratio of 1 and of 2.
void ExpectExtentsInDevicePixels(PlatWindow main, double ratio) {
  ASSERT_NE(main, nullptr);
  QtTestSettle();
  QWidget* top = TopWidget(main);
  ASSERT_DOUBLE_EQ(top->devicePixelRatioF(), ratio);
  std::vector<QAccessibleInterface*> panes = Panes(main);
  ASSERT_EQ(panes.size(), 2u);
  QAccessibleTextInterface* text = panes[0]->textInterface();
  const std::vector<PlatCharacterBox>& boxes = LiveWindow(main)->accessible.at(0).boxes;
  ASSERT_GT(boxes.size(), 100u);
  const QPoint screen = top->screen()->geometry().topLeft();
  const QPoint client = top->mapToGlobal(QPoint(0, 0)) - screen;
  auto device = [&](int at) { return int(std::lround(at * ratio)); };
  const TextView* upper = Reader.panes.upper;
  const QRect pane(screen.x() + device(client.x() + upper->Left), screen.y() + device(client.y() + upper->Top),
                   device(upper->Width), device(upper->Height));
  EXPECT_EQ(panes[0]->rect(), pane);
  for (const PlatCharacterBox& box : boxes) {
    const QRect drawn(screen.x() + device(client.x() + box.box.left), screen.y() + device(client.y() + box.box.top),
                      device(box.box.right - box.box.left), device(box.box.bottom - box.box.top));
    for (int unit = box.start; unit < box.end; ++unit) ASSERT_EQ(text->characterRect(unit), drawn) << "unit " << unit;
    EXPECT_TRUE(pane.contains(drawn)) << box.start;
    if (!drawn.isEmpty()) {
      EXPECT_EQ(text->offsetAtPoint(drawn.center()), box.start);
    }
  }
  // The units off the screen stand below it, where a screen reader's review
  // looks for them.
  EXPECT_GT(text->characterRect(text->characterCount() - 1).top(), pane.bottom()) << "the lesson's end";
  EXPECT_GT(text->characterRect(boxes.back().end).top(), pane.bottom()) << "the first unit after the screen";
}

TEST_F(AccessiblePanes, CharacterExtentsAreTheDrawnLettersInDevicePixels) {
  ExpectExtentsInDevicePixels(StartReader("extents", [] { QAccessible::setActive(true); }), 1.0);
}

TEST_F(AccessiblePanes, CharacterExtentsAreTheDrawnLettersInDevicePixelsOnAScaledScreen) {
  setenv("QT_SCALE_FACTOR", "2", 1);
  ExpectExtentsInDevicePixels(StartReader("extents2", [] { QAccessible::setActive(true); }), 2.0);
  unsetenv("QT_SCALE_FACTOR");
}

}  // namespace
