#include "platform/qt/bar_note.h"

#include <QAccessible>
#include <QAccessibleWidget>

namespace {

// The note reports itself as an alert: a screen reader reads an alert's name
// when it is shown, without the keyboard going to it.
QAccessibleInterface* NoteAccessible(const QString&, QObject* object) {
  auto* note = dynamic_cast<BarNote*>(object);
  return note ? new QAccessibleWidget(note, QAccessible::AlertMessage) : nullptr;
}

}  // namespace

BarNote::BarNote(QWidget* parent) : QLabel(parent) {
  static const bool installed = (QAccessible::installFactory(NoteAccessible), true);
  (void)installed;
  setAlignment(Qt::AlignVCenter | Qt::AlignLeft);
  setTextFormat(Qt::PlainText);
  // Over the bar's own background, so that it can stand over buttons.
  setAutoFillBackground(true);
  setContentsMargins(4, 0, 4, 0);
  timer_.setSingleShot(true);
  QObject::connect(&timer_, &QTimer::timeout, this, [this] {
    hide();
    clear();
  });
  hide();
}

void BarNote::Show(const QString& text, int milliseconds) {
  setText(text);
  setAccessibleName(text);
  hide();  // shown anew, so that a screen reader hears a repeated note too
  show();
  timer_.start(milliseconds);
}
