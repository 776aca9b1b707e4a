#pragma once
// Taps, keys and scroll bar actions of the main window: which pane they are
// for, how far they move it, and what is repainted afterwards.
//
//   OnTap(window, 120, 60);              // pages the upper pane by half
//   OnKey(window, PlatVkNext);           // 0: handled
//   OnScrollBar(window, PlatSbLineDown, Reader.panes.upperScrollBar);

#include <cstdint>

#include "platform/windows.h"

struct TextView;

// The point lies in the pane widened by the gutter (left, right and top).
bool HitPane(const TextView* pane, int32_t x, int32_t y);
// Who repaints a pane that a tap paged: TapPage itself when it moved, or the
// caller in every case.
enum class TapRepaint { PaneWhenMoved, ByCaller };

// A tap on the pane: makes it active and, with tap paging, pages it back or
// forward by the half that was tapped. True when it paged.
bool TapPage(PlatWindow window, TextView* pane, int32_t x, int32_t y, TapRepaint repaint);
void OnTap(PlatWindow window, uint16_t x, uint16_t y);
// 0 for the keys of the key table, 1 for any other. A row may ask for Shift or
// Ctrl held with its key (PlatKeysHeld): F6 alone steps to the next pane,
// Shift+F6 back.
int OnKey(PlatWindow window, uint32_t key);
// Always 1.
int OnScrollBar(PlatWindow window, PlatWParam wParam, PlatWindow scrollBar);
