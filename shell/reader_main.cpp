#include "shell/reader_main.h"

#include "platform/windows.h"
#include "settings/shared_options.h"
#include "shell/load_save.h"
#include "shell/shell_ids.h"
#include "shell/start_up.h"
#include "state/alloc_or_abort.h"
#include "state/app_state.h"

namespace {

bool IsTodayOption(const char16_t* commandLine) {
  if (!commandLine) return false;
  const char16_t* option = READER_TODAY_OPTION;
  for (; *option; ++option, ++commandLine) {
    if (*commandLine != *option) return false;
  }
  return *commandLine == 0;
}

void UseSharedOptions(const SharedOptions& shared) {
  IgnoreActivate = shared.ignoreActivate;
  FullScreen = shared.fullScreen;
  AllowSipInHebrewSearch = shared.allowSipInHebrewSearch;
  AppState.UseMenuBar = shared.menuBarOnBottom;
  AppState.Gutter = shared.surroundingGutter;
}

bool TaskBarWasVisible = false;

}  // namespace

int ReaderLoop() {
  PlatAccelerators accelerators = PlatLoadAccelerators(AppState.Instance, AcceleratorTableId);
  PlatMsg msg{};
  int got;
  while ((got = PlatGetMessage(&msg)) > 0) {
    if (PlatTranslateAccelerator(msg.window, accelerators, &msg)) continue;
    PlatTranslateMessage(&msg);
    PlatDispatchMessage(&msg);
  }
  // The quit message came while the window still stands (memory ran out), or no
  // message can come any more (the front end is closing): destroying it saves
  // the state as a normal exit does, or only lets go of it when that is done.
  if (AppState.MainWindow && PlatIsWindow(AppState.MainWindow)) {
    PlatDestroyWindow(AppState.MainWindow);
  }
  return got == 0 ? int(msg.wParam) : 0;
}

PlatWindow ReaderStart(PlatModule module, const char16_t* commandLine, int showCommand) {
  ResetAppState();
  SetRunEnd([] { SaveStateAndQuit(); });
  AppState.Instance = module;
  UseSharedOptions(ReadSharedOptions());

  TaskBarWasVisible = false;
  if (FullScreen) TaskBarWindow = PlatFindWindow(u"HHTaskBar", u"");
  if (TaskBarWindow) TaskBarWasVisible = PlatIsWindowVisible(TaskBarWindow);

  if (IsTodayOption(commandLine)) AppState.TodayFlag = 1;

  return StartInstance(showCommand);
}

void ReaderEnd() {
  ReleaseRunState();
  if (TaskBarWindow && TaskBarWasVisible) PlatShowWindow(TaskBarWindow, PlatSwShow);
  TaskBarWasVisible = false;
}

int ReaderMain(PlatModule module, const char16_t* commandLine, int showCommand) {
  int exitCode = 0;
  if (ReaderStart(module, commandLine, showCommand)) exitCode = ReaderLoop();
  ReaderEnd();
  return exitCode;
}
