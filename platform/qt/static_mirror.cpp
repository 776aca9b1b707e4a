// A static control: its image, or its text and alignment, from the record.

#include <QLabel>
#include <QPixmap>
#include <algorithm>

#include "platform/qt/mirror_common.h"

namespace {

class StaticMirror : public ControlMirror {
 public:
  StaticMirror(PlatWindowRec* w, QLabel* label) : ControlMirror(w, label), label_(label) {}
  void SyncContents() override {
    const PlatWindowRec* w = Record();
    if (w->image) {
      shownRatio_ = 0;
      RefreshBeforeWait();
      return;
    }
    label_->setText(PlainLabel(w->title));
    const bool centred = (w->style & 0x3) == PlatSsCenter;
    label_->setAlignment(centred ? Qt::AlignHCenter : Qt::AlignLeft);
    if (!centred) WidenToText();
  }

 private:
  // A template sizes its labels for the handheld's small dialog font; the
  // desktop's is wider, and a label cut short would show a wrong text (a
  // version without its last digits). A left-aligned label grows to the right
  // as far as its text needs, inside its dialog.
  void WidenToText() {
    QWidget* dialog = label_->parentWidget();
    if (!dialog) return;
    const int needed = label_->sizeHint().width();
    const int room = dialog->width() - label_->x();
    if (needed > label_->width()) {
      label_->resize(std::max(label_->width(), std::min(needed, room)), label_->height());
    }
  }

  // A picture follows the screen's device pixels and the window's palette.
  void RefreshBeforeWait() override {
    const PlatWindowRec* w = Record();
    if (!w->image) return;
    const double ratio = std::max(1.0, label_->devicePixelRatioF());
    const int palette = ScreenPaletteOf(w);
    if (ratio == shownRatio_ && palette == shownPalette_ && w->image == shownImage_) return;
    QImage image = ImageOfBitmap(w->image);
    if (image.isNull()) return;
    label_->setPixmap(ScreenPixmap(image, ratio, palette));
    shownRatio_ = ratio;
    shownPalette_ = palette;
    shownImage_ = w->image;
  }

  QLabel* label_;
  double shownRatio_ = 0;
  int shownPalette_ = PlatPaletteDay;
  PlatBitmap shownImage_ = nullptr;
};

}  // namespace

ControlMirror* MakeStaticMirror(PlatWindowRec* w, QWidget* parent) {
  return new StaticMirror(w, new QLabel(parent));
}
