#include "platform/qt/menu_keys.h"

#include <QKeyEvent>
#include <QMenu>
#include <QPointer>
#include <QTimer>
#include <QToolButton>

namespace {

// The bar buttons beside each other that open menus, in bar order.
QList<QToolButton*> MenuButtons(QWidget* top) {
  QList<QToolButton*> out;
  for (QToolButton* b : top->findChildren<QToolButton*>()) {
    if (b->menu() && b->isVisible() && b->isEnabled()) out.push_back(b);
  }
  return out;
}

// Opens the button's menu once the current event is handled: showing a menu
// runs a nested loop, which must not start inside a key handler.
void OpenLater(QToolButton* button) {
  QPointer<QToolButton> guard(button);
  QTimer::singleShot(0, button, [guard] {
    if (!guard) return;
    guard->showMenu();
  });
}

// Left and Right in a bar's menu: the neighbour's menu opens instead, unless
// Right opens a submenu of the highlighted item.
class NeighbourMenus : public QObject {
 public:
  explicit NeighbourMenus(QToolButton* button) : QObject(button), button_(button) {}

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() != QEvent::KeyPress) return false;
    auto* key = static_cast<QKeyEvent*>(event);
    int step = key->key() == Qt::Key_Right ? 1 : key->key() == Qt::Key_Left ? -1 : 0;
    auto* menu = qobject_cast<QMenu*>(watched);
    if (!step || !menu || menu != button_->menu()) return false;
    if (step > 0 && menu->activeAction() && menu->activeAction()->menu()) return false;
    QList<QToolButton*> buttons = MenuButtons(button_->window());
    qsizetype at = buttons.indexOf(button_);
    if (at < 0 || buttons.size() < 2) return true;
    QToolButton* next = buttons[(at + step + buttons.size()) % buttons.size()];
    menu->close();
    OpenLater(next);
    return true;
  }

 private:
  QToolButton* button_;
};

}  // namespace

void WatchMenuKeys(QToolButton* button) {
  if (button && button->menu()) button->menu()->installEventFilter(new NeighbourMenus(button));
}

bool IsMenuKey(const QKeyEvent* event) {
  return event->key() == Qt::Key_F10 && (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
}

bool OpenFirstMenu(QWidget* top) {
  QList<QToolButton*> buttons = top ? MenuButtons(top) : QList<QToolButton*>();
  if (buttons.isEmpty()) return false;
  OpenLater(buttons.front());
  return true;
}

bool AltAlone::Pressed(const QKeyEvent* event) {
  armed_ = event->key() == Qt::Key_Alt && !event->isAutoRepeat();
  return false;
}

bool AltAlone::Released(const QKeyEvent* event) {
  bool open = armed_ && event->key() == Qt::Key_Alt;
  armed_ = false;
  return open;
}
