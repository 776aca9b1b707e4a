#pragma once
// A short note in the free space of a bar, beside its buttons: shown for a
// while and then gone, without a window to dismiss. A screen reader hears it
// as an alert when it appears.
//
//   auto* note = new BarNote(barWidget);   // placed by the bar, over it
//   note->Show(QStringLiteral("Copied: ..."), 2000);

#include <QLabel>
#include <QTimer>

class BarNote : public QLabel {
 public:
  explicit BarNote(QWidget* parent);
  // Shows the text for `milliseconds`, in place of a note still shown.
  void Show(const QString& text, int milliseconds);

 private:
  QTimer timer_;
};
