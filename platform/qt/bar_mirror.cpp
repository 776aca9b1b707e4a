// The command bar or the shell's menu bar: drop-down buttons for its menu's
// popups (with their marks and keys), tool buttons with their images and tips,
// and a short note in the space they leave. A person's choice is posted to the bar's parent as WM_COMMAND.

#include <QAction>
#include <QActionGroup>
#include <QHBoxLayout>
#include <QIcon>
#include <QKeySequence>
#include <QMenu>
#include <QPixmap>
#include <QResizeEvent>
#include <QEvent>
#include <QStyleOptionToolButton>
#include <QStylePainter>
#include <QToolButton>
#include <QWidget>
#include <algorithm>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/qt/bar_note.h"
#include "platform/qt/fontconfig_loader.h"
#include "platform/qt/menu_keys.h"
#include "platform/qt/mirror_common.h"
#include "platform/qt/window_widgets.h"

namespace {

// A bar button that opens a popup, drawn as a plain text button: Qt's corner
// arrow would cover the end of a label as long as "Bottom".
class DropButton : public QToolButton {
 public:
  using QToolButton::QToolButton;

 protected:
  void paintEvent(QPaintEvent*) override {
    QStylePainter painter(this);
    QStyleOptionToolButton option;
    initStyleOption(&option);
    option.features &= ~QStyleOptionToolButton::HasMenu;
    painter.drawComplexControl(QStyle::CC_ToolButton, option);
  }
};

// The keys a menu item's key text binds. "+" needs Shift on most layouts, so
// Ctrl with the "=" key beside it answers as Ctrl++ does, as desktop programs
// zoom.
QList<QKeySequence> ShortcutsFor(const QString& keys) {
  QList<QKeySequence> out{QKeySequence(keys)};
  if (keys.endsWith(QStringLiteral("++"))) out.push_back(QKeySequence(keys.chopped(1) + QLatin1Char('=')));
  return out;
}

class BarView : public QWidget {
 public:
  BarView(PlatWindowRec* w, QWidget* parent) : QWidget(parent), bar_(w) {
    setAutoFillBackground(true);
    layout_ = new QHBoxLayout(this);
    layout_->setContentsMargins(2, 0, 2, 0);
    layout_->setSpacing(1);
    note_ = new BarNote(this);
  }
  // A bar is filled in several steps (menu, images, buttons) before it is
  // shown, and each step changes what it holds: it is built once, when Qt
  // polishes it on its way to the screen (before its buttons are shown and
  // laid out), or before the front end next waits for input if it stays
  // hidden, so its keys work from the first event on.
  void Sync() {
    if (bar_->menu != builtMenu_ || bar_->buttons.size() != builtButtons_ ||
        bar_->imageCount != builtImages_ || bar_->barLabels.size() != builtLabels_) {
      pending_ = true;
      if (testAttribute(Qt::WA_WState_Polished)) BuildPending();
    }
    SyncMarks();
    SyncNote();
  }
  // The icons at the screen's device pixels, in the window's palette.
  void SyncIcons() {
    const double ratio = std::max(1.0, devicePixelRatioF());
    const int palette = ScreenPaletteOf(bar_);
    if (ratio == iconRatio_ && palette == iconPalette_) return;
    iconRatio_ = ratio;
    iconPalette_ = palette;
    for (size_t i = 0; i < tools_.size() && i < toolImages_.size(); ++i) {
      if (!toolImages_[i].isNull()) tools_[i]->setIcon(QIcon(ScreenPixmap(toolImages_[i], ratio, palette)));
    }
  }
  void BuildPending() {
    if (!pending_) return;
    pending_ = false;
    if (window()->isVisible()) WaitForFontconfig();  // the new buttons are laid out at once
    Build();
    SyncMarks();
  }

 protected:
  bool event(QEvent* e) override {
    if (e->type() == QEvent::Polish) {
      BuildPending();
      // Laying the buttons out measures their labels, Qt's first text: on the
      // way to the screen that waits until the window is shown, so the reader
      // fills its panes meanwhile.
      if (!window()->isVisible()) layout_->setEnabled(false);
    }
    if (e->type() == QEvent::Show && !layout_->isEnabled()) {
      WaitForFontconfig();
      layout_->setEnabled(true);
      layout_->activate();
    }
    return QWidget::event(e);
  }

