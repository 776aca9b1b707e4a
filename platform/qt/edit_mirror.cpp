// An edit box: one line is a Qt line edit (its text, alignment, limit and
// selection from the record; a person's typing stored in the record and told to
// the parent as EN_CHANGE); several lines, or a box in stored order
// (PlatEsStoredOrder), are drawn by the reader's raster.

#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QWidget>
#include <algorithm>

#include "platform/qt/accessible_field.h"
#include "platform/qt/mirror_common.h"
#include "platform/raster/surface.h"

namespace {

Qt::Alignment AlignmentOf(const PlatWindowRec* w) {
  return (w->style & PlatEsRight) ? Qt::AlignRight : Qt::AlignLeft;
}

class LineEditMirror : public ControlMirror {
 public:
  LineEditMirror(PlatWindowRec* w, QLineEdit* edit) : ControlMirror(w, edit), edit_(edit) {
    QObject::connect(edit, &QLineEdit::textEdited, [w, edit](const QString& text) {
      if (!LiveWindow(w)) return;
      w->title = FromQt(text);
      w->selStart = w->selEnd = uint32_t(edit->cursorPosition());
      PostCommand(w, PlatEnChange);
    });
    QObject::connect(edit, &QLineEdit::cursorPositionChanged, [w, edit](int, int now) {
      if (Syncing() || !LiveWindow(w)) return;
      if (edit->hasSelectedText()) {
        w->selStart = uint32_t(edit->selectionStart());
        w->selEnd = uint32_t(edit->selectionEnd());
      } else {
        w->selStart = w->selEnd = uint32_t(now);
      }
    });
  }
  void SyncContents() override {
    const PlatWindowRec* w = Record();
    if (edit_->text() != ToQt(w->title)) edit_->setText(ToQt(w->title));
    edit_->setMaxLength(w->limit ? int(w->limit) : 32767);
    edit_->setAlignment(AlignmentOf(w));
    uint32_t a = std::min(w->selStart, w->selEnd), b = std::max(w->selStart, w->selEnd);
    if (b > a) edit_->setSelection(int(a), int(b - a));
    else edit_->setCursorPosition(int(a));
  }

 private:
  QLineEdit* edit_;
};

// A multi-line or stored-order edit box drawn by the reader's own text drawing, in the font the
// reader gave it, so a preview shows letters as the panes draw them. Its keys
// go on to the reader's edit box (through the window), which keeps the text.
class RasterEditView : public QWidget {
 public:
  RasterEditView(PlatWindowRec* w, QWidget* parent) : QWidget(parent), control_(w) {
    MarkAccessibleField(this, w);
    setFocusPolicy(Qt::StrongFocus);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    const int shown = LiveWindow(control_) ? ScreenPaletteOf(control_) : PlatPaletteDay;
    p.fillRect(rect(), ScreenWhite(shown));
    if (LiveWindow(control_) && width() > 2 && height() > 2) {
      // At the screen's device pixels, and opaque wherever the target keeps
      // alpha (Wayland's buffers), which a surface's pixels leave at 0.
      PlatSurface s = RasterCreateSurface(width(), height());
      if (s && RasterSetSurfaceScale(s, PixelRatioOf(control_))) {
        DrawEditText(s, control_, {1, 1, width() - 1, height() - 1}, DefaultFont());
        PaintSurfaceArea(p, s, rect(), shown);
      }
      PlatDeleteSurface(s);
    }
    p.setPen(hasFocus() ? palette().highlight().color() : palette().mid().color());
    p.drawRect(rect().adjusted(0, 0, -1, -1));
  }
  void keyPressEvent(QKeyEvent* e) override { e->ignore(); }

 private:
  // The box's text before the reader gives it a font of its own.
  static PlatFont DefaultFont() {
    static PlatFont font = [] {
      PlatFontRequest request{};
      request.height = 12;
      request.weight = PlatWeightNormal;
      return PlatCreateFont(&request);
    }();
    return font;
  }
  PlatWindowRec* control_;
};

class MultiLineEditMirror : public ControlMirror {
 public:
  using ControlMirror::ControlMirror;
  void SyncContents() override { Widget()->update(); }
};

}  // namespace

ControlMirror* MakeEditMirror(PlatWindowRec* w, QWidget* parent) {
  if (w->style & (PlatEsMultiLine | PlatEsStoredOrder)) return new MultiLineEditMirror(w, new RasterEditView(w, parent));
  return new LineEditMirror(w, new QLineEdit(parent));
}
