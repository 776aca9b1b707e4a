#pragma once
// A window's announcements as a screen reader hears them: an accessible child
// of the window's own, of the notification role, named by the message last
// announced (PlatAnnounce). Each message shows it anew, which a screen reader
// speaks at once wherever the focus is. It goes out after what the panes told
// in the same step, so that their caret's line does not cut it short.
//
//   new AnnouncementAccessible(topWidget, window);   // made by the window's interface
//   AccessibleAnnounced(window);                     // the front end's hook

#include <QAccessible>
#include <QPointer>
#include <QWidget>

#include "platform/platform.h"

class AnnouncementAccessible : public QAccessibleInterface {
 public:
  AnnouncementAccessible(QWidget* top, PlatWindow window) : top_(top), window_(window) {}
  bool isValid() const override;
  QObject* object() const override { return nullptr; }
  QWindow* window() const override;
  QAccessibleInterface* parent() const override;
  QAccessibleInterface* child(int) const override { return nullptr; }
  int childCount() const override { return 0; }
  int indexOfChild(const QAccessibleInterface*) const override { return -1; }
  QAccessibleInterface* childAt(int, int) const override { return nullptr; }
  QString text(QAccessible::Text t) const override;
  void setText(QAccessible::Text, const QString&) override {}
  QRect rect() const override;
  QAccessible::Role role() const override { return QAccessible::Notification; }
  QAccessible::State state() const override;

 private:
  QPointer<QWidget> top_;
  PlatWindow window_;
};

// The announcement object of a top-level window, or none (accessible_panes.cpp).
QAccessibleInterface* AnnouncementOf(PlatWindow window);
void AccessibleAnnounced(PlatWindow window);
