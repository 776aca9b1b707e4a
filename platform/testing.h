#pragma once
// Controls for tests, on top of the headless platform: make allocations fail,
// replace or hide resources, script and read back message boxes, the registry
// file's folder and faults, the quit requests.
//
//   PlatTestReset();                       // at the start of each test
//   PlatTestFailAllocation(0);             // the next PlatAlloc returns none
//   PlatTestSetResource(10, 1001, bytes, size);
//   PlatTestScriptAnswer(PlatIdYes);       // the next message box answers Yes
//   PlatTestMessageBoxes()[0].text == u"..."
//   PlatTestStoreFolder() + "/registry.reg"  // this test's own, empty at the start
//   PlatTestFailNextStoreWrite(PlatTestStoreBeforeRename);

#include <cstdint>
#include <string>
#include <vector>

#include "platform/platform.h"

// The window system's own controls (scripted input, taps, keys, shell requests,
// pixels) are in platform/window_system/headless.h.

// Undoes every control below, and resets the window system.
void PlatTestReset();
// The same, one area at a time.
void PlatTestResetHeap();
void PlatTestResetResources();
void PlatTestResetMessageBoxes();
void PlatTestResetStore();
void PlatTestResetQuit();

// The allocation after `successes` more successful ones returns none (once).
void PlatTestFailAllocation(int successes);
// Number of blocks allocated and not yet freed.
long PlatTestLiveAllocations();
// Number of successful allocations since the last reset: a test counts the
// allocations of a step, then fails each of them in turn.
long PlatTestAllocations();

// Puts a resource in front of the embedded ones; the bytes are copied. With
// `loadable` false the resource is found but cannot be loaded.
void PlatTestSetResource(int type, int id, const void* bytes, uint32_t size,
                         bool loadable = true);
// Hides an embedded resource, as if the executable did not hold it.
void PlatTestHideResource(int type, int id);

struct RecordedMessageBox {
  std::u16string text;
  std::u16string caption;
  bool hasCaption = false;
  unsigned buttons = 0;  // style & PlatMbButtonsMask
  unsigned icon = 0;     // style & PlatMbIconMask
  PlatWindow owner = nullptr;
};

// The message boxes shown since the last reset, in order: all of them up to a
// thousand, after that the newest ones (the older half goes at the thousandth).
const std::vector<RecordedMessageBox>& PlatTestMessageBoxes();
// Answers for the next message boxes, in order; OK when none is left.
void PlatTestScriptAnswer(int answer);

// The registry file. Every reset points the store at a new, empty temporary folder
// (removed at the next reset and at exit); this is its path.
const std::string& PlatTestStoreFolder();

enum PlatTestStoreFault {
  PlatTestStoreDiskFull,      // writing the temporary file fails part way
  PlatTestStoreBeforeRename,  // the run stops between the temporary file and the rename
};
// Plants a fault in the next replacement of the file.
void PlatTestFailNextStoreWrite(PlatTestStoreFault fault);
// How long the store waits for a lock another process holds (a few seconds
// unless a test shortens it).
void PlatTestSetStoreLockWait(int milliseconds);
// A pause of that many microseconds before each write of a value and inside each
// replacement of the file, so that a test can stop a run part way through a save.
void PlatTestSlowStoreWrites(int microseconds);

// Quit messages posted since the last reset, and the exit code of the last one.
int PlatTestQuitRequests();
int PlatTestLastQuitCode();
