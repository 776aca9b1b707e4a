// An edit box, one line or several: its text, alignment, limit and selection
// from the record; a person's typing stored in the record and told to the
// parent as EN_CHANGE.

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextDocument>
#include <QTextOption>
#include <algorithm>

#include "platform/qt/mirror_common.h"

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

class MultiLineEditMirror : public ControlMirror {
 public:
  MultiLineEditMirror(PlatWindowRec* w, QPlainTextEdit* edit) : ControlMirror(w, edit), edit_(edit) {
    QObject::connect(edit, &QPlainTextEdit::textChanged, [w, edit] {
      if (Syncing() || !LiveWindow(w)) return;
      w->title = FromQt(edit->toPlainText());
      PostCommand(w, PlatEnChange);
    });
  }
  void SyncContents() override {
    const PlatWindowRec* w = Record();
    if (edit_->toPlainText() != ToQt(w->title)) edit_->setPlainText(ToQt(w->title));
    edit_->document()->setDefaultTextOption(QTextOption(AlignmentOf(w)));
  }

 private:
  QPlainTextEdit* edit_;
};

}  // namespace

ControlMirror* MakeEditMirror(PlatWindowRec* w, QWidget* parent) {
  if (w->style & PlatEsMultiLine) return new MultiLineEditMirror(w, new QPlainTextEdit(parent));
  return new LineEditMirror(w, new QLineEdit(parent));
}
