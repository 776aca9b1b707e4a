// A push button, a radio button or a check box: its label and check from the
// record; a click posted to the button as BM_CLICK, whose handling tells the
// parent.

#include <QCheckBox>
#include <QPushButton>
#include <QRadioButton>

#include "platform/qt/mirror_common.h"
#include "platform/qt/window_widgets.h"

namespace {

class ButtonMirror : public ControlMirror {
 public:
  ButtonMirror(PlatWindowRec* w, QAbstractButton* button, bool checkable)
      : ControlMirror(w, button), button_(button), checkable_(checkable) {
    QObject::connect(button, &QAbstractButton::clicked, [w] {
      if (Syncing() || !LiveWindow(w)) return;
      PlatPostMessage(w, PlatBmClick, 0, 0);
      // The reader sets the check; put the widget back in line until it does.
      MirrorChanged(w);
    });
  }
  void SyncContents() override {
    button_->setText(MenuLabel(Record()->title));
    button_->setCheckable(checkable_);
    button_->setChecked(Record()->check == PlatBstChecked);
  }

 private:
  QAbstractButton* button_;
  bool checkable_;
};

}  // namespace

ControlMirror* MakeButtonMirror(PlatWindowRec* w, QWidget* parent) {
  uint32_t type = w->style & PlatBsTypeMask;
  if (type == PlatBsRadioButton || type == PlatBsAutoRadioButton) {
    auto* radio = new QRadioButton(parent);
    // The reader decides which radio button is checked.
    radio->setAutoExclusive(false);
    return new ButtonMirror(w, radio, true);
  }
  if (type == PlatBsCheckBox || type == PlatBsAutoCheckBox) return new ButtonMirror(w, new QCheckBox(parent), true);
  return new ButtonMirror(w, new QPushButton(parent), false);
}
