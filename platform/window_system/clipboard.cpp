// The clipboard in memory: one block of bytes per format, named formats
// registered by name. A front end fills it from the system clipboard the first
// time the reader reads it while open (a copy that only replaces it never waits
// on another program), and writes it back when the reader closes it after a
// change.

#include <cstdlib>
#include <cstring>
#include <unordered_map>

#include "platform/window_system/front_end.h"
#include "platform/window_system/headless.h"
#include "platform/window_system/window_system.h"

namespace {

struct Clipboard {
  bool open = false;
  bool changed = false;
  bool current = false;       // read in from the front end, or emptied, while open
  PlatClipboardOwner owner = PlatClipboardOwner::Answered;  // at the read of this opening
  int allocsBeforeFailure = -1;  // -1: no failure planned
  std::map<unsigned, std::vector<uint8_t>> data;
  std::vector<std::u16string> names;  // format 0xC000 + i
  std::unordered_map<void*, size_t> blocks;  // clipboard memory handed out
  std::u16string primary;  // the primary selection offered
};
Clipboard g_clipboard;

}  // namespace

std::map<unsigned, std::vector<uint8_t>>& ClipboardData() { return g_clipboard.data; }

std::u16string ClipboardFormatName(unsigned format) {
  if (format < 0xC000 || format - 0xC000 >= g_clipboard.names.size()) return u"";
  return g_clipboard.names[format - 0xC000];
}

void ResetClipboard() {
  for (auto& [block, size] : g_clipboard.blocks) std::free(block);
  g_clipboard = Clipboard{};
}

void PlatTestFailClipboardAllocation(int successes) { g_clipboard.allocsBeforeFailure = successes; }

void* PlatClipboardAlloc(size_t bytes) {
  if (g_clipboard.allocsBeforeFailure == 0) {
    g_clipboard.allocsBeforeFailure = -1;
    return nullptr;
  }
  if (g_clipboard.allocsBeforeFailure > 0) --g_clipboard.allocsBeforeFailure;
  void* block = std::malloc(bytes == 0 ? 1 : bytes);
  if (block) g_clipboard.blocks[block] = bytes;
  return block;
}

void PlatClipboardFree(void* block) {
  auto it = g_clipboard.blocks.find(block);
  if (it == g_clipboard.blocks.end()) return;
  std::free(block);
  g_clipboard.blocks.erase(it);
}

bool PlatOpenClipboard(PlatWindow) {
  if (g_clipboard.open) return false;
  g_clipboard.open = true;
  g_clipboard.changed = false;
  g_clipboard.current = false;
  g_clipboard.owner = PlatClipboardOwner::Answered;
  return true;
}

bool PlatCloseClipboard() {
  if (!g_clipboard.open) return false;
  g_clipboard.open = false;
  const PlatFrontEnd* frontEnd = PlatCurrentFrontEnd();
  if (g_clipboard.changed && frontEnd && frontEnd->clipboardChanged) frontEnd->clipboardChanged();
  g_clipboard.changed = false;
  return true;
}

bool PlatEmptyClipboard() {
  if (!g_clipboard.open) return false;
  g_clipboard.data.clear();
  g_clipboard.changed = true;
  g_clipboard.current = true;
  return true;
}

bool PlatSetClipboardData(unsigned format, void* block) {
  if (!g_clipboard.open || format == 0) return false;
  auto it = g_clipboard.blocks.find(block);
  if (it == g_clipboard.blocks.end()) return false;
  const uint8_t* bytes = static_cast<const uint8_t*>(block);
  g_clipboard.data[format].assign(bytes, bytes + it->second);
  PlatClipboardFree(block);
  g_clipboard.changed = true;
  return true;
}

const void* PlatGetClipboardData(unsigned format, size_t* size) {
  if (size) *size = 0;
  if (!g_clipboard.open) return nullptr;
  if (!g_clipboard.current) {
    g_clipboard.current = true;
    const PlatFrontEnd* frontEnd = PlatCurrentFrontEnd();
    if (frontEnd && frontEnd->clipboardRead) g_clipboard.owner = frontEnd->clipboardRead();
  }
  auto it = g_clipboard.data.find(format);
  if (it == g_clipboard.data.end()) return nullptr;
  if (size) *size = it->second.size();
  // An empty block still has an address.
  static const uint8_t kEmpty = 0;
  return it->second.empty() ? &kEmpty : it->second.data();
}

PlatClipboardOwner PlatClipboardOwnerAnswer() { return g_clipboard.owner; }

unsigned PlatRegisterClipboardFormat(const char16_t* name) {
  if (!name || !*name) return 0;
  for (size_t i = 0; i < g_clipboard.names.size(); ++i) {
    if (g_clipboard.names[i] == name) return unsigned(0xC000 + i);
  }
  g_clipboard.names.push_back(name);
  return unsigned(0xC000 + g_clipboard.names.size() - 1);
}

void PlatOfferPrimarySelection(const char16_t* text) {
  g_clipboard.primary = text ? text : u"";
  const PlatFrontEnd* frontEnd = PlatCurrentFrontEnd();
  if (frontEnd && frontEnd->primarySelectionChanged)
    frontEnd->primarySelectionChanged(g_clipboard.primary.c_str());
}

const char16_t* PlatPrimarySelection() { return g_clipboard.primary.c_str(); }
