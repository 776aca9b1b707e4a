#include "shell/main_window.h"

#include "platform/desktop.h"
#include "shell/about_box.h"
#include "shell/bars.h"
#include "shell/bookmark_command.h"
#include "shell/copy_lesson.h"
#include "shell/find_all.h"
#include "shell/follow_text.h"
#include "shell/font_dialog.h"
#include "shell/index_dialog.h"
#include "shell/input.h"
#include "shell/load_save.h"
#include "shell/maker_site.h"
#include "shell/navigation.h"
#include "shell/panes.h"
#include "shell/reader_state.h"
#include "shell/reading_settings.h"
#include "shell/screen_reader.h"
#include "shell/search_again.h"
#include "shell/search_dialog.h"
#include "shell/selecting.h"
#include "shell/shell_ids.h"
#include "shell/view_menu.h"

namespace {

// A window-position change with one of the platform's own flags from 0x10000 up
// together with "no activation" closes the reader.
constexpr uint32_t PlatformPosFlags = 0xFFFF0000;

constexpr uint32_t FullScreenRequest =
    PlatShfsHideTaskBar | PlatShfsHideSipButton | PlatShfsHideStartIcon;

PlatResult OnCreateRow(PlatWindow window, unsigned, PlatWParam, PlatLParam) {
  OnCreate(window);
  SetCreationMarks(window);
  ApplyViewSettings(window);
  MarkFollowText();
  return 0;
}

PlatResult OnDestroyRow(PlatWindow window, unsigned, PlatWParam, PlatLParam) {
  ReleasePaneSurface(window);
  if (Reader.windows.bar) PlatDestroyWindow(Reader.windows.bar);
  Reader.windows.bar = nullptr;
  SaveStateAndQuit();
  return 0;
}

PlatResult OnSizeRow(PlatWindow window, unsigned, PlatWParam, PlatLParam lParam) {
  const auto size = uint32_t(lParam);
  ResizePanes(window, PaneSize{int32_t(size & 0xFFFF), int32_t(size >> 16)});
  return 0;
}

PlatResult OnActivateRow(PlatWindow window, unsigned message, PlatWParam wParam,
                         PlatLParam lParam) {
  if (Reader.shared.ignoreActivate) return PlatDefWindowProc(window, message, wParam, lParam);
  if (PlatLowWord(wParam) != PlatWaInactive) {
    PlatShellFullScreen(window, Reader.shared.fullScreen ? FullScreenRequest : PlatShfsHideSipButton);
  }
  return 0;
}

PlatResult OnPaintRow(PlatWindow window, unsigned, PlatWParam wParam, PlatLParam) {
  // A zero wParam becomes a null surface, which makes PaintPanes open and close the paint cycle
  // itself. A nonzero one is taken as a surface to draw on, without that cycle.
  PaintPanes(reinterpret_cast<PlatSurface>(wParam), window, RepaintBothErased);
  return 0;
}

PlatResult OnSettingChangeRow(PlatWindow window, unsigned, PlatWParam wParam, PlatLParam lParam) {
  PlatShellHandleSettingChange(window, wParam, lParam);
  // A screen reader may have come or gone.
  TellScreenReader();
  return 0;
}

PlatResult OnPosChangedRow(PlatWindow window, unsigned, PlatWParam, PlatLParam lParam) {
  const auto* pos = reinterpret_cast<const PlatWindowPos*>(lParam);
  // Both conditions must hold, so an ordinary move made without activation leaves the reader open.
  if (pos && (pos->flags & PlatformPosFlags) && (pos->flags & PlatSwpNoActivate)) {
    PlatDestroyWindow(window);
  }
  return 0;
}

PlatResult OnCommandRow(PlatWindow window, unsigned message, PlatWParam wParam,
                        PlatLParam lParam) {
  // A nonzero result means no row had the command, so the platform still gets to see it.
  if (HandleCommand(window, uint32_t(wParam)) != 0) {
    return PlatDefWindowProc(window, message, wParam, lParam);
  }
  return 0;
}

PlatResult OnKeyDownRow(PlatWindow window, unsigned, PlatWParam wParam, PlatLParam) {
  return OnKey(window, uint32_t(wParam));
}

PlatResult OnVScrollRow(PlatWindow window, unsigned, PlatWParam wParam, PlatLParam lParam) {
  return OnScrollBar(window, wParam, reinterpret_cast<PlatWindow>(lParam));
}

// A press is a tap on its release unless it is dragged (shell/selecting.h).
PlatResult OnPenDownRow(PlatWindow window, unsigned, PlatWParam, PlatLParam lParam) {
  OnPointerDown(window, PlatLowWord(uintptr_t(lParam)), PlatHighWord(uintptr_t(lParam)));
  return 0;
}

PlatResult OnPenMoveRow(PlatWindow window, unsigned, PlatWParam wParam, PlatLParam lParam) {
  if (wParam & 1) OnPointerMove(window, int16_t(PlatLowWord(uintptr_t(lParam))),
                                int16_t(PlatHighWord(uintptr_t(lParam))));
  return 0;
}

PlatResult OnPenUpRow(PlatWindow window, unsigned, PlatWParam, PlatLParam lParam) {
  OnPointerUp(window, PlatLowWord(uintptr_t(lParam)), PlatHighWord(uintptr_t(lParam)));
  return 0;
}

PlatResult OnDoubleClickRow(PlatWindow window, unsigned, PlatWParam wParam, PlatLParam lParam) {
  OnDoubleClick(window, PlatLowWord(uintptr_t(lParam)), PlatHighWord(uintptr_t(lParam)),
                wParam == 3 ? ClickCount::Three : ClickCount::Two);
  return 0;
}

// Ctrl with the wheel zooms; the wheel alone scrolls through the scroll bars.
PlatResult OnMouseWheelRow(PlatWindow window, unsigned message, PlatWParam wParam,
                           PlatLParam lParam) {
  if (!(PlatLowWord(wParam) & PlatMkControl)) return PlatDefWindowProc(window, message, wParam, lParam);
  // The wheel distance is signed, and the 16-bit cast restores its sign: 0xFF88 becomes -120, a
  // turn towards the user.
  ZoomByWheel(window, int16_t(PlatHighWord(wParam)));
  return 0;
}

PlatResult OnHelpRow(PlatWindow window, unsigned, PlatWParam, PlatLParam) {
  RunAboutBox(window);
  return 0;
}

PlatResult OnCloseReaderRow(PlatWindow window, unsigned, PlatWParam, PlatLParam) {
  // Goes the same way as the Exit command, so the settings are saved here too.
  PlatDestroyWindow(window);
  return 0;
}

void ExitCommand(PlatWindow window, uint16_t) { PlatDestroyWindow(window); }
void ReverseCommand(PlatWindow window, uint16_t) {
  // Greyed where it cannot act; a command sent anyway changes nothing.
  if (!ReverseActs(Reader.stored.readingFont.CodeBase)) return;
  UpdateReverseCheck(window, CheckMode::Toggle);
  RepaintPanes(window, RepaintBothErased);
}
void PreviousLessonCommand(PlatWindow window, uint16_t) { PreviousLesson(window); }
void NextLessonCommand(PlatWindow window, uint16_t) { NextLesson(window); }
void SearchCommand(PlatWindow window, uint16_t) { OpenSearchDialog(window); }
// With Find All's list open, Search Again steps through its hits.
void SearchAgainCommand(PlatWindow window, uint16_t) {
  if (!StepFindAll(Reader.windows.main)) SearchAgainOrOpenSearch(window);
}
void FindAllMenuCommand(PlatWindow window, uint16_t) { FindAllCommand(window); }
void BottomCommand(PlatWindow window, uint16_t command) { ChooseBottomSection(window, command); }
void IndexCommand(PlatWindow window, uint16_t) { ChooseSection(window); }
void FontDialogCommand(PlatWindow window, uint16_t) { FontCommand(window); }
void AboutCommand(PlatWindow window, uint16_t) { RunAboutBox(window); }
void UpdatesCommand(PlatWindow, uint16_t) { CheckForUpdates(Reader.windows.main); }
void BookmarkCommand(PlatWindow window, uint16_t) { BookmarkCurrentLesson(window); }
void CopyCommand(PlatWindow, uint16_t) { CopyLessonToClipboard(ActivePane(), ClipboardMode::Replace); }
void AppendCommand(PlatWindow, uint16_t) { CopyLessonToClipboard(ActivePane(), ClipboardMode::Append); }
void SelectAllCommand(PlatWindow window, uint16_t) { SelectAllInActivePane(window); }
void CopyWithSourceCommand(PlatWindow, uint16_t) { CopyWithSource(ActivePane()); }
void CopyWithoutPointsCommand(PlatWindow, uint16_t) { ToggleCopyWithoutPoints(); }
void ZoomInCommand(PlatWindow window, uint16_t) { ZoomReading(window, +1); }
void ZoomOutCommand(PlatWindow window, uint16_t) { ZoomReading(window, -1); }
void ZoomResetCommand(PlatWindow window, uint16_t) { ZoomReading(window, 0); }
void ShowPointsCommand(PlatWindow window, uint16_t) { ToggleShowPoints(window); }
void NightColoursCommand(PlatWindow window, uint16_t) { ToggleNightColours(window); }
void TextMarginCommand(PlatWindow window, uint16_t) { ToggleTextMargin(window); }
void FullScreenCommand(PlatWindow window, uint16_t) { ToggleFullScreenView(window); }
void FollowTextCommand(PlatWindow window, uint16_t) { ToggleFollowText(window); }

}  // namespace

