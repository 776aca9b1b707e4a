#include "view/text_view.h"
#include "platform/heap.h"

#include <cstring>

TextView* CreateTextView(PlatSurface dc, const PlatRect* rect, const FontSpec& font,
                         Reading reading, int32_t capacity) {
  if (!dc) return nullptr;
  TextView* view = static_cast<TextView*>(PlatAlloc(sizeof(TextView)));
  if (!view) return nullptr;
  std::memset(view, 0, sizeof *view);
  view->Dc = dc;
  view->Font = font;
  view->Letters = reading;
  if (rect) {
    view->Left = rect->left;
    view->Top = rect->top;
    view->Width = rect->right - rect->left;
    view->Height = rect->bottom - rect->top;
  }
  if (capacity > 0) {
    if (capacity > 0xFFFE) capacity = 0xFFFE;
    auto* lines = static_cast<LineEntry*>(PlatAlloc(sizeof(LineEntry) * (size_t(capacity) + 1)));
    if (lines) {
      std::memset(&lines[0], 0, sizeof lines[0]);
      view->Lines = lines;
      view->Capacity = uint16_t(capacity);
    }
  }
  return view;
}

void DestroyTextView(TextView* view, FreeRecord freeRecord) {
  if (!view) return;
  PlatFree(view->Text);
  view->Text = nullptr;
  PlatFree(view->Lines);
  view->Lines = nullptr;
  view->Capacity = 0;
  view->LineCount = 0;
  ReleaseViewFonts(view);
  for (FontCacheEntry* entry = view->FontCache; entry;) {
    FontCacheEntry* next = entry->next;
    PlatFree(entry);
    entry = next;
  }
  view->FontCache = nullptr;
  view->WidthTable = nullptr;
  view->FitTable = nullptr;
  if (freeRecord == FreeRecord::Yes) PlatFree(view);
}
