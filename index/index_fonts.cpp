// The list's fonts: one per font style key, made on first use, kept until the
// list is destroyed.

#include <cstring>

#include "content/lesson_text.h"
#include "index/index_list.h"
#include "platform/drawing.h"
#include "platform/heap.h"
#include "state/alloc_or_abort.h"
#include "view/text_view.h"

namespace {

int32_t CellHeightFor(uint8_t key, int32_t size) {
  if (key & KeyLarger) return size ? size * 5 / 4 : 20;
  if (key & KeySmaller) return size ? size * 6 / 8 : 14;
  return size;
}

PlatFont MakeFont(const IndexList* list, uint8_t key) {
  PlatFontRequest request;
  std::memset(&request, 0, sizeof request);
  static_assert(sizeof request.faceName == sizeof list->Font.FaceName);
  std::memcpy(request.faceName, list->Font.FaceName, sizeof request.faceName);
  request.faceName[31] = 0;
  request.height = CellHeightFor(key, list->Font.Size);
  request.weight = (key & KeyBold) ? PlatWeightBold : PlatWeightNormal;
  return PlatCreateFont(&request);
}

// The entry of `key` with a font; else one left without a font (its font could
// not be made), to be tried again; else a new entry at the head; none without
// memory.
FontCacheEntry* EntryFor(IndexList* list, uint8_t key) {
  FontCacheEntry* fontless = nullptr;
  for (FontCacheEntry* entry = list->FontCache; entry; entry = entry->next) {
    if (entry->key != key) continue;
    if (entry->font) return entry;
    if (!fontless) fontless = entry;
  }
  if (fontless) return fontless;
  FontCacheEntry* entry = static_cast<FontCacheEntry*>(AllocOrAbort(sizeof(FontCacheEntry)));
  if (!entry) return nullptr;
  std::memset(entry, 0, sizeof *entry);
  entry->key = key;
  entry->next = list->FontCache;
  list->FontCache = entry;
  return entry;
}

}  // namespace

PlatFont SelectIndexFont(IndexList* list, int style) {
  const uint8_t key = FontKeyOf(uint8_t(style));
  FontCacheEntry* entry = EntryFor(list, key);
  if (!entry) return nullptr;
  if (!entry->font) entry->font = MakeFont(list, key);
  if (style & IndexStyleWithColour) {
    PlatSetTextColour(list->Dc, IsBlueKey(key) ? PlatRgb(0, 0, 255) : PlatRgb(0, 0, 0));
  }
  return PlatSelectFont(list->Dc, entry->font);
}

void DestroyIndexList(IndexList* list, FreeRecord freeRecord) {
  if (!list) return;
  PlatFree(list->Text);
  list->Text = nullptr;
  PlatFree(list->Rows);
  list->Rows = nullptr;
  for (FontCacheEntry* entry = list->FontCache; entry;) {
    FontCacheEntry* next = entry->next;
    if (entry->font) PlatDeleteFont(entry->font);
    PlatFree(entry);
    entry = next;
  }
  list->FontCache = nullptr;
  if (freeRecord == FreeRecord::Yes) PlatFree(list);
}
