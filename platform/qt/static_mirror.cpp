// A static control: its image, or its text and alignment, from the record.

#include <QLabel>
#include <QPixmap>

#include "platform/qt/mirror_common.h"

namespace {

class StaticMirror : public ControlMirror {
 public:
  StaticMirror(PlatWindowRec* w, QLabel* label) : ControlMirror(w, label), label_(label) {}
  void SyncContents() override {
    const PlatWindowRec* w = Record();
    if (w->image) {
      QImage image = ImageOfBitmap(w->image);
      if (!image.isNull()) label_->setPixmap(QPixmap::fromImage(image));
      return;
    }
    label_->setText(PlainLabel(w->title));
    label_->setAlignment((w->style & 0x3) == PlatSsCenter ? Qt::AlignHCenter : Qt::AlignLeft);
  }

 private:
  QLabel* label_;
};

}  // namespace

ControlMirror* MakeStaticMirror(PlatWindowRec* w, QWidget* parent) {
  return new StaticMirror(w, new QLabel(parent));
}
