#include "shell/reader_main.h"

#include "platform/windows.h"
#include "settings/shared_options.h"
#include "shell/load_save.h"
#include "shell/reader_state.h"
#include "shell/shell_ids.h"
#include "shell/start_up.h"
#include "state/alloc_or_abort.h"

namespace {

bool IsTodayOption(const char16_t* commandLine) {
  if (!commandLine) return false;
  const char16_t* option = READER_TODAY_OPTION;
  for (; *option; ++option, ++commandLine) {
    if (*commandLine != *option) return false;
  }
  return *commandLine == 0;
}

bool TaskBarWasVisible = false;

}  // namespace

int ReaderLoop() {
  PlatAccelerators accelerators = PlatLoadAccelerators(Reader.windows.instance, AcceleratorTableId);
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
  if (Reader.windows.main && PlatIsWindow(Reader.windows.main)) {
    PlatDestroyWindow(Reader.windows.main);
  }
  return got == 0 ? int(msg.wParam) : 0;
}

PlatWindow ReaderStart(PlatModule module, const char16_t* commandLine, int showCommand) {
  ResetReaderState();
  SetRunEnd([] { SaveStateAndQuit(); });
  Reader.windows.instance = module;
  Reader.shared = ReadSharedOptions();
  Reader.windows.useMenuBar = Reader.shared.menuBarOnBottom;

  TaskBarWasVisible = false;
  if (Reader.shared.fullScreen) Reader.windows.taskBar = PlatFindWindow(u"HHTaskBar", u"");
  if (Reader.windows.taskBar) TaskBarWasVisible = PlatIsWindowVisible(Reader.windows.taskBar);

  if (IsTodayOption(commandLine)) Reader.run.todayFlag = 1;

  return StartInstance(showCommand);
}

void ReaderEnd() {
  ReleaseRunState();
  if (Reader.windows.taskBar && TaskBarWasVisible) PlatShowWindow(Reader.windows.taskBar, PlatSwShow);
  TaskBarWasVisible = false;
}

int ReaderMain(PlatModule module, const char16_t* commandLine, int showCommand) {
  int exitCode = 0;
  if (ReaderStart(module, commandLine, showCommand)) exitCode = ReaderLoop();
  ReaderEnd();
  return exitCode;
}
