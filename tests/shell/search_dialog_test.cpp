// The search dialog as a person uses it: taps on the keyboard picture, typing,
// OK and Cancel, and what it leaves in the stored pattern.

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "platform/testing.h"
#include "platform/window_system/headless.h"
#include "shell/reader_state.h"
#include "shell/shell_ids.h"
#include "tests/shell/reader_fixture.h"
#include "tests/shell/search_book.h"
#include "view/text_view.h"

namespace {

PlatWindow Dialog() { return PlatTestForeground(); }
bool DialogOpen() { return Dialog() != Reader.windows.main; }
PlatWindow Field() { return PlatGetDialogItem(Dialog(), PatternFieldId); }
std::u16string FieldText() { return PlatTestWindowText(Field()); }

uint32_t Caret() {
  uint32_t start = 0, end = 0;
  // The message fills both ends of the selection through the pointers. With nothing selected they
  // are equal, and the start is the caret.
  PlatSendMessage(Field(), PlatEmGetSel, PlatWParam(&start), PlatLParam(&end));
  return start;
}

// A tap at (x, y) of the keyboard picture, which stands at 7, 71 dialog units.
void TapPicture(int32_t x, int32_t y) {
  const uint32_t units = PlatGetDialogBaseUnits();
  // A dialog unit is a quarter of the base width across and an eighth of the base height down.
  // With base units of 8 by 16 the picture starts at 14, 142. The multiplication comes first so
  // that the division loses no more than a fraction of a pixel.
  PlatTestTap(x + 7 * int32_t(PlatLowWord(units)) / 4, y + 71 * int32_t(PlatHighWord(units)) / 8);
}

// The middle of key k's square.
void TapKey(int key) {
  // Keys are numbered from 1, right to left, nine to a row, each 17 wide and 25 high. Key 1 is row
  // 0, column 8, and key 10 starts the next row at the right. Key 24 is row 2, column 3, so its
  // middle is at 59, 62.
  const int row = (key - 1) / 9, column = 8 - (key - 1) % 9;
  TapPicture(column * 17 + 8, row * 25 + 12);
}

std::string StoredPattern() { return reinterpret_cast<const char*>(Reader.stored.searchString); }

// The clipboard holds `text` as Unicode text, as another program leaves it.
void HoldOnClipboard(const std::u16string& text) {
  ASSERT_TRUE(PlatOpenClipboard(nullptr));
  PlatEmptyClipboard();
  const size_t bytes = (text.size() + 1) * sizeof(char16_t);
  void* block = PlatClipboardAlloc(bytes);
  std::memcpy(block, text.c_str(), bytes);
  ASSERT_TRUE(PlatSetClipboardData(PlatCfUnicodeText, block));
  PlatCloseClipboard();
}

// Ctrl+A and Ctrl+V, as the platform delivers them to the focused field.
void SelectAll() { PlatTestType(u"\x01"); }
void Paste() { PlatTestType(u"\x16"); }

constexpr char16_t Alef = 0x05D0;

TEST(SearchDialog, KeyboardEdges) {
  struct Case {
    const char* where;
    int32_t x, y;
    std::u16string typed;
  } const cases[] = {
      {"left of the space bar", 33, 80, u""},
      {"the space bar's left edge", 34, 80, u" "},
      {"the space bar's right edge", 118, 80, u" "},
      {"right of the space bar", 119, 80, u""},
      {"key 1's right edge", 152, 10, {Alef}},
      {"the picture's last column", 153, 10, u""},
      {"the last row of row 2 (key 25, resh)", 50, 74, {char16_t(0x05E8)}},
      {"the first row of the bottom row", 50, 75, u" "},
      {"left of the picture", -1, 10, u""},
      {"below the picture", 50, 95, u""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.where);
    PlatTestReset();
    ResetReaderState();
    RunReader({[] { PlatTestCommand(CmdSearch); },
               [&] { TapPicture(c.x, c.y); },
               [&] { EXPECT_EQ(FieldText(), c.typed); },
               [] { PlatTestKey(PlatVkEscape); }});
  }
}

TEST(SearchDialog, TappedKeysGoInFrontOfTheCaretAndOkStoresThemInThatOrder) {
  RunReader({[] { PlatTestCommand(CmdSearch); },
             [] { TapKey(1); },
             [] { TapKey(2); },
             [] { TapKey(3); },
             [] {
               // A tapped letter goes in at the caret and the caret stays in front of it, so the
               // last one tapped comes first in the field. The stored pattern keeps the field's
               // order, with alef as "a": keys 1, 2, 3 give "cba".
               EXPECT_EQ(FieldText(), (std::u16string{Alef + 2, Alef + 1, Alef}));
               EXPECT_EQ(Caret(), 0u);
             },
             [] { PlatTestKey(PlatVkReturn); },
             [] { EXPECT_EQ(StoredPattern(), "cba"); },
             [] { PlatTestKey(PlatVkEscape); }});
}

TEST(SearchDialog, KeysTypeAtTheReadingFontsCodeBase) {
  struct Case {
    uint32_t base;
    char16_t key1;
  } const cases[] = {{1488, Alef}, {224, 224}, {97, u'a'}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.base);
    PlatTestReset();
    ResetReaderState();
    StoreNumber(u"FontAsciiBase", c.base);
    RunReader({[] { PlatTestCommand(CmdSearch); },
               [] { TapKey(1); },
               [] { TapKey(27); },
               [&] { EXPECT_EQ(FieldText(), (std::u16string{char16_t(c.key1 + 26), c.key1})); },
               [] { PlatTestKey(PlatVkReturn); },
               [] { EXPECT_EQ(StoredPattern(), "{a"); },
               [] { PlatTestKey(PlatVkEscape); }});
  }
}

