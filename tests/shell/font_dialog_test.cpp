// The font dialog over a bare window with this machine's fonts, the Font
// command on both panes, and the first run's dialog.

#include "shell/font_dialog.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "platform/raster/font_list.h"
#include "platform/testing.h"
#include "platform/window_system/headless.h"
#include "settings/registry_settings.h"
#include "shell/reader_state.h"
#include "shell/shell_ids.h"
#include "tests/shell/reader_fixture.h"
#include "view/text_view.h"

namespace {

// Exercises the font dialog at three levels: its layout and face list functions called directly,
// the dialog over a plain owner window, and the dialog opened by a running reader. RunOn queues
// the steps first and then enters the dialog, which returns only when a queued click closes it;
// the caller's FontSpec then shows what was kept or changed. The dialog works on one global
// record, FontDialogState, which some tests read or reset, so two dialogs cannot be tested side by
// side. Expected faces such as David CLM and DejaVu Serif must be installed on the machine.
PlatResult Plain(PlatWindow w, unsigned m, PlatWParam wp, PlatLParam lp) { return PlatDefWindowProc(w, m, wp, lp); }

PlatWindow BareWindow() {
  // The window's class has no behaviour of its own, so what the tests see comes from the dialog
  // and not from its owner. The class has to be registered before a window can be created from it.
  PlatWindowClass c{0, Plain, nullptr, 0, nullptr, u"Owner"};
  PlatRegisterClass(&c);
  return PlatCreateWindow(0, u"Owner", u"Owner", PlatWsVisible, PlatUseDefault, PlatUseDefault,
                          PlatUseDefault, PlatUseDefault, nullptr, 0, nullptr, nullptr);
}

FontSpec Choice(const char16_t* face, int32_t size, int32_t codeBase) {
  FontSpec choice{};
  // copy() writes no terminator; the zeroed record supplies it, and the limit of 31 keeps a long
  // name from running on.
  std::u16string(face).copy(choice.FaceName, 31);
  choice.Size = size;
  choice.CodeBase = codeBase;
  return choice;
}

std::u16string Entry(PlatWindow dialog, int list, PlatResult row) {
  char16_t text[64] = {};
  // A list without a selection reports a negative row, which becomes "(none)" here so that the
  // tests can compare it like any other text.
  if (row < 0) return u"(none)";
  // The message carries the buffer's address but no length, so an entry has to fit the 64
  // characters, terminator included.
  PlatSendDialogItemMessage(dialog, list, PlatLbGetText, PlatWParam(row), reinterpret_cast<PlatLParam>(text));
  return text;
}
std::u16string Selected(PlatWindow dialog, int list) {
  return Entry(dialog, list, PlatSendDialogItemMessage(dialog, list, PlatLbGetCurSel, 0, 0));
}
int Count(PlatWindow dialog, int list) { return int(PlatSendDialogItemMessage(dialog, list, PlatLbGetCount, 0, 0)); }
// Index of the entry that reads exactly `text`, or -1.
int IndexOf(PlatWindow dialog, int list, const std::u16string& text) {
  for (int i = 0; i < Count(dialog, list); ++i) {
    if (Entry(dialog, list, i) == text) return i;
  }
  return -1;
}
bool Checked(PlatWindow dialog, int id) { return PlatIsDialogButtonChecked(dialog, id) == PlatBstChecked; }
std::u16string Preview(PlatWindow dialog) {
  char16_t text[64] = {};
  PlatGetDialogItemText(dialog, PreviewId, text, 64);
  return text;
}
std::u16string Letters(char16_t first) {
  std::u16string out;
  // Counts down to 0 inclusive, which gives 27 characters with the highest first: for 224 the
  // string starts at 224 + 26 = 250 and ends at 224.
  for (int i = 26; i >= 0; --i) out += char16_t(first + i);
  return out;
}

// Opens the dialog on `choice` over a bare window, runs `inside` on it, then
// closes it with button `close`; the dialog's result.
int RunOn(FontSpec* choice, const std::function<void(PlatWindow)>& inside, int close) {
  PlatWindow owner = BareWindow();
  // Both steps are queued before the dialog opens, because RunFontDialog does not return until it
  // is closed. The closing click is a step of its own, so an ASSERT that leaves `inside` early
  // still lets the dialog end. Capturing by reference is sound as the steps run before this
  // function returns.
  PlatTestScript([&] { inside(PlatTestForeground()); });
  PlatTestScript([close] { PlatTestClick(close); });
  return RunFontDialog(owner, choice);
}

// What the dialog should show for one starting font. Both button flags may be false, for a code
// base that neither button stands for, and "(none)" stands for a list with nothing selected.
struct OpeningCase {
  const char* why;
  FontSpec choice;
  std::u16string firstSize, selectedSize, selectedFace;
  bool checked224, checked1488;
};

TEST(FontDialog, OpeningShowsWhatTheFontHolds) {
  const OpeningCase cases[] = {
      {"a size below 10 comes first and is selected", Choice(u"David CLM", 8, 1488), u"8", u"8", u"David CLM", false, true},
      {"size 5 selects its own entry, not 52", Choice(u"David CLM", 5, 1488), u"5", u"5", u"David CLM", false, true},
      {"size 13 is not listed: nothing selected", Choice(u"David CLM", 13, 1488), u"10", u"(none)", u"David CLM", false, true},
      {"a face is found by its beginning, whatever the case", Choice(u"david", 18, 224), u"10", u"18", u"David CLM", true, false},
      {"code base 97 has no button", Choice(u"David CLM", 72, 97), u"10", u"72", u"David CLM", false, false},
      {"a face that no family begins with selects none", Choice(u"Nowhere", 0, 1488), u"10", u"(none)", u"(none)", false, true},
  };
  for (const OpeningCase& c : cases) {
    // The dialog writes into the font it is given, so it gets a copy and the case keeps the
    // original for the comparison afterwards.
    FontSpec choice = c.choice;
    RunOn(&choice, [&](PlatWindow dialog) {
      EXPECT_EQ(PlatTestWindowText(dialog), u"Choose Font") << c.why;
      EXPECT_TRUE(Entry(dialog, SizeListId, 0) == c.firstSize) << c.why;
      // The list has 14 sizes of its own beginning with 10. Sizes 5 and 8 are added in front and
      // make it 15; 13 and 0 are not added, so they leave 14 entries and no selection.
      EXPECT_EQ(Count(dialog, SizeListId), c.firstSize == u"10" ? 14 : 15) << c.why;
      EXPECT_TRUE(Selected(dialog, SizeListId) == c.selectedSize) << c.why;
      EXPECT_TRUE(Selected(dialog, FaceListId) == c.selectedFace) << c.why;
      EXPECT_EQ(Checked(dialog, CodeBase224Id), c.checked224) << c.why;
      EXPECT_EQ(Checked(dialog, CodeBase1488Id), c.checked1488) << c.why;
      EXPECT_EQ(PlatGetFocus(), PlatGetDialogItem(dialog, FaceListId)) << c.why;
    }, PlatIdOk);
    // OK without touching anything keeps what was not listed.
    EXPECT_EQ(choice.Size, c.choice.Size) << c.why;
    // Code base 97 checks neither button, so there is no new value to take and 97 has to come back
    // unchanged.
    EXPECT_EQ(choice.CodeBase, c.choice.CodeBase) << c.why;
  }
}

TEST(FontDialog, TheFaceListHoldsEveryFamilySortedWithoutDuplicates) {
  FontSpec choice = Choice(u"David CLM", 18, 1488);
  RunOn(&choice, [](PlatWindow dialog) {
    ASSERT_GT(Count(dialog, FaceListId), 1);
    for (int i = 1; i < Count(dialog, FaceListId); ++i) {
      // A strict comparison of neighbours proves both claims at once: a wrong order and an equal
      // pair each fail it. The order is by character code, so capitals come before small letters.
      EXPECT_LT(Entry(dialog, FaceListId, i - 1), Entry(dialog, FaceListId, i));
    }
    EXPECT_GE(IndexOf(dialog, FaceListId, u"David CLM"), 0);
  }, PlatIdCancel);
}

TEST(FontDialog, AHebrewFaceSwitches224ToTheUnicodeButtonAndItsLetters) {
  FontSpec choice = Choice(u"DejaVu Serif", 12, 224);
  RunOn(&choice, [](PlatWindow dialog) {
    EXPECT_EQ(Preview(dialog), Letters(224));  // 250 down to 224
    // This pick alone must move the buttons and the preview: the face supports Hebrew, so the code
    // base goes from 224 to 1488, which is 0x05D0, the first letter of the Unicode range.
    PlatTestPick(FaceListId, IndexOf(dialog, FaceListId, u"David CLM"));
    EXPECT_FALSE(Checked(dialog, CodeBase224Id));
    EXPECT_TRUE(Checked(dialog, CodeBase1488Id));
    EXPECT_EQ(Preview(dialog), Letters(0x05D0));  // U+05EA down to U+05D0
    // The preview shows the chosen face and size.
    auto* font = reinterpret_cast<PlatFont>(PlatSendDialogItemMessage(dialog, PreviewId, PlatWmGetFont, 0, 0));
    EXPECT_NE(font, nullptr);
  }, PlatIdOk);
  EXPECT_EQ(std::u16string(choice.FaceName), u"David CLM");
  EXPECT_EQ(choice.CodeBase, 1488);
}

TEST(FontDialog, Clicking224ShowsItsLettersAndOkTakesFaceSizeAndCodeBase) {
  FontSpec choice = Choice(u"David CLM", 12, 1488);
  RunOn(&choice, [](PlatWindow dialog) {
    // Lists are picked by the entry's text and not by a fixed row, since the rows depend on the
    // installed fonts and on whether a small size was added in front.
    PlatTestPick(SizeListId, IndexOf(dialog, SizeListId, u"20"));
    PlatTestPick(FaceListId, IndexOf(dialog, FaceListId, u"DejaVu Serif"));
    // The button last: touching a list while a Hebrew face is chosen goes back to "5D0".
    PlatTestClick(CodeBase224Id);
    EXPECT_EQ(Preview(dialog), Letters(224));
  }, PlatIdOk);
  EXPECT_EQ(std::u16string(choice.FaceName), u"DejaVu Serif");
  EXPECT_EQ(choice.Size, 20);
  EXPECT_EQ(choice.CodeBase, 224);
}

TEST(FontDialog, CancelAfterAListWasTouchedDeletesThePreviewFont) {
  // Regression: Cancel cleared the dialog's state before its destruction, which
  // then found no preview font to delete (the sanitizer's leak check sees it).
  FontSpec choice = Choice(u"DejaVu Sans", 14, 1488);
  RunOn(&choice, [](PlatWindow) {
    PlatTestPick(SizeListId, 2);
    // Touching the size list has to create the font first; otherwise the null check after the
    // dialog closes would prove nothing.
    EXPECT_NE(FontDialogState.PreviewFont, nullptr);
  }, PlatIdCancel);
  EXPECT_EQ(FontDialogState.PreviewFont, nullptr);
}

TEST(FontDialog, CancelKeepsEverythingButACodeBaseOfZero) {
  FontSpec choice = Choice(u"DejaVu Sans", 14, 0);
  EXPECT_EQ(RunOn(&choice, [](PlatWindow dialog) {
    EXPECT_TRUE(Checked(dialog, CodeBase1488Id));  // 0 opened as 1488
    PlatTestClick(CodeBase224Id);
    PlatTestPick(SizeListId, 3);
    PlatTestPick(FaceListId, 0);
  }, PlatIdCancel), PlatIdCancel);
  EXPECT_EQ(std::u16string(choice.FaceName), u"DejaVu Sans");
  EXPECT_EQ(choice.Size, 14);
  // The 1488 comes from opening on a code base of 0 and stays even on Cancel. The click on the 224
  // button is dropped along with the picks of size and face, or this would be 224.
  EXPECT_EQ(choice.CodeBase, 1488);
}

TEST(FontDialog, TheLayoutOfA240By268Dialog) {
  FontSpec choice = Choice(u"David CLM", 12, 1488);
  RunOn(&choice, [](PlatWindow dialog) {
    LayOutFontDialog(dialog, 240, 268);
    struct Place {
      int id;
      PlatRect rect;
    };
    // The right column runs from 157 to 233, leaving 7 to the face list's edge at 150 and 7 to the
    // dialog's edge at 240. Both lists end at 169, where the preview begins, and the preview stops
    // 14 short of the bottom: 268 - 14 = 254.
    const Place places[] = {
        {FaceListId, {7, 7, 150, 169}},     {SizeListId, {157, 59, 233, 169}},
        {PreviewId, {7, 169, 233, 254}},    {CodeBase224Id, {157, 24, 233, 34}},
        {CodeBase1488Id, {157, 41, 233, 51}},
    };
    for (const Place& p : places) {
      PlatRect r = PlatTestWindowRect(PlatGetDialogItem(dialog, p.id));
      EXPECT_EQ(r.left, p.rect.left) << p.id;
      EXPECT_EQ(r.top, p.rect.top) << p.id;
      EXPECT_EQ(r.right, p.rect.right) << p.id;
      EXPECT_EQ(r.bottom, p.rect.bottom) << p.id;
    }
  }, PlatIdCancel);
}

TEST(FontDialog, NodesComeInBlocksOf25AndAFailedBlockKeepsTheFacesFoundSoFar) {
  long before = PlatTestLiveAllocations();
  FontDialogStateRecord& state = FontDialogState;
  // The nodes are added straight to the global record, so it is emptied first; a list left in it
  // would upset the counts and the check of the first node.
  state = FontDialogStateRecord{};
  PlatFontRequest family{};
  PlatTextMetrics metrics{};
  metrics.charSet = PlatHebrewCharSet;
  // Allocations are numbered from 0, so the first block succeeds and the second fails. It is
  // needed for the 26th face, which is why the loop offers 30 but must stop after 25.
  PlatTestFailAllocation(1);  // the second block cannot be had
  int taken = 0;
  for (int i = 0; i < 30; ++i) {
    std::u16string name = u"Face " + std::u16string(1, char16_t(u'A' + i));
    // No terminator is copied here either. The record was zeroed and the names are all six
    // characters long, so each one fully overwrites the one before.
    name.copy(family.faceName, 31);
    if (!AddFaceNode(&family, &metrics, &state)) break;
    ++taken;
  }
  EXPECT_EQ(taken, FaceNodesPerBlock);
  int listed = 0;
  for (const FaceNode* node = state.Head; node; node = node->Next, ++listed) {
    // `listed` goes up only after the body, so here it is the node's position from 0. Just the
    // first of the 25 nodes may carry the mark, as they all come from one block.
    EXPECT_EQ(node->FirstOfBlock, listed == 0 ? 1 : 0);
    EXPECT_EQ(node->CharSet, PlatHebrewCharSet);
  }
  EXPECT_EQ(listed, FaceNodesPerBlock);
  // "Face A" is the first, so the 25th is "Face Y": the tail must still be the last node that was
  // added, not the one that failed.
  EXPECT_EQ(std::u16string(state.Tail->FaceName), u"Face Y");
  FreeFaceList();
  // The block has to be given back although the list was cut short by a failure; a count above
  // `before` means it was not.
  EXPECT_EQ(PlatTestLiveAllocations(), before);
  EXPECT_EQ(FontDialogState.Head, nullptr);
}

TEST(FontDialog, TheFontCommandGivesBothPanesTheChoiceOnOkOnly) {
  WriteSettingString(u"FontName", u"DejaVu Sans");
  WriteSettingDword(u"FontSize", 14);
  RunReader({
      [] { PlatTestCommand(CmdFont); },
      [] {
        PlatWindow dialog = PlatTestForeground();
        PlatTestPick(SizeListId, IndexOf(dialog, SizeListId, u"22"));
        PlatTestClick(PlatIdCancel);
      },
      [] {
        EXPECT_EQ(Reader.stored.readingFont.Size, 14);
        EXPECT_EQ(Reader.panes.upper->Font.Size, 14);
        PlatTestCommand(CmdFont);
      },
      [] {
        PlatWindow dialog = PlatTestForeground();
        PlatTestPick(FaceListId, IndexOf(dialog, FaceListId, u"David CLM"));
        PlatTestPick(SizeListId, IndexOf(dialog, SizeListId, u"22"));
        PlatTestClick(PlatIdOk);
      },
      [] {
        for (const TextView* view : {Reader.panes.upper, Reader.panes.lower}) {
          EXPECT_EQ(std::u16string(view->Font.FaceName), u"David CLM");
          EXPECT_EQ(view->Font.Size, 22);
        }
      },
  });
  char16_t* face = ReadSettingString(u"FontName");
  ASSERT_NE(face, nullptr);
  EXPECT_EQ(std::u16string(face), u"David CLM");
  PlatFree(face);
}

TEST(FontDialog, TheFirstRunOffersTheFaceThePanesAreDrawnInAndStoresItHoweverItIsClosed) {
  char16_t drawnIn[32] = {};
  if (!PlatDefaultHebrewFamily(drawnIn, 32)) GTEST_SKIP() << "no Hebrew font installed";
  RunReader({
      [&] {
        PlatWindow dialog = PlatTestForeground();
        EXPECT_EQ(PlatTestWindowText(dialog), u"Choose Font");
        EXPECT_TRUE(PlatIsWindowVisible(Reader.windows.main));
        EXPECT_EQ(Selected(dialog, FaceListId), std::u16string(drawnIn));
        PlatTestClick(PlatIdCancel);  // Escape, or the close button
      },
      [&] {
        EXPECT_EQ(PlatTestForeground(), Reader.windows.main);
        EXPECT_EQ(std::u16string(Reader.stored.readingFont.FaceName), std::u16string(drawnIn));
        EXPECT_EQ(Reader.stored.readingFont.Size, 0);
        EXPECT_EQ(Reader.stored.readingFont.CodeBase, 1488);
        EXPECT_EQ(Reader.panes.upper->Font.CodeBase, 1488);
        EXPECT_EQ(Reader.panes.lower->Font.CodeBase, 1488);
      },
  }, true, /*keepFontDialog=*/true);
  char16_t* face = ReadSettingString(u"FontName");
  ASSERT_NE(face, nullptr);
  EXPECT_EQ(std::u16string(face), std::u16string(drawnIn));
  PlatFree(face);
  // The face is stored: no dialog on the next start.
  RunReader({[] { EXPECT_EQ(PlatTestForeground(), Reader.windows.main); }}, true, true);
}

// On a desktop OK on the first run's dialog keeps what the panes showed: the
// size shown for "none stored" stays none.
TEST(FontDialog, OkOnTheDesktopsFirstRunKeepsTheDefaultSize) {
  char16_t drawnIn[32] = {};
  if (!PlatDefaultHebrewFamily(drawnIn, 32)) GTEST_SKIP() << "no Hebrew font installed";
  PlatHeadlessSetDesktop(true);
  RunReader({
      [] {
        PlatWindow dialog = PlatTestForeground();
        EXPECT_EQ(Selected(dialog, SizeListId), u"16");
        PlatTestClick(PlatIdOk);
      },
      [&] {
        EXPECT_EQ(std::u16string(Reader.stored.readingFont.FaceName), std::u16string(drawnIn));
        EXPECT_EQ(Reader.stored.readingFont.Size, 0);
      },
  }, true, /*keepFontDialog=*/true);
}

// On a desktop the face list offers the faces that hold the Hebrew letters;
// the others are listed when asked for, and choosing one of them, or 8-bit
// places with a Unicode face, asks before OK applies it.
struct DesktopChoiceCase {
  const char* why;
  const char16_t* face;
  bool offeredAtFirst;
  bool click224;
  bool warns;
};

TEST(FontDialog, OnADesktopOnlyWhatCanShowTheBookAppliesWithoutAWarning) {
  const DesktopChoiceCase cases[] = {
      {"a Hebrew face with Unicode places applies silently", u"David CLM", true, false, false},
      {"a Latin-only face is offered only when asked for, and warns", u"C059", false, false, true},
      {"a symbol face is offered only when asked for, and warns", u"Standard Symbols PS", false, false, true},
      {"8-bit places with a Unicode Hebrew face warn", u"David CLM", true, true, true},
  };
  PlatHeadlessSetDesktop(true);
  PlatHeadlessHoldMessageBoxes(true);
  for (const DesktopChoiceCase& c : cases) {
    SCOPED_TRACE(c.why);
    if (!RasterFamilyInstalled(c.face)) continue;
    const size_t boxesBefore = PlatTestMessageBoxes().size();
    FontSpec choice = Choice(u"Miriam CLM", 16, 1488);
    PlatWindow owner = BareWindow();
    PlatWindow dialog = nullptr;
    PlatTestScript([&] {
      dialog = PlatTestForeground();
      EXPECT_EQ(IndexOf(dialog, FaceListId, c.face) >= 0, c.offeredAtFirst);
      if (!c.offeredAtFirst) PlatTestClick(AllFacesId);
      const int row = IndexOf(dialog, FaceListId, c.face);
      ASSERT_GE(row, 0);
      PlatTestPick(FaceListId, row);
      if (c.click224) PlatTestClick(CodeBase224Id);
      PlatTestClick(PlatIdOk);
    });
    if (c.warns) {
      // The question is up: No keeps the dialog for another choice; OK again
      // asks again, and Yes applies.
      PlatTestScript([&] {
        EXPECT_EQ(PlatTestMessageBoxes().size(), boxesBefore + 1);
        PlatTestClick(PlatIdNo);
      });
      PlatTestScript([&] {
        EXPECT_EQ(PlatTestForeground(), dialog);
        PlatTestClick(PlatIdOk);
      });
      PlatTestScript([] { PlatTestClick(PlatIdYes); });
    }
    EXPECT_EQ(RunFontDialog(owner, &choice), PlatIdOk);
    EXPECT_EQ(std::u16string(choice.FaceName), std::u16string(c.face));
    EXPECT_EQ(choice.CodeBase, c.click224 ? 224 : 1488);
    const size_t boxes = PlatTestMessageBoxes().size() - boxesBefore;
    EXPECT_EQ(boxes, c.warns ? 2u : 0u);
    if (boxes > 0) {
      EXPECT_NE(PlatTestMessageBoxes().back().text.find(c.face), std::u16string::npos);
    }
    PlatDestroyWindow(owner);
  }
}

TEST(FontDialog, OnADesktopTheCodeBasesSayWhatTheyMeanAndThePreviewShowsTheFaceAtOnce) {
  struct LookCase {
    const char* why;
    bool desktop;
    std::u16string label224, label1488;
    bool previewFont;
    bool allFacesBox;
  } cases[] = {
      {"a device keeps the bare numbers and the dialog's own font", false, u"224", u"5D0", false, false},
      {"a desktop says it in words and previews the face", true, u"8-bit, letters at 224", u"Unicode (5D0)", true, true},
  };
  for (const LookCase& c : cases) {
    SCOPED_TRACE(c.why);
    PlatHeadlessSetDesktop(c.desktop);
    FontSpec choice = Choice(u"David CLM", 16, 1488);
    RunOn(&choice, [&](PlatWindow dialog) {
      EXPECT_EQ(PlatTestWindowText(PlatGetDialogItem(dialog, CodeBase224Id)), c.label224);
      EXPECT_EQ(PlatTestWindowText(PlatGetDialogItem(dialog, CodeBase1488Id)), c.label1488);
      EXPECT_EQ(FontDialogState.PreviewFont != nullptr, c.previewFont);
      EXPECT_EQ(PlatIsWindowVisible(PlatGetDialogItem(dialog, AllFacesId)), c.allFacesBox);
    }, PlatIdCancel);
  }
}

TEST(FontDialog, OnADesktopAStoredFaceWithoutHebrewLettersIsStillShownAsChosen) {
  if (!RasterFamilyInstalled(u"C059")) GTEST_SKIP() << "C059 not installed";
  PlatHeadlessSetDesktop(true);
  FontSpec choice = Choice(u"C059", 16, 1488);
  RunOn(&choice, [](PlatWindow dialog) {
    EXPECT_TRUE(Checked(dialog, AllFacesId));
    EXPECT_EQ(Selected(dialog, FaceListId), u"C059");
  }, PlatIdCancel);
}

// Under a Hebrew locale fontconfig gives some families their Hebrew names
// first, and a stored "Miriam CLM" was not found in the list. Fontconfig reads
// the locale once per process: CTest runs this test in a process of its own.
TEST(FontDialog, RegressionAStoredFaceWasNotSelectedUnderAHebrewLocale) {
  setenv("LANG", "he_IL.UTF-8", 1);
  if (!RasterFamilyInstalled(u"Miriam CLM")) GTEST_SKIP() << "culmus not installed";
  for (bool desktop : {false, true}) {
    PlatHeadlessSetDesktop(desktop);
    FontSpec choice = Choice(u"Miriam CLM", 16, 1488);
    RunOn(&choice, [](PlatWindow dialog) { EXPECT_EQ(Selected(dialog, FaceListId), u"Miriam CLM"); }, PlatIdOk);
    EXPECT_EQ(std::u16string(choice.FaceName), u"Miriam CLM");
  }
}

}  // namespace
