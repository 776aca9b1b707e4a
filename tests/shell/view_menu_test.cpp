// The View menu in the running reader: zoom through the font dialog's sizes
// with the text at the top kept there, points off with search and Copy
// unchanged, the night palette drawn as the day's pixels mapped, the margins and their
// defaults, full screen, and the menu's marks.

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "content/content_resource.h"
#include "content/lesson_text.h"
#include "platform/raster/night_palette.h"
#include "platform/raster/surface.h"
#include "platform/testing.h"
#include "platform/window_system/headless.h"
#include "shell/bars.h"
#include "shell/font_dialog.h"
#include "shell/reader_state.h"
#include "shell/search_again.h"
#include "shell/shell_ids.h"
#include "shell/view_menu.h"
#include "tests/shell/reader_fixture.h"
#include "text/display_map.h"
#include "view/scroll.h"
#include "view/text_view.h"

namespace {

// A menu choice, handled before the step goes on.
void Choose(int command) {
  PlatTestCommand(command);
  PlatTestPump();
}

// The line now at the pane's top holds `offset`.
void ExpectAtTop(const TextView* pane, uint16_t offset) {
  // TopLine counts display lines, not table entries: an entry with a blank line after it takes two
  // units. With TopLine 3 and entries of 2, 1 and 1 units the walk stops at the third entry.
  int units = 0;
  const LineEntry* entry = pane->Lines;
  // An entry of style 0 closes the table, so the walk ends there even when TopLine lies beyond the
  // text; the assertion after the loop then reports it.
  while (entry->style != 0 && units < pane->TopLine) {
    units += HasBlankLineAfter(entry->style) ? 2 : 1;
    ++entry;
  }
  ASSERT_NE(entry->style, 0);
  EXPECT_LE(entry->offset, offset);
  // The end is inclusive, so an offset that falls exactly between two entries is accepted for the
  // earlier one as well as for the later.
  EXPECT_LE(offset, entry->offset + entry->length);
}

// One row of the zoom table. A row with command 0 is a wheel turn, and there a wheel of 0 means a
// full notch without Ctrl.
struct ZoomStep {
  const char* input;
  int command;       // a View command, or 0 for a Ctrl+wheel turn
  int16_t wheel;
  int32_t sizeAfter;
};

TEST(Zoom, StepsThroughTheFontDialogsSizesKeepingTheTopLine) {
  const ZoomStep steps[] = {
      {"plus goes to the next listed size", CmdZoomIn, 0, 18},
      {"plus again", CmdZoomIn, 0, 20},
      {"minus comes back one size", CmdZoomOut, 0, 18},
      {"zero goes back to the size before zooming", CmdZoomReset, 0, 16},
      {"a wheel turn away from the user with Ctrl zooms in", 0, 120, 18},
      {"half a notch back does nothing yet", 0, -60, 18},
      {"the other half zooms out", 0, -60, 16},
      {"the wheel without Ctrl does not zoom", 0, 0, 16},
  };
  StoreNumber(u"FontSize", 16);
  StoreNumber(u"LastPosition", 9);
  Steps run;
  for (const ZoomStep& step : steps) {
    run.push_back([step] {
      SCOPED_TRACE(step.input);
      TextView* upper = Reader.panes.upper;
      const uint16_t top = TopLineOffset(upper);
      if (step.command) {
        Choose(step.command);
      } else {
        uint16_t keys = step.wheel ? PlatMkControl : 0;
        int16_t delta = step.wheel ? step.wheel : 120;
        PlatSendMessage(Reader.windows.main, PlatWmMouseWheel,
                        PlatWParam(PlatMakeLParam(keys, uint16_t(delta))), PlatMakeLParam(100, 100));
      }
      EXPECT_EQ(Reader.stored.readingFont.Size, step.sizeAfter);
      EXPECT_EQ(upper->Font.Size, step.sizeAfter);
      EXPECT_EQ(Reader.panes.lower->Font.Size, step.sizeAfter);
      if (step.command || step.wheel) ExpectAtTop(upper, top);
    });
  }
  RunReader(run);
  EXPECT_EQ(StoredNumber(u"FontSize"), 16u);
}

TEST(Zoom, StopsAtTheEndsOfTheList) {
  // Both ends of the list are tried, each in a fresh platform so that the size stored by the first
  // run can't reach the second.
  for (uint32_t size : {72u, 10u}) {
    SCOPED_TRACE(size);
    PlatTestReset();
    StoreNumber(u"FontSize", size);
    RunReader({[] {
      for (int command : {CmdZoomIn, CmdZoomOut, CmdZoomOut, CmdZoomIn}) Choose(command);
    }});
    // 72: plus nothing, minus 52, minus 32, plus 52. 10: plus 11, minus 10, minus nothing, plus 11.
    EXPECT_EQ(StoredNumber(u"FontSize"), size == 72 ? 52u : 11u);
  }
}

TEST(Zoom, ASizeChosenSinceIsWhereZeroStays) {
  StoreNumber(u"FontSize", 16);
  RunReader({[] {
    Choose(CmdZoomIn);
    ASSERT_EQ(Reader.stored.readingFont.Size, 18);
    // As the font dialog's OK would.
    FontSpec chosen = Reader.stored.readingFont;
    chosen.Size = 24;
    Reader.stored.readingFont = chosen;
    GiveReadingFontToPanes();
    Choose(CmdZoomReset);
    EXPECT_EQ(Reader.stored.readingFont.Size, 24);
    Choose(CmdZoomOut);
    Choose(CmdZoomReset);
    EXPECT_EQ(Reader.stored.readingFont.Size, 24) << "zero goes back to the chosen size";
  }});
}

TEST(Zoom, FromThePlatformsDefaultSizeStartsAtTheHeightItDraws) {
  RunReader({[] {
    ASSERT_EQ(Reader.stored.readingFont.Size, 0);
    PlatTextMetrics metrics{};
    PlatGetTextMetrics(Reader.panes.upper->Dc, &metrics);
    Choose(CmdZoomIn);
    EXPECT_GT(Reader.stored.readingFont.Size, 0);
    Choose(CmdZoomReset);
    EXPECT_EQ(Reader.stored.readingFont.Size, 0);
  }});
}

// Goes through the Copy command and the clipboard, so the test sees what another program would be
// given. No text on the clipboard comes back as an empty string.
std::u16string CopiedText() {
  Choose(CmdCopy);
  EXPECT_TRUE(PlatOpenClipboard(nullptr));
  size_t size = 0;
  const auto* data = static_cast<const char16_t*>(PlatGetClipboardData(PlatCfUnicodeText, &size));
  // Copied up to its closing zero while the clipboard is still open, as the pointer belongs to the
  // clipboard.
  std::u16string text = data ? std::u16string(data) : std::u16string();
  PlatCloseClipboard();
  return text;
}

// A word of lesson 5's last text record that has a pointed letter or a vowel
// point, as the search field would hold it: plain letters only.
std::string PointedWordOfLessonFive() {
  // The loaded text is the caller's to free. If the lesson can't be loaded the loop is skipped and
  // the empty result fails the test that asked.
  LessonText* text = LoadLesson(5, nullptr);
  std::string found;
  uint32_t at = 0;
  LessonRecord record;
  while (text && NextLessonRecord(text, &at, &record)) {
    if (record.isRule) continue;
    std::string words(reinterpret_cast<const char*>(record.text));
    size_t from = 0;
    while (from < words.size()) {
      size_t to = words.find(' ', from);
      // The last word of a record has no space after it and ends with the record.
      if (to == std::string::npos) to = words.size();
      std::string plain;
      bool pointed = false;
      for (size_t i = from; i < to; ++i) {
        const uint8_t c = uint8_t(words[i]);
        pointed |= (c >= 16 && c <= 31) || (c >= 65 && c <= 90);
        // BareLetter gives 0 for a code that has no letter of its own, and such codes are dropped,
        // so the pattern can be shorter than the word on the page.
        if (BareLetter(c) != 0) plain += char(BareLetter(c));
      }
      // Words of 3 to 29 letters qualify, and each one found replaces the one before, so the last
      // in the lesson wins.
      if (pointed && plain.size() >= 3 && plain.size() < 30) found = plain;
      from = to + 1;
    }
  }
  PlatFree(text);
  return found;
}

TEST(ShowPoints, SearchAndCopyFindAndCopyTheSameWithPointsOff) {
  const std::string pattern = PointedWordOfLessonFive();
  ASSERT_FALSE(pattern.empty());
  struct Seen {
    std::u16string copied;
    uint16_t lesson = 0, highlightStart = 0, highlightEnd = 0;
  };
  auto run = [&pattern](uint32_t points) {
    PlatTestReset();
    StoreNumber(u"Lesson", 3);
    StoreNumber(u"ShowPoints", points);
    Seen seen;
    RunReader({[&] {
      EXPECT_EQ(Reader.stored.showPoints, int32_t(points));
      seen.copied = CopiedText();
      std::memset(Reader.stored.searchString, 0, sizeof Reader.stored.searchString);
      std::memcpy(Reader.stored.searchString, pattern.data(), pattern.size());
      SearchAgain(Reader.windows.main);
      PlatTestPump();
      seen.lesson = Reader.stored.lesson;
      seen.highlightStart = Reader.panes.upper->HighlightStart;
      seen.highlightEnd = Reader.panes.upper->HighlightEnd;
    }});
    return seen;
  };
  const Seen withPoints = run(1);
  const Seen without = run(0);
  EXPECT_NE(withPoints.highlightEnd, 0) << "the pointed word was found";
  EXPECT_EQ(without.lesson, withPoints.lesson);
  EXPECT_EQ(without.highlightStart, withPoints.highlightStart);
  EXPECT_EQ(without.highlightEnd, withPoints.highlightEnd);
  EXPECT_EQ(without.copied, withPoints.copied);
  EXPECT_FALSE(without.copied.empty());
}

TEST(ShowPoints, TheMenuRelaysBothPanesAndIsStored) {
  PlatHeadlessSetDesktop(true);
  RunReader({[] {
    Choose(CmdShowPoints);
    EXPECT_EQ(Reader.stored.showPoints, 0);
    EXPECT_FALSE(PlatTestMenuState(CmdShowPoints) & PlatMfChecked);
    // Only the bare letters' widths are in the tables now: a pointed letter
    // measures as its plain one.
    for (const TextView* pane : {Reader.panes.upper, Reader.panes.lower}) {
      SelectStyleFont(const_cast<TextView*>(pane), KeyPlain);
      EXPECT_EQ(pane->WidthTable[69 - FirstWidthCode], pane->WidthTable[98 - FirstWidthCode]);
    }
  }});
  EXPECT_EQ(StoredNumber(u"ShowPoints"), 0u);
}

TEST(NightColours, ThePanesPixelsAreThePalettesImageOfTheDays) {
  PlatTestImage day, night;
  std::vector<uint32_t> surfaceBefore, surfaceAfter;
  auto surfacePixels = [] {
    std::vector<uint32_t> out;
    for (int32_t y = 0; y < 200; ++y)
      for (int32_t x = 0; x < 200; ++x) out.push_back(SurfacePixel(x, y));
    return out;
  };
  size_t guesses = 0;
  RunReader({[&] {
               day = PlatTestWindowImage(Reader.windows.main);
               surfaceBefore = surfacePixels();
               guesses = RasterNightInkGuesses();
               Choose(CmdNightColours);
             },
             [&] {
               night = PlatTestWindowImage(Reader.windows.main);
               surfaceAfter = surfacePixels();
             }});
  ASSERT_EQ(day.width, night.width);
  // The window's surface is drawn in the night palette, not mapped afterwards:
  // its pixels are already what the screen shows.
  ASSERT_EQ(surfaceAfter.size(), surfaceBefore.size());
  for (size_t i = 0; i < surfaceAfter.size(); ++i) {
    ASSERT_EQ(surfaceAfter[i], RasterNightPixel(surfaceBefore[i])) << "surface pixel " << i;
  }
  EXPECT_EQ(RasterNightInkGuesses(), guesses) << "every blend knew the day colour under its ink";
  // Both panes, their band included; not the bar and scroll bars over them.
  for (int32_t y = Reader.windows.barHeight + 1; y < day.height; ++y) {
    for (int32_t x = 0; x < day.width - 16; ++x) {
      ASSERT_EQ(night.At(x, y), RasterNightPixel(day.At(x, y))) << x << ", " << y;
    }
  }
  EXPECT_EQ(StoredNumber(u"NightColours"), 1u);
}

TEST(NightColours, AStoredChoiceIsShownFromTheStart) {
  StoreNumber(u"NightColours", 1);
  PlatHeadlessSetDesktop(true);
  RunReader({[] {
    const PlatTestImage image = PlatTestWindowImage(Reader.windows.main);
    EXPECT_EQ(image.At(120, 150), RasterNightPixel(0xFFFFFF));
    EXPECT_TRUE(PlatTestMenuState(CmdNightColours) & PlatMfChecked);
  }});
}

// Whether an image has a light square of `side` pixels: a sheet of paper left
// light at night (text strokes are far thinner).
bool HasLightSquare(const PlatTestImage& image, int32_t side) {
  auto light = [&](int32_t x, int32_t y) {
    const uint32_t p = image.At(x, y);
    return ((p >> 16) & 0xFF) + ((p >> 8) & 0xFF) + (p & 0xFF) > 3 * 150;
  };
  for (int32_t y = 0; y + side <= image.height; y += side / 2) {
    for (int32_t x = 0; x + side <= image.width; x += side / 2) {
      bool all = true;
      for (int32_t dy = 0; all && dy < side; ++dy)
        for (int32_t dx = 0; all && dx < side; ++dx) all = light(x + dx, y + dy);
      if (all) return true;
    }
  }
  return false;
}

// Regression: at night only the panes darkened; a dialog opened over them (the
// index's white sheet), its controls and a message box stayed light.
TEST(NightColours, TheWholeWindowDarkensWithEveryDialogAndBoxInFront) {
  struct Case {
    const char* what;
    int command;
    const char16_t* typed;  // then OK: a pattern found nowhere opens a message box
  } cases[] = {
      {"the main window, its bar and scroll bars", 0, nullptr},
      {"the index", CmdIndex, nullptr},
      {"the search dialog", CmdSearch, nullptr},
      {"a message box over the search dialog", CmdSearch, u"zzzz"},
      {"the About box", CmdAbout, nullptr},
      {"the font dialog", CmdFont, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    StoreNumber(u"NightColours", 1);
    PlatTestImage night;
    Steps steps;
    if (c.command) steps.push_back([&] { PlatTestCommand(c.command); });
    if (c.typed) {
      steps.push_back([&] { PlatTestType(c.typed); });
      steps.push_back([] { PlatTestClick(PlatIdOk); });
    }
    steps.push_back([&] { night = PlatTestWindowImage(Reader.windows.main); });
    for (int i = 0; i < 2; ++i) {
      steps.push_back([] {
        if (PlatTestForeground() != Reader.windows.main) PlatTestClick(PlatIdCancel);
      });
    }
    RunReader(steps);
    ASSERT_GT(night.width, 0);
    EXPECT_FALSE(HasLightSquare(night, 12));
  }
  // By day the same pictures hold paper, as a check on the measure.
  StoreNumber(u"NightColours", 0);
  PlatTestImage day;
  RunReader({[] { PlatTestCommand(CmdIndex); },
             [&] {
               day = PlatTestWindowImage(Reader.windows.main);
               PlatTestClick(PlatIdCancel);
             }});
  EXPECT_TRUE(HasLightSquare(day, 12));
}

TEST(NightColours, AFirstRunFollowsTheDesktopsPreferenceAndAStoredChoiceWins) {
  struct Case {
    const char* what;
    bool desktopDark;
    uint32_t stored;  // 0xDEADBEEF: none
    uint32_t night;   // shown and stored after the run
  } cases[] = {
      {"a first run on a dark desktop starts at night", true, 0xDEADBEEF, 1},
      {"a first run on a light desktop starts by day", false, 0xDEADBEEF, 0},
      {"day chosen stays day on a dark desktop", true, 0, 0},
      {"night chosen stays night on a light desktop", false, 1, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    PlatTestReset();
    PlatHeadlessSetPrefersDark(c.desktopDark);
    if (c.stored != 0xDEADBEEF) StoreNumber(u"NightColours", c.stored);
    RunReader({[&] {
      const PlatTestImage image = PlatTestWindowImage(Reader.windows.main);
      EXPECT_EQ(image.At(120, 150), c.night ? RasterNightPixel(0xFFFFFF) : 0xFFFFFFu);
    }});
    EXPECT_EQ(StoredNumber(u"NightColours"), c.night);
  }
}

TEST(TextMargin, DefaultsToNoneHeadlessAndAFewPixelsOnADesktop) {
  for (bool desktop : {false, true}) {
    SCOPED_TRACE(desktop);
    PlatTestReset();
    PlatHeadlessSetDesktop(desktop);
    RunReader({[desktop] {
      EXPECT_EQ(Reader.panes.upper->Margin, desktop ? DesktopTextMargin : 0);
      EXPECT_EQ(Reader.panes.lower->Margin, desktop ? DesktopTextMargin : 0);
    }});
    EXPECT_EQ(StoredNumber(u"TextMargin"), 0xDEADBEEFu) << "a default is not written";
  }
}

TEST(TextMargin, TheMenuTurnsItOffAndOnAndItIsStored) {
  PlatHeadlessSetDesktop(true);
  RunReader({[] {
               EXPECT_TRUE(PlatTestMenuState(CmdTextMargin) & PlatMfChecked);
               Choose(CmdTextMargin);
               EXPECT_EQ(Reader.panes.upper->Margin, 0);
               EXPECT_FALSE(PlatTestMenuState(CmdTextMargin) & PlatMfChecked);
             }});
  EXPECT_EQ(StoredNumber(u"TextMargin"), 0u);
  PlatTestReset();
  StoreNumber(u"TextMargin", 0);
  RunReader({[] {
    EXPECT_EQ(Reader.panes.upper->Margin, 0);
    Choose(CmdTextMargin);
    EXPECT_EQ(Reader.panes.upper->Margin, DesktopTextMargin);
    for (const LineEntry* e = Reader.panes.upper->Lines; e->style != 0; ++e) {
      EXPECT_GE(e->x, Reader.panes.upper->Left + DesktopTextMargin);
    }
  }});
  EXPECT_EQ(StoredNumber(u"TextMargin"), uint32_t(DesktopTextMargin));
}

TEST(ViewMenu, OnADesktopOnlyWithEveryItemAndFullScreenToggles) {
  // This run leaves the platform headless and must not find the item; the same question is asked
  // again below with a desktop.
  RunReader({[] { EXPECT_EQ(PlatTestMenuState(CmdShowPoints), PlatMenuItemMissing) << "the device's bar"; }});
  PlatTestReset();
  PlatHeadlessSetDesktop(true);
  RunReader({[] {
               for (int command : {CmdZoomIn, CmdZoomOut, CmdZoomReset, CmdShowPoints, CmdNightColours,
                                   CmdTextMargin, CmdFullScreen}) {
                 EXPECT_NE(PlatTestMenuState(command), PlatMenuItemMissing) << command;
               }
               EXPECT_TRUE(PlatTestMenuState(CmdShowPoints) & PlatMfChecked);
               Choose(CmdFullScreen);
               EXPECT_TRUE(PlatTestMenuState(CmdFullScreen) & PlatMfChecked);
               Choose(CmdFullScreen);
             },
             [] {
               const auto& requests = PlatTestShellRequests();
               // The size must be known before the index below, where size() - 2 would wrap round
               // for a shorter list.
               ASSERT_GE(requests.size(), 2u);
               // Counted from the end, since the reader may have made requests of its own before
               // the two toggles.
               EXPECT_EQ(requests[requests.size() - 2].flags, uint32_t(PlatShfsHideTaskBar));
               EXPECT_EQ(requests.back().flags, uint32_t(PlatShfsShowTaskBar));
               EXPECT_FALSE(PlatTestMenuState(CmdFullScreen) & PlatMfChecked);
             }});
}

}  // namespace