TEST(SearchDialog, TheFieldTakesAtMost33CharactersAndARefusedOneLeavesTheCaret) {
  Steps steps = {[] { PlatTestCommand(CmdSearch); }};
  for (int i = 0; i < 33; ++i) steps.push_back([] { TapKey(1); });
  steps.push_back([] { PlatTestKey(PlatVkHome); });  // the caret to the right end
  // Key 2 gives another letter than the 33 already there, so one that was added or put in place of
  // another would show in the text.
  steps.push_back([] { TapKey(2); });
  steps.push_back([] {
    EXPECT_EQ(FieldText(), std::u16string(33, Alef));
    EXPECT_EQ(Caret(), 33u);
  });
  steps.push_back([] { PlatTestKey(PlatVkEscape); });
  RunReader(steps);
}

// The title names the dialog on a desktop, and keeps the reader's name on the
// device, where it stands in the place of the main window's.
TEST(SearchDialog, OnADesktopItsTitleIsSearch) {
  struct Case {
    bool desktop;
    std::u16string title;
  } cases[] = {{true, u"Search"}, {false, u"Tamrivel (Oskendal)"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.desktop ? "desktop" : "device");
    InstallSearchBook();
    PlatHeadlessSetDesktop(c.desktop);
    RunReader({[] { PlatTestCommand(CmdSearch); },
               [&] {
                 ASSERT_TRUE(DialogOpen());
                 char16_t title[64] = {};
                 PlatGetWindowText(PlatTestForeground(), title, 64);
                 EXPECT_EQ(std::u16string(title), c.title);
                 PlatTestKey(PlatVkEscape);
               }});
  }
  PlatHeadlessSetDesktop(false);
}

// On a desktop the option boxes and Find All show below the keyboard at every
// window size, also where the grown dialog stands out of a small window; the
// device's dialog keeps its size and shows none of them.
TEST(SearchDialog, OnADesktopTheOptionControlsShowAtEveryWindowSize) {
  struct Case {
    const char* what;
    bool desktop;
    int32_t width, height;
  } cases[] = {
      {"a desktop window of the device's size, narrower than the grown dialog", true, 240, 294},
      {"a desktop window larger than the grown dialog", true, 480, 640},
      {"the device", false, 240, 294},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    PlatTestReset();
    InstallSearchBook();
    PlatHeadlessSetDesktop(c.desktop);
    PlatHeadlessRequireWindowSize(c.width, c.height);
    RunReader({[] { PlatTestCommand(CmdSearch); },
               [&] {
                 ASSERT_TRUE(DialogOpen());
                 for (int id : {FinalLettersBoxId, SpellingBoxId, FindAllButtonId}) {
                   EXPECT_EQ(PlatIsWindowVisible(PlatGetDialogItem(Dialog(), id)), c.desktop) << "control " << id;
                 }
                 const PlatRect shown = PlatTestWindowRect(Dialog());
                 if (c.desktop) {
                   EXPECT_GE(shown.right - shown.left, 300);
                 }
                 PlatTestKey(PlatVkEscape);
               }});
  }
  PlatHeadlessSetDesktop(false);
}