 private:
  void SyncNote() {
    if (bar_->barNoteCount == shownNotes_) return;
    shownNotes_ = bar_->barNoteCount;
    if (bar_->barNote.empty()) return;
    note_->Show(ToQt(bar_->barNote), int(bar_->barNoteMilliseconds));
    PlaceNote();
  }
  // The note stands in the room right of the buttons; where that is too narrow
  // for it, it covers the buttons at the bar's right end while it is shown.
  void PlaceNote() {
    int left = 0;
    for (QToolButton* b : drops_) left = std::max(left, b->isVisible() ? b->geometry().right() + 1 : 0);
    for (QToolButton* b : tools_) left = std::max(left, b->isVisible() ? b->geometry().right() + 1 : 0);
    left += layout_->spacing() + 2;
    const int room = width() - left;
    const int wanted = std::min(width(), note_->sizeHint().width());
    if (room < wanted) left = std::max(0, width() - wanted);
    note_->setGeometry(left, 0, width() - left, height());
    note_->raise();
  }
  void SyncMarks() {
    for (auto& [id, action] : actions_) {
      uint32_t state = PlatGetMenuState(bar_->menu, id, PlatMfByCommand);
      if (state == PlatMenuItemMissing) continue;
      ShowMark(action, state);
      action->setEnabled(!(state & (PlatMfGrayed | PlatMfDisabled)));
    }
  }
  void Clear() {
    while (QLayoutItem* item = layout_->takeAt(0)) {
      delete item->widget();
      delete item;
    }
    for (QMenu* m : menus_) delete m;
    menus_.clear();
    drops_.clear();
    tools_.clear();
    toolImages_.clear();
    radioGroups_.clear();
    actions_.clear();
  }
  // As the device draws its menus: a check or a radio mark on a marked item,
  // nothing on the others. Qt draws an empty box beside any checkable action,
  // so only a marked action is checkable; a radio mark groups it with the
  // other radio items of its popup, which shows it as a dot.
  void ShowMark(QAction* action, uint32_t state) {
    bool checked = state & PlatMfChecked;
    bool radio = checked && (state & PlatMfRadioCheck);
    auto* menu = qobject_cast<QMenu*>(action->parent());
    if (radio && menu && !action->actionGroup()) {
      QActionGroup*& group = radioGroups_[menu];
      if (!group) group = new QActionGroup(menu);
      group->addAction(action);
    } else if (!radio && action->actionGroup()) {
      action->actionGroup()->removeAction(action);
    }
    action->setCheckable(checked);
    action->setChecked(checked);
  }
  QMenu* BuildMenu(PlatMenu menu) {
    auto* qmenu = new QMenu;
    menus_.push_back(qmenu);
    for (const MenuItemRec& item : menu->items) {
      if (item.separator) {
        qmenu->addSeparator();
        continue;
      }
      if (item.popup) {
        qmenu->addMenu(BuildMenu(item.popup))->setText(MenuLabel(item.text));
        continue;
      }
      QAction* action = qmenu->addAction(MenuLabel(item.text));
      ShowMark(action, item.state);
      QString keys = KeyText(item.text);
      if (!keys.isEmpty()) {
        action->setShortcuts(ShortcutsFor(keys));
        action->setShortcutContext(Qt::ApplicationShortcut);
        // Shortcuts work only through widgets that hold the action.
        if (QWidget* top = window()) top->addAction(action);
      }
      int id = item.id;
      PlatWindowRec* bar = bar_;
      QObject::connect(action, &QAction::triggered, [bar, id] {
        if (LiveWindow(bar) && LiveWindow(bar->parent)) {
          PlatPostMessage(bar->parent, PlatWmCommand, PlatWParam(uint16_t(id)), 0);
        }
        // The reader sets the marks; put the widget back in line until it does.
        MirrorChanged(bar);
      });
      actions_[id] = action;
    }
    return qmenu;
  }
  void Build() {
    Clear();
    builtMenu_ = bar_->menu;
    builtButtons_ = bar_->buttons.size();
    builtImages_ = bar_->imageCount;
    builtLabels_ = bar_->barLabels.size();
    if (bar_->menu) {
      // The shell's menu bar names its buttons; a command bar shows its menu's popups.
      std::vector<std::pair<QString, PlatMenu>> drops;
      if (!bar_->barButtons.empty()) {
        for (size_t i = 0; i < bar_->barButtons.size(); ++i) {
          QString label = i < bar_->barLabels.size() ? ToQt(bar_->barLabels[i]) : QString();
          drops.push_back({label, PlatGetSubMenu(bar_->menu, bar_->barButtons[i].popup)});
        }
      } else {
        for (const MenuItemRec& item : bar_->menu->items) drops.push_back({MenuLabel(item.text), item.popup});
      }
      for (auto& [label, popup] : drops) {
        if (!popup) continue;
        auto* button = new DropButton(this);
        button->setText(label);
        // Fixed sizes keep the buttons where a script (or a test) expects them.
        button->setFixedSize(48, 22);
        button->setFocusPolicy(Qt::NoFocus);
        button->setPopupMode(QToolButton::InstantPopup);
        button->setMenu(BuildMenu(popup));
        WatchMenuKeys(button);
        layout_->addWidget(button);
        drops_.push_back(button);
      }
    }
    // The strip with its transparency: no box of paper around an icon on a
    // tool bar of the desktop's colour.
    QImage images = bar_->bitmapId ? BitmapImageWithAlpha(bar_->bitmapId) : QImage();
    for (const ToolButtonRec& b : bar_->buttons) {
      auto* button = new QToolButton(this);
      button->setFocusPolicy(Qt::NoFocus);
      button->setAutoRaise(true);
      button->setFixedSize(22, 22);
      if (!images.isNull()) {
        toolImages_.push_back(images.copy(b.button.image * bar_->imageWidth, 0, bar_->imageWidth, bar_->imageHeight));
        button->setIconSize(QSize(bar_->imageWidth, bar_->imageHeight));
      } else {
        toolImages_.emplace_back();
      }
      button->setToolTip(ToQt(b.tip));
      button->setAccessibleName(ToQt(b.tip));
      int command = b.button.command;
      PlatWindowRec* bar = bar_;
      QObject::connect(button, &QToolButton::clicked, [bar, command] {
        if (LiveWindow(bar) && LiveWindow(bar->parent)) {
          PlatPostMessage(bar->parent, PlatWmCommand, PlatWParam(uint16_t(command)), 0);
        }
      });
      layout_->addWidget(button);
      tools_.push_back(button);
    }
    layout_->addStretch(1);
    FitDrops();
    iconRatio_ = 0;
    SyncIcons();
  }

