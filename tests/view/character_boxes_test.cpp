// The boxes a screen reader is given for the characters on the screen, held
// against what the paint draws: with the test face a glyph w wide leaves ink
// in the columns left + 1 .. left + w - 2 of its box, so each letter's box must
// hold exactly its glyph's ink, on the band of its line.

#include <algorithm>
#include <set>

#include "tests/view/view_fixture.h"
#include "view/character_boxes.h"
#include "view/line_geometry.h"

namespace {

constexpr uint8_t Holam = 31;
constexpr uint8_t Qamats = 22;

struct BoxCase {
  const char* what;
  std::vector<Record> records;
};

const BoxCase kCases[] = {
    {"a plain run, laid from its right edge", {{0x01, 0, {Bet, Sp, Gimel, Dalet}}}},
    {"a record stored reversed, read from its end", {{0x31, 0, {Gimel, Gimel, Sp, Bet, Alef}}}},
    {"a hanging word left of its run", {{0x01, 0x40, {Bet, Sp, Gimel}}}},
    {"a reversed record's hanging word right of its run", {{0x31, 0x40, {Gimel, Gimel, Sp, Bet}}}},
    {"points before their letters, in the letters' boxes", {{0x31, 0, {Holam, Bet, Qamats, Gimel, Sp, Alef}}}},
    {"a long record over several lines, a blank line after it, then another",
     {{0xB1, 0, Repeat({Bet, Gimel, Sp}, 30)}, {0x31, 0, {Dalet, Sp, Alef}}}},
};

// The bands of the lines on the screen, from the top line down: the top of
// each text line and its height.
struct Band {
  int32_t top, bottom;
  bool rightToLeft;  // a record stored reversed reads from the right
};

class CharacterBoxes : public PaneTest {
 protected:
  std::vector<Band> TextBands() {
    std::vector<Band> bands;
    const VisibleStart start = FindFirstVisibleLine(view);
    int32_t y = start.y, room = start.room;
    for (const LineEntry* entry = start.entry; entry->style != 0; ++entry) {
      if (room < entry->height) break;
      if (!IsRuleStyle(entry->style)) bands.push_back({y, y + entry->height, (entry->style & KeyStoredReversed) != 0});
      const int32_t height = (HasBlankLineAfter(entry->style) ? 2 : 1) * entry->height;
      y += height;
      room -= height;
    }
    return bands;
  }
};

TEST_F(CharacterBoxes, EachLettersBoxHoldsItsGlyphOnItsLinesBand) {
  for (const BoxCase& c : kCases) {
    SCOPED_TRACE(c.what);
    MakeView(200, 268);
    ASSERT_EQ(Layout(c.records), LayoutOk);
    ASSERT_EQ(PaintTextView(view, Erase::Yes), 0);
    const std::vector<CharacterBox> boxes = ShownCharacterBoxes(view);
    ASSERT_FALSE(boxes.empty());
    const std::vector<Band> bands = TextBands();

    std::set<uint32_t> readings;
    for (size_t i = 0; i < boxes.size(); ++i) {
      const CharacterBox& b = boxes[i];
      EXPECT_TRUE(readings.insert(b.reading).second) << "one box a character: " << b.reading;
      const auto band = std::find_if(bands.begin(), bands.end(),
                                     [&](const Band& l) { return l.top == b.box.top && l.bottom == b.box.bottom; });
      ASSERT_NE(band, bands.end()) << "on a line's band: " << b.box.top;
      EXPECT_GE(b.box.left, view->Left);
      EXPECT_LE(b.box.right, view->Left + view->Width);
      const int32_t w = b.box.right - b.box.left;
      // The test face's space is 4 wide and leaves no ink.
      if (!b.point && w != 4) {
        std::vector<int32_t> ink;
        for (int32_t x = b.box.left + 1; x <= b.box.right - 2; ++x) ink.push_back(x);
        EXPECT_EQ(ColumnsOf(b.box.top + 5, b.box.left, b.box.right, Black), ink) << "the glyph at " << b.box.left;
      }
      // In reading order along the line, the next letter beside the last.
      if (i == 0 || b.point || boxes[i - 1].point || boxes[i - 1].box.top != b.box.top) continue;
      const PlatRect& before = boxes[i - 1].box;
      if (band->rightToLeft) EXPECT_LE(b.box.right, before.left) << "reading " << b.reading;
      else EXPECT_GE(b.box.left, before.right) << "reading " << b.reading;
    }
  }
}

// A point is stored before its letter and drawn over it: its box is the
// letter's, so that speech's letter and its marks have one box.
TEST_F(CharacterBoxes, APointSharesItsLettersBox) {
  MakeView(200, 268);
  ASSERT_EQ(Layout({{0x01, 0, {Holam, Bet, Sp, Qamats, Holam, Gimel}}}), LayoutOk);
  const std::vector<CharacterBox> boxes = ShownCharacterBoxes(view);
  ASSERT_EQ(boxes.size(), 6u);
  auto at = [&](uint32_t stored) {
    return *std::find_if(boxes.begin(), boxes.end(), [&](const CharacterBox& b) { return b.reading == view->Lines[0].offset + stored; });
  };
  const CharacterBox bet = at(1), gimel = at(5);
  EXPECT_FALSE(bet.point);
  for (uint32_t point : {0u, 3u, 4u}) {
    const CharacterBox p = at(point);
    EXPECT_TRUE(p.point);
    const PlatRect& letter = point == 0 ? bet.box : gimel.box;
    EXPECT_EQ(p.box.left, letter.left);
    EXPECT_EQ(p.box.right, letter.right);
  }
  EXPECT_EQ(bet.box.right - bet.box.left, 10);
  EXPECT_EQ(gimel.box.right - gimel.box.left, 12);
}

// Lines scrolled past the top and those below the pane have no boxes.
TEST_F(CharacterBoxes, OnlyTheLinesOnTheScreenHaveBoxes) {
  MakeView(200, 60);
  ASSERT_EQ(Layout({{0x31, 0, Repeat({Bet, Gimel, Sp}, 80)}}), LayoutOk);
  ASSERT_GT(view->TotalLines, 6);
  view->TopLine = 2;
  const std::vector<CharacterBox> boxes = ShownCharacterBoxes(view);
  ASSERT_FALSE(boxes.empty());
  EXPECT_EQ(boxes.front().box.top, kTop);
  for (const CharacterBox& b : boxes) {
    EXPECT_GE(b.box.top, kTop);
    EXPECT_LE(b.box.bottom, kTop + 60);
    bool onShownLine = false;
    for (int line = 2; line < 5; ++line) {
      const LineExtent extent = LineExtentOf(view, view->Lines[line]);
      onShownLine = onShownLine || (b.reading >= extent.begin && b.reading < extent.end);
    }
    EXPECT_TRUE(onShownLine) << b.reading;
  }
}

}  // namespace
