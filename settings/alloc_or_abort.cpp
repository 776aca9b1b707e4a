#include "settings/alloc_or_abort.h"

#include "platform/platform.h"
#include "settings/app_state.h"
#include "settings/load_save.h"

void* AllocOrAbort(size_t bytes) {
  void* block = PlatAlloc(bytes);
  if (block) return block;
  // Once the run is ending, a further shortage is not shown again: the state is
  // saved already and the quit message is on its way.
  if (!RunEnding) {
    PlatMessageBox(nullptr, u"There is not enough memory, aborting", u"Error", PlatMbIconStop);
    SaveStateAndQuit();
  }
  return nullptr;
}
