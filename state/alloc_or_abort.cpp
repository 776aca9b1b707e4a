#include "state/alloc_or_abort.h"

#include "platform/heap.h"
#include "platform/message_box.h"
#include "platform/windows.h"

namespace {

void (*g_endRun)() = nullptr;
bool g_ending = false;

void EndRun() {
  if (g_endRun) {
    g_endRun();
    return;
  }
  g_ending = true;
  PlatPostQuitMessage(0);
}

}  // namespace

void SetRunEnd(void (*endRun)()) { g_endRun = endRun; }

bool RunIsEnding() { return g_ending; }

void MarkRunEnding() { g_ending = true; }

void ResetRunEnd() {
  g_endRun = nullptr;
  g_ending = false;
}

void* AllocOrAbort(size_t bytes) {
  void* block = PlatAlloc(bytes);
  if (block) return block;
  // Once the run is ending, a further shortage is not shown again: the state is
  // saved already and the quit message is on its way.
  if (!g_ending) {
    PlatMessageBox(nullptr, u"There is not enough memory, aborting", u"Error", PlatMbIconStop);
    EndRun();
  }
  return nullptr;
}