TEST(SearchDialog, AnEmptyFieldStoresAnEmptyPatternAndClosesWithoutASearch) {
  InstallSearchBook();
  RunReader({[] { SetPattern("xx"); },
             [] { PlatTestCommand(CmdSearch); },
             [] { EXPECT_EQ(FieldText(), (std::u16string{0x05E7, 0x05E7})); },
             [] { PlatTestKey(PlatVkBack); },
             [] { PlatTestKey(PlatVkBack); },
             [] { PlatTestKey(PlatVkReturn); },
             [] {
               EXPECT_FALSE(DialogOpen());
               EXPECT_EQ(StoredPattern(), "");
               EXPECT_EQ(Reader.stored.lesson, 1);
             }});
  EXPECT_TRUE(PlatTestMessageBoxes().empty());
}

TEST(SearchDialog, SpacesOnlyStoreOneSpaceAndSearchForIt) {
  InstallSearchBook();
  RunReader({[] { PlatTestCommand(CmdSearch); },
             [] { PlatTestType(u"   "); },
             [] { PlatTestKey(PlatVkReturn); },
             [] {
               EXPECT_FALSE(DialogOpen());
               EXPECT_EQ(StoredPattern(), " ");
               // The one space of the book: lesson 1, record 3, "u u".
               EXPECT_EQ(Reader.panes.upper->HighlightStart, WordOffset(1, 3) + 1);
             }});
}

TEST(SearchDialog, AHitClosesTheDialogAndShowsTheHitInTheMainWindow) {
  InstallSearchBook();
  RunReader({[] { PlatTestCommand(CmdSearch); },
             [] { TapKey(24); },  // qof
             [] { TapKey(24); },
             [] { PlatTestKey(PlatVkReturn); },
             [] {
               EXPECT_FALSE(DialogOpen());
               EXPECT_EQ(Reader.stored.lesson, 7);
               EXPECT_EQ(Reader.panes.upper->HighlightStart, WordOffset(7, 8));
             }});
  EXPECT_TRUE(PlatTestMessageBoxes().empty());
}

TEST(SearchDialog, NotFoundIsShownOverTheDialogWhichStaysWithItsTextSelected) {
  InstallSearchBook();
  PlatWindow dialog = nullptr;
  RunReader({[] { PlatTestCommand(CmdSearch); },
             [] { PlatTestType(u"ttt"); },
             [&] {
               dialog = Dialog();
               PlatTestKey(PlatVkReturn);
             },
             [] {
               EXPECT_TRUE(DialogOpen());
               uint32_t start = 9, end = 0;
               PlatSendMessage(Field(), PlatEmGetSel, PlatWParam(&start), PlatLParam(&end));
               EXPECT_EQ(start, 0u);
               EXPECT_EQ(end, 3u);
               EXPECT_EQ(Reader.stored.lesson, 1);
             },
             // Typing now replaces the pattern.
             [] { PlatTestType(u"x"); },
             [] { EXPECT_EQ(FieldText(), u"\u05E1"); },
             [] { PlatTestKey(PlatVkEscape); }});
  ASSERT_EQ(PlatTestMessageBoxes().size(), 1u);
  EXPECT_EQ(PlatTestMessageBoxes()[0].text, u"Not Found!");
  EXPECT_EQ(PlatTestMessageBoxes()[0].owner, dialog);
  // The pattern stored at OK stays after Cancel.
  EXPECT_EQ(StoredPattern(), "aaa");  // "t" is alef on the Israeli layout
}

TEST(SearchDialog, CancelKeepsTheStoredPattern) {
  RunReader({[] { SetPattern("xx"); },
             [] { PlatTestCommand(CmdSearch); },
             [] { TapKey(1); },
             [] { PlatTestKey(PlatVkEscape); },
             [] {
               EXPECT_FALSE(DialogOpen());
               EXPECT_EQ(StoredPattern(), "xx");
             }});
}

