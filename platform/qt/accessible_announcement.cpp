#include "platform/qt/accessible_announcement.h"

#include <QTimer>

#include "platform/qt/mirror_common.h"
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

void AccessibleAnnounced(PlatWindow window) {
  if (!QAccessible::isActive()) return;
  QAccessibleInterface* note = AnnouncementOf(window);
  if (!note) return;
  const QAccessible::Id id = QAccessible::uniqueId(note);
  // After the events of the same step (the panes' caret, a new text): a
  // screen reader speaks them in order, and each cuts the one before short.
  QTimer::singleShot(0, [id] {
    QAccessibleInterface* shown = QAccessible::accessibleInterface(id);
    if (!shown || !shown->isValid()) return;
    QAccessibleEvent named(shown, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&named);
    QAccessibleEvent show(shown, QAccessible::ObjectShow);
    QAccessible::updateAccessibility(&show);
  });
}
