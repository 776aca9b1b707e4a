#include "shell/start_up.h"

#include <iterator>

#include "platform/desktop.h"
#include "platform/drawing.h"
#include "platform/windows.h"
#include "shell/font_dialog.h"
#include "shell/load_save.h"
#include "shell/main_window.h"
#include "shell/reader_main.h"
#include "shell/reader_state.h"
#include "shell/shell_ids.h"
#include "view/scroll.h"

namespace {

constexpr uint32_t FullScreenRequest =
    PlatShfsHideTaskBar | PlatShfsHideSipButton | PlatShfsHideStartIcon;

// The running copy's main window, when another copy of the reader runs.
void HandOverToRunningCopy(PlatWindow running) {
  PlatWindow foreground = PlatGetForegroundWindow();
  PlatWindow outermost = foreground;
  for (PlatWindow up = outermost ? PlatGetParent(outermost) : nullptr; up; up = PlatGetParent(up)) {
    outermost = up;
  }
  // In front already: the second start asks for the index.
  if (running == foreground) PlatSendMessage(running, PlatWmCommand, CmdIndex, 0);
  // Behind another program: bring it forward. One of its dialogs in front: leave it.
  if (running != outermost) PlatSetForegroundWindow(running);
}

void MoveToScreenTop(PlatWindow window) {
  PlatRect rect{};
  if (!PlatGetWindowRect(window, &rect)) return;
  PlatShellFullScreen(window, FullScreenRequest);
  PlatMoveWindow(window, rect.left, 0, rect.right, rect.bottom, false);
}

}  // namespace

void RegisterMainClass(PlatModule module, const char16_t* className) {
  PlatWindowClass windowClass{};
  windowClass.style = PlatCsHRedraw | PlatCsVRedraw;
  windowClass.proc = MainWindowProc;
  windowClass.module = module;
  windowClass.iconId = ProgramIconId;
  windowClass.background = PlatStockBrush(PlatWhiteBrush);
  windowClass.className = className;
  PlatRegisterClass(&windowClass);
}

PlatWindow StartInstance(int showCommand) {
  if (PlatWindow running = PlatFindWindow(READER_WINDOW_NAME, READER_WINDOW_NAME)) {
    HandOverToRunningCopy(running);
    return nullptr;
  }
  PlatInitCommonControls();
  if (Reader.windows.taskBar) PlatShowWindow(Reader.windows.taskBar, PlatSwHide);
  LoadSettings();
  SetLesson(0);
  RegisterMainClass(Reader.windows.instance, READER_WINDOW_NAME);
  // The size last used, else the platform's choice.
  PaneSize stored = Reader.stored.windowSize;
  int32_t width = stored.width && stored.height ? stored.width : PlatUseDefault;
  int32_t height = stored.width && stored.height ? stored.height : PlatUseDefault;
  PlatWindow window = PlatCreateWindow(PlatWsExWindowEdge, READER_WINDOW_NAME, READER_WINDOW_NAME,
                                       PlatWsVisible, PlatUseDefault, PlatUseDefault, width, height,
                                       nullptr, 0, Reader.windows.instance, nullptr);
  if (!window) return nullptr;
  if (Reader.shared.fullScreen) MoveToScreenTop(window);
  PlatShowWindow(window, showCommand);
  PlatUpdateWindow(window);
  // A first run (no face name stored) asks for the reading font over the shown
  // window, offering the face the panes are drawn in, so that Enter keeps what
  // the person sees; both panes take what the dialog left, OK or Cancel, and
  // the face is stored either way, so the question is not asked again.
  if (Reader.stored.readingFont.FaceName[0] == 0) {
    PlatDefaultHebrewFamily(Reader.stored.readingFont.FaceName, std::size(Reader.stored.readingFont.FaceName));
    RunFontDialog(window, &Reader.stored.readingFont);
    GiveReadingFontToPanes();
  }
  return window;
}
