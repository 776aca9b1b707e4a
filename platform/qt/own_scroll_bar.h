#pragma once
// A top-level window's own vertical scroll bar (its scroll state in the record,
// not a child control) as a Qt scroll bar beside the client area: the record's
// range and position shown, a person's clicks and drags posted to the window as
// WM_VSCROLL without a control, and the wheel over it handled as over the window.
//
//   QScrollBar* bar = MakeOwnScrollBar(record, topWidget);
//   SyncOwnScrollBar(bar, record, QRect(clientWidth, 0, bar->sizeHint().width(), clientHeight));

#include <QRect>

#include "platform/window_system/window_system.h"

class QScrollBar;
class QWidget;

QScrollBar* MakeOwnScrollBar(PlatWindowRec* window, QWidget* top);
void SyncOwnScrollBar(QScrollBar* bar, const PlatWindowRec* window, const QRect& place);