TEST(SearchDialog, TheInputPanelIsOfferedWhileOpenAndPutAwayAfter) {
  for (bool allowed : {true, false}) {
    SCOPED_TRACE(allowed);
    PlatTestReset();
    ResetReaderState();
    StoreSharedNumber(u"AllowSipInHebrewSearch", allowed);
    size_t opened = 0;
    RunReader({[&] {
                 opened = PlatTestShellRequests().size();
                 PlatTestCommand(CmdSearch);
               },
               [] { PlatTestKey(PlatVkEscape); }});
    std::vector<ShellRequest> seen(PlatTestShellRequests().begin() + long(opened),
                                   PlatTestShellRequests().end());
    auto at = [&](ShellRequest::Kind kind, uint32_t flags) {
      for (size_t i = 0; i < seen.size(); ++i) {
        if (seen[i].kind == kind && seen[i].flags == flags) return int(i);
      }
      return -1;
    };
    const int offered = at(ShellRequest::FullScreen, PlatShfsShowSipButton);
    const int down = at(ShellRequest::SipPreference, PlatSipForceDown);
    const int off = at(ShellRequest::SipShow, PlatSipfOff);
    const int hidden = at(ShellRequest::FullScreen, PlatShfsHideSipButton);
    EXPECT_EQ(offered >= 0, allowed);
    ASSERT_GE(down, 0);
    EXPECT_LT(offered, down);
    EXPECT_LT(down, off);
    EXPECT_LT(off, hidden);
    EXPECT_EQ(seen[size_t(down)].window, Reader.windows.main);
  }
}

// With the reverse option on, the field shows the pattern reversed, as the
// panes show their text; OK turns it back, so opening and closing the dialog
// leaves the pattern as it was, and a pattern tapped in reading order finds the
// same hit either way.
TEST(SearchDialog, ReverseOptionNeitherFlipsThePatternNorChangesWhatIsFound) {
  // Under code base 224 Reverse acts; under the Unicode base it cannot.
  for (uint32_t codeBase : {1488u, 224u})
  for (bool reverse : {false, true}) {
    SCOPED_TRACE(testing::Message() << "code base " << codeBase << ", reverse " << reverse);
    PlatTestReset();
    ResetReaderState();
    InstallSearchBook();
    StoreNumber(u"FontAsciiBase", codeBase);
    StoreNumber(u"Flags", reverse ? DefaultFlags | FlagReverse : DefaultFlags);
    RunReader({[] { SetPattern("tcd"); },
               [] { PlatTestCommand(CmdSearch); },
               [] { PlatTestKey(PlatVkReturn); },  // not found: the dialog stays
               [] { EXPECT_EQ(StoredPattern(), "tcd"); },
               [] { PlatTestKey(PlatVkEscape); },
               [] { PlatTestCommand(CmdSearch); },
               [] { PlatTestKey(PlatVkReturn); },
               [] { EXPECT_EQ(StoredPattern(), "tcd"); },
               [] { PlatTestKey(PlatVkEscape); },
               [] { SetPattern(""); },
               [] { PlatTestCommand(CmdSearch); },
               [] { TapKey(24); },  // qof, tsadi, final tsadi
               [] { TapKey(22); },
               [] { TapKey(23); },
               [] { PlatTestKey(PlatVkReturn); },
               [] {
                 EXPECT_FALSE(DialogOpen());
                 EXPECT_EQ(StoredPattern(), "vwx");
                 EXPECT_EQ(Reader.stored.lesson, 9);
                 EXPECT_EQ(Reader.panes.upper->HighlightStart, WordOffset(9, 12));
               }});
  }
}

// Typed in reading order on a Hebrew layout, typed on a Latin layout, tapped,
// or pasted in reading order: the same pattern and the same hit.
TEST(SearchDialog, TypedAndTappedLettersBuildTheSamePattern) {
  const std::function<void()> entries[] = {
      [] { PlatTestType(u"\u05E7\u05E6\u05E5"); },
      [] { PlatTestType(u"em."); },
      [] {
        TapKey(24);
        TapKey(22);
        TapKey(23);
      },
      [] {
        HoldOnClipboard(u"\u05E7\u05E6\u05E5");
        Paste();
      },
  };
  for (const auto& enter : entries) {
    PlatTestReset();
    ResetReaderState();
    InstallSearchBook();
    RunReader({[] { PlatTestCommand(CmdSearch); },
               enter,
               [] { PlatTestKey(PlatVkReturn); },
               [] {
                 EXPECT_FALSE(DialogOpen());
                 EXPECT_EQ(StoredPattern(), "vwx");
                 EXPECT_EQ(Reader.panes.upper->HighlightStart, WordOffset(9, 12));
               }});
  }
}

TEST(SearchDialog, LatinTypesHebrewOffTakesLatinLettersAsTyped) {
  StoreNumber(u"LatinTypesHebrew", 0);
  RunReader({[] { PlatTestCommand(CmdSearch); },
             [] { PlatTestType(u"em"); },
             [] { EXPECT_EQ(FieldText(), u"me"); },
             [] { PlatTestKey(PlatVkEscape); }});
}