const MessageRow kMessageTable[] = {
    {PlatWmCreate, OnCreateRow},
    {PlatWmDestroy, OnDestroyRow},
    {PlatWmSize, OnSizeRow},
    {PlatWmActivate, OnActivateRow},
    {PlatWmPaint, OnPaintRow},
    {PlatWmSettingChange, OnSettingChangeRow},
    {PlatWmWindowPosChanged, OnPosChangedRow},
    {PlatWmCommand, OnCommandRow},
    {CloseReaderMessage, OnCloseReaderRow},
    {PlatWmKeyDown, OnKeyDownRow},
    {PlatWmVScroll, OnVScrollRow},
    {PlatWmLButtonDown, OnPenDownRow},
    {PlatWmMouseMove, OnPenMoveRow},
    {PlatWmLButtonUp, OnPenUpRow},
    {PlatWmLButtonDblClk, OnDoubleClickRow},
    {PlatWmMouseWheel, OnMouseWheelRow},
    {PlatWmHelp, OnHelpRow},
    {0, nullptr},
};

const CommandRow kCommandTable[] = {
    {CmdExit, ExitCommand},
    {CmdReverse, ReverseCommand},
    {CmdPreviousLesson, PreviousLessonCommand},
    {CmdNextLesson, NextLessonCommand},
    {CmdSearch, SearchCommand},
    {CmdSearchAgain, SearchAgainCommand},
    {CmdFindAll, FindAllMenuCommand},
    {CmdIndex, IndexCommand},
    {CmdFont, FontDialogCommand},
    {CmdAbout, AboutCommand},
    {CmdCheckForUpdates, UpdatesCommand},
    {CmdChooseSection, IndexCommand},
    {CmdBookmark, BookmarkCommand},
    {CmdBottomNone, BottomCommand},
    {CmdBottomHalf, BottomCommand},
    {CmdBottomThird, BottomCommand},
    {CmdBottomQuarter, BottomCommand},
    {CmdBottomTwoThirds, BottomCommand},
    {CmdBottomThreeQuarters, BottomCommand},
    {CmdCopy, CopyCommand},
    {CmdAppend, AppendCommand},
    {CmdSelectAll, SelectAllCommand},
    {CmdCopyWithSource, CopyWithSourceCommand},
    {CmdCopyWithoutPoints, CopyWithoutPointsCommand},
    {CmdZoomIn, ZoomInCommand},
    {CmdZoomOut, ZoomOutCommand},
    {CmdZoomReset, ZoomResetCommand},
    {CmdShowPoints, ShowPointsCommand},
    {CmdNightColours, NightColoursCommand},
    {CmdTextMargin, TextMarginCommand},
    {CmdFullScreen, FullScreenCommand},
    {CmdFollowText, FollowTextCommand},
    {0, nullptr},
};

PlatResult MainWindowProc(PlatWindow window, unsigned message, PlatWParam wParam,
                          PlatLParam lParam) {
  for (const MessageRow* row = kMessageTable; row->action; ++row) {
    if (row->message == message) return row->action(window, message, wParam, lParam);
  }
  return PlatDefWindowProc(window, message, wParam, lParam);
}

void OnCreate(PlatWindow window) {
  Reader.windows.main = window;
  // Before the bars: the View menu offers Follow Text only with links.
  Reader.follow.links = LoadBookLinks();
  CreateBars();
  CreatePanes(window);
}

int HandleCommand(PlatWindow window, uint32_t command) {
  // The high word of a command message says where it came from, such as 1 for an accelerator key.
  // Dropping it lets menu and keyboard reach the same row.
  const uint16_t number = uint16_t(command & 0xFFFF);
  for (const CommandRow* row = kCommandTable; row->action; ++row) {
    if (row->command == number) {
      row->action(window, number);
      return 0;
    }
  }
  return 1;
}
