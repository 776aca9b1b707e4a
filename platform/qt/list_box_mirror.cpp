// A list box: its items and selection from the record; a person's choice
// stored in the record and, with LBS_NOTIFY, told to the parent. A choice is a
// change of the selection: Qt also moves its current row on its own (to the
// first row when the list takes the focus), which selects nothing.

#include <QListWidget>

#include "platform/qt/mirror_common.h"

namespace {

int SelectedRow(const QListWidget* list) {
  QList<QListWidgetItem*> chosen = list->selectedItems();
  return chosen.isEmpty() ? -1 : list->row(chosen.first());
}

class ListBoxMirror : public ControlMirror {
 public:
  ListBoxMirror(PlatWindowRec* w, QListWidget* list) : ControlMirror(w, list), list_(list) {
    QObject::connect(list, &QListWidget::itemSelectionChanged, [w, list] {
      if (Syncing() || !LiveWindow(w)) return;
      int row = SelectedRow(list);
      if (row == w->selection) return;
      w->selection = row;
      if (w->style & PlatLbsNotify) PostCommand(w, PlatLbnSelChange);
    });
    // A double click, a click, or Enter on a row chooses it, as a person means
    // it in a desktop list (Qt takes Enter itself, as activating the row).
    auto choose = [w](QListWidgetItem*) {
      if (LiveWindow(w) && (w->style & PlatLbsNotify)) PostCommand(w, PlatLbnDoubleClick);
    };
    QObject::connect(list, &QListWidget::itemDoubleClicked, choose);
    QObject::connect(list, &QListWidget::itemClicked, choose);
    QObject::connect(list, &QListWidget::itemActivated, choose);
  }
  void SyncContents() override {
    const PlatWindowRec* w = Record();
    bool same = list_->count() == int(w->items.size());
    for (int i = 0; same && i < list_->count(); ++i) same = list_->item(i)->text() == ToQt(w->items[size_t(i)].text);
    if (!same) {
      list_->clear();
      for (const ListItem& item : w->items) {
        const QString text = ToQt(item.text);
        list_->addItem(text);
        // A row in a right-to-left script stands at the right, as it is read.
        if (text.isRightToLeft()) list_->item(list_->count() - 1)->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
      }
    }
    if (list_->currentRow() == w->selection && SelectedRow(list_) == w->selection) return;
    list_->setCurrentRow(w->selection);
    if (w->selection < 0) list_->clearSelection();
  }

 private:
  QListWidget* list_;
};

}  // namespace

ControlMirror* MakeListBoxMirror(PlatWindowRec* w, QWidget* parent) {
  return new ListBoxMirror(w, new QListWidget(parent));
}