TEST(SearchDialog, EditingKeysActOnWhatTheUserSees) {
  constexpr char16_t Qof = 0x05E7, Tsadi = 0x05E6, FinalTsadi = 0x05E5;
  struct Case {
    const char* story;
    bool reverse;
    std::vector<unsigned> keys;  // after typing qof, tsadi, final tsadi
    std::u16string field;
    uint32_t caret;
    uint32_t codeBase = 1488;
  } const cases[] = {
      {"Backspace takes the letter typed last", false, {PlatVkBack}, {Tsadi, Qof}, 0},
      {"Home goes to the right end, where reading starts; Delete takes the first letter",
       false, {PlatVkHome, PlatVkDelete}, {FinalTsadi, Tsadi}, 2},
      {"the arrows move across the letters as drawn", false, {PlatVkLeft, PlatVkRight, PlatVkRight},
       {FinalTsadi, Tsadi, Qof}, 2},
      {"reversed (base 224), the field runs left to right and Backspace takes the letter before the caret",
       true, {PlatVkBack}, {char16_t(224 + 23), char16_t(224 + 22)}, 2, 224},
      {"Reverse stored with a Unicode font, where it cannot act: the field reads right to left",
       true, {PlatVkBack}, {Tsadi, Qof}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.story);
    PlatTestReset();
    ResetReaderState();
    StoreNumber(u"FontAsciiBase", c.codeBase);
    StoreNumber(u"Flags", c.reverse ? DefaultFlags | FlagReverse : DefaultFlags);
    Steps steps = {[] { PlatTestCommand(CmdSearch); },
                   [] { PlatTestType(u"\u05E7\u05E6\u05E5"); }};
    for (unsigned key : c.keys) steps.push_back([key] { PlatTestKey(key); });
    steps.push_back([&] {
      EXPECT_EQ(FieldText(), c.field);
      EXPECT_EQ(Caret(), c.caret);
    });
    steps.push_back([] { PlatTestKey(PlatVkEscape); });
    RunReader(steps);
  }
}

// The field opens with the last pattern selected; Ctrl+A selects it again and
// Ctrl+V types the clipboard's text as if letter by letter, leaving out what a
// pattern cannot hold.
TEST(SearchDialog, SelectionOnOpeningSelectAllAndPaste) {
  constexpr char16_t Qof = 0x05E7, Tsadi = 0x05E6, FinalTsadi = 0x05E5, Alef = 0x05D0;
  const std::u16string found = {FinalTsadi, Tsadi, Qof};  // "vwx", in lesson 9
  struct Case {
    const char* story;
    const char* pattern;  // stored before the dialog opens
    std::u16string clipboard;
    std::function<void()> act;
    std::u16string field;
  } const cases[] = {
      {"a letter typed at once replaces the last pattern", "xx", u"", [] { PlatTestType(u"e"); }, {Qof}},
      {"Ctrl+A after a caret move selects the whole text again", "xx", u"",
       [] {
         PlatTestKey(PlatVkHome);
         SelectAll();
         PlatTestType(u"t");
       },
       {Alef}},
      {"a paste replaces the selected pattern and reads as typed", "xx", u"\u05E7\u05E6\u05E5", Paste, found},
      {"pasted points, another script and the line end are left out", "",
       u"\u05E7\u05B8\u05E6\u05BC\u00E9\u05E5\r\n", Paste, found},
      {"pasted Latin letters type the Israeli layout's letters", "", u"em.", Paste, found},
      {"a pasted letter with its dagesh in one character (a presentation form) is its letter", "",
       u"\uFB47\uFB46\u05E5", Paste, found},
      {"a paste stops at the field's 33 characters", "", std::u16string(40, Alef), Paste,
       std::u16string(33, Alef)},
      {"a paste after the caret's letters goes in front of them", "", u"\u05E6\u05E5",
       [] {
         PlatTestType(u"e");
         Paste();
       },
       found},
      {"a vowel point typed on a Hebrew layout is left out", "", u"",
       [] { PlatTestType(u"\u05E7\u05B8"); }, {Qof}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.story);
    PlatTestReset();
    ResetReaderState();
    RunReader({[&] {
                 SetPattern(c.pattern);
                 if (!c.clipboard.empty()) HoldOnClipboard(c.clipboard);
                 PlatTestCommand(CmdSearch);
               },
               c.act,
               [&] { EXPECT_EQ(FieldText(), c.field); },
               [] { PlatTestKey(PlatVkEscape); }});
  }
}

}  // namespace