  // Menus past the device's two that the bar has no room for are hidden, the
  // last first, rather than squeezing every button; their items' keys still work.
  void FitDrops() {
    const QMargins m = layout_->contentsMargins();
    const int spacing = layout_->spacing();
    int needed = m.left() + m.right();
    int shown = 0;
    for (QToolButton* b : tools_) needed += b->width() + (shown++ ? spacing : 0);
    for (QToolButton* d : drops_) needed += d->width() + (shown++ ? spacing : 0);
    for (size_t i = drops_.size(); i-- > kAlwaysShownDrops;) {
      const bool fits = needed <= width();
      drops_[i]->setVisible(fits);
      if (!fits) needed -= drops_[i]->width() + spacing;
    }
  }

 protected:
  void resizeEvent(QResizeEvent* e) override {
    FitDrops();
    if (note_->isVisible()) PlaceNote();
    QWidget::resizeEvent(e);
  }

 private:

  static constexpr size_t kAlwaysShownDrops = 2;
  PlatWindowRec* bar_;
  QHBoxLayout* layout_;
  std::vector<QToolButton*> drops_, tools_;
  std::vector<QImage> toolImages_;  // each tool's icon as the strip holds it
  double iconRatio_ = 0;
  int iconPalette_ = PlatPaletteDay;
  std::vector<QMenu*> menus_;
  std::unordered_map<int, QAction*> actions_;
  std::unordered_map<QMenu*, QActionGroup*> radioGroups_;
  PlatMenu builtMenu_ = nullptr;
  size_t builtButtons_ = size_t(-1), builtLabels_ = 0;
  BarNote* note_ = nullptr;
  uint32_t shownNotes_ = 0;
  int builtImages_ = -1;
  bool pending_ = false;
};

class BarMirror : public ControlMirror {
 public:
  BarMirror(PlatWindowRec* w, BarView* view) : ControlMirror(w, view), view_(view) {}
  void SyncContents() override { view_->Sync(); }
  void RefreshBeforeWait() override {
    view_->BuildPending();
    view_->SyncIcons();
  }

 private:
  BarView* view_;
};

}  // namespace

ControlMirror* MakeBarMirror(PlatWindowRec* w, QWidget* parent) {
  return new BarMirror(w, new BarView(w, parent));
}
