#include "platform/qt/accessible_announcement.h"

#include <QApplication>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include "platform/qt/mirror_common.h"
#include "platform/qt/window_widgets.h"
#include "platform/window_system/window_system.h"

namespace {

const PlatWindowRec* Announcing(PlatWindow window) {
  const PlatWindowRec* w = LiveWindow(window);
  return w && w->announcementCount > 0 ? w : nullptr;
}

}  // namespace

bool AnnouncementAccessible::isValid() const { return top_ && LiveWindow(window_); }

QWindow* AnnouncementAccessible::window() const { return top_ ? top_->windowHandle() : nullptr; }

QAccessibleInterface* AnnouncementAccessible::parent() const { return QAccessible::queryAccessibleInterface(top_); }

QString AnnouncementAccessible::text(QAccessible::Text t) const {
  const PlatWindowRec* w = Announcing(window_);
  return w && t == QAccessible::Name ? ToQt(w->announcement) : QString();
}

// Along the window's top edge: it is a message of the window, not of a pane.
QRect AnnouncementAccessible::rect() const {
  if (!top_) return QRect();
  return QRect(top_->mapToGlobal(QPoint(0, 0)), QSize(top_->width(), 1));
}

QAccessible::State AnnouncementAccessible::state() const {
  QAccessible::State s;
  s.readOnly = true;
  s.invisible = !top_ || !top_->isVisible() || !Announcing(window_);
  return s;
}

namespace {

void Show(QAccessible::Id id) {
  QAccessibleInterface* shown = QAccessible::accessibleInterface(id);
  if (!shown || !shown->isValid()) return;
  QAccessibleEvent named(shown, QAccessible::NameChanged);
  QAccessible::updateAccessibility(&named);
  QAccessibleEvent show(shown, QAccessible::ObjectShow);
  QAccessible::updateAccessibility(&show);
}

// How long a message made under a dialog waits at most for its window.
constexpr int kMostWaitMs = 2000;
constexpr int kLookEveryMs = 50;

// A message made while a dialog is open (a search hit found from the search
// dialog) waits until the dialog has gone and its window has the keyboard
// again: a screen reader speaks the focus coming back, which would cut the
// message short.
void ShowOnceWindowIsBack(QAccessible::Id id, QPointer<QWidget> top, int waited) {
  const bool back = !QApplication::activeModalWidget() && (!top || top->isActiveWindow());
  if (back || waited >= kMostWaitMs) {
    // One turn more, after the focus event that came with it.
    QTimer::singleShot(0, [id] { Show(id); });
    return;
  }
  QTimer::singleShot(kLookEveryMs, [id, top, waited] { ShowOnceWindowIsBack(id, top, waited + kLookEveryMs); });
}

}  // namespace

void AccessibleAnnounced(PlatWindow window) {
  if (!QAccessible::isActive()) return;
  QAccessibleInterface* note = AnnouncementOf(window);
  if (!note) return;
  const QAccessible::Id id = QAccessible::uniqueId(note);
  QWidget* top = TopWidget(window);
  if (QWidget* modal = QApplication::activeModalWidget(); modal && modal != top) {
    ShowOnceWindowIsBack(id, top, 0);
    return;
  }
  // After the events of the same step (the panes' caret, a new text): a
  // screen reader speaks them in order, and each cuts the one before short.
  QTimer::singleShot(0, [id] { Show(id); });
}
