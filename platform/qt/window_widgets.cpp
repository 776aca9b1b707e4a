// Widgets mirroring the window records. Records stay the truth: a widget is
// brought in line with its record after every change, and what a person does to
// a widget is posted to the reader as the message its record would send.

#include "platform/qt/window_widgets.h"

#include <algorithm>

#include <QAbstractSlider>
#include <QApplication>
#include <QAction>
#include <QActionGroup>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QIcon>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QPixmap>
#include <QPointer>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegion>
#include <QScreen>
#include <QScrollBar>
#include <QStyleOptionToolButton>
#include <QStylePainter>
#include <QToolButton>
#include <QWheelEvent>
#include <QWidget>
#include <unordered_map>

#include "platform/raster/surface.h"
#include "platform/window_system/window_system.h"

namespace {

constexpr int kOkStripHeight = 30;

std::unordered_map<PlatWindow, QWidget*> g_widgets;
void (*g_firstFrame)() = nullptr;
bool g_firstFramePainted = false;
int g_syncing = 0;  // a widget is being brought in line: its own signals are not input

struct Syncing {
  Syncing() { ++g_syncing; }
  ~Syncing() { --g_syncing; }
};

QString ToQt(const std::u16string& text) { return QString::fromUtf16(text.data(), qsizetype(text.size())); }
std::u16string FromQt(const QString& text) { return text.toStdU16String(); }

// A label without its key text; '&' stays as Qt's mnemonic mark.
QString MenuLabel(const std::u16string& text) {
  size_t cut = text.find(char16_t(0x08));
  return ToQt(text.substr(0, cut));
}
QString KeyText(const std::u16string& text) {
  size_t cut = text.find(char16_t(0x08));
  return cut == std::u16string::npos ? QString() : ToQt(text.substr(cut + 1));
}
QString PlainLabel(const std::u16string& text) {
  QString out = MenuLabel(text);
  out.remove(QLatin1Char('&'));
  return out;
}

void PostCommand(PlatWindowRec* control, unsigned code) {
  if (PlatWindow parent = LiveWindow(control->parent)) {
    PlatPostMessage(parent, PlatWmCommand,
                    PlatWParam(uint16_t(control->id)) | (PlatWParam(code & 0xFFFF) << 16),
                    reinterpret_cast<PlatLParam>(control));
  }
}

QImage ImageOfSurface(PlatSurface surface, int width, int height) {
  if (!surface) return QImage();
  int32_t sw = 0, sh = 0;
  PlatSurfaceSize(surface, &sw, &sh);
  width = std::min(width, int(sw));
  height = std::min(height, int(sh));
  if (width <= 0 || height <= 0) return QImage();
  return QImage(reinterpret_cast<const uchar*>(RasterSurfacePixels(surface)), width, height,
                qsizetype(RasterSurfaceStride(surface)) * 4, QImage::Format_RGB32);
}

// Draws the part of a surface that `area` (widget coordinates, the surface at
// the origin) covers, and white only where the area reaches past the surface:
// the widget is opaque, so nothing under it needs filling first.
void PaintSurfaceArea(QPainter& p, PlatSurface surface, const QRect& area) {
  int32_t sw = 0, sh = 0;
  PlatSurfaceSize(surface, &sw, &sh);
  QImage image = ImageOfSurface(surface, sw, sh);
  const QRect shown = area & QRect(0, 0, image.width(), image.height());
  if (!shown.isEmpty()) p.drawImage(shown.topLeft(), image, shown);
  const QRegion beyond = QRegion(area) - QRegion(shown);
  for (const QRect& r : beyond) p.fillRect(r, Qt::white);
}

// Asks Qt to repaint just what the reader drew on the widget's surface since
// the last refresh.
void UpdateChanged(QWidget* widget, PlatSurface surface) {
  PlatRect changed;
  if (!surface || !RasterTakeChanged(surface, &changed)) return;
  widget->update(changed.left, changed.top, changed.right - changed.left,
                 changed.bottom - changed.top);
}

// The images of a bitmap resource, as a Qt image.
QImage BitmapImage(PlatModule module, int id) {
  PlatBitmap bitmap = PlatLoadBitmap(module, id);
  if (!bitmap) return QImage();
  int32_t w = 0, h = 0;
  PlatBitmapSize(bitmap, &w, &h);
  QImage out;
  if (PlatSurface s = RasterCreateSurface(w, h)) {
    PlatDrawBitmap(s, 0, 0, w, h, bitmap, 0, 0);
    out = ImageOfSurface(s, w, h).copy();
    PlatDeleteSurface(s);
  }
  PlatDeleteBitmap(bitmap);
  return out;
}

unsigned VirtualKey(const QKeyEvent* e) {
  int k = e->key();
  if (k >= Qt::Key_A && k <= Qt::Key_Z) return unsigned('A' + (k - Qt::Key_A));
  if (k >= Qt::Key_0 && k <= Qt::Key_9) return unsigned('0' + (k - Qt::Key_0));
  if (k >= Qt::Key_F1 && k <= Qt::Key_F12) return unsigned(PlatVkF1 + (k - Qt::Key_F1));
  switch (k) {
    case Qt::Key_PageUp: return PlatVkPrior;
    case Qt::Key_PageDown: return PlatVkNext;
    case Qt::Key_End: return PlatVkEnd;
    case Qt::Key_Home: return PlatVkHome;
    case Qt::Key_Left: return PlatVkLeft;
    case Qt::Key_Up: return PlatVkUp;
    case Qt::Key_Right: return PlatVkRight;
    case Qt::Key_Down: return PlatVkDown;
    case Qt::Key_Return:
    case Qt::Key_Enter: return PlatVkReturn;
    case Qt::Key_Escape: return PlatVkEscape;
    case Qt::Key_Backspace: return PlatVkBack;
    case Qt::Key_Tab: return PlatVkTab;
    case Qt::Key_Space: return PlatVkSpace;
    case Qt::Key_Delete: return PlatVkDelete;
    default: return 0;
  }
}

unsigned ScrollCode(int action);

// The wheel turns in steps of 120; each step moves by as many rows as Qt's
// setting for wheel scrolling asks, each row as one click on a bar's arrow.
constexpr int kWheelStep = 120;

// --- a top-level window: its client surface, its controls, a person's input

class TopView : public QWidget {
 public:
  explicit TopView(PlatWindowRec* w) : window_(w) {
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::StrongFocus);
    if (w->kind == ControlKind::Dialog) {
      setWindowFlag(Qt::Dialog);
      setWindowModality(Qt::ApplicationModal);
      if (w->exStyle & PlatWsExCaptionOkButton) {
        ok_ = new QPushButton(QStringLiteral("OK"), this);
        ok_->setFocusPolicy(Qt::NoFocus);
        QObject::connect(ok_, &QPushButton::clicked, [w] {
          if (LiveWindow(w)) PlatPostMessage(w, PlatWmCommand, PlatIdOk, 0);
        });
      }
    }
    if (w->windowClass->iconId) {
      PlatResource icon = PlatFindResource(PlatResIcon, w->windowClass->iconId);
      QPixmap pixmap;
      if (const void* bytes = PlatLoadResource(icon)) {
        pixmap.loadFromData(static_cast<const uchar*>(bytes), PlatResourceSize(icon));
        setWindowIcon(QIcon(pixmap));
      }
    }
  }
  int Strip() const { return ok_ ? kOkStripHeight : 0; }
  // The window's own vertical scroll bar stands right of its client area.
  int Bar() const { return bar_ ? bar_->sizeHint().width() : 0; }
  void Sync() {
    Syncing s;
    setWindowTitle(ToQt(window_->title));
    if (window_->scroll.present && !bar_) MakeOwnBar();
    int w = window_->rect.right - window_->rect.left;
    int h = window_->rect.bottom - window_->rect.top;
    if (!isFullScreen() && (width() != w + Bar() || height() != h + Strip())) resize(w + Bar(), h + Strip());
    if (ok_) ok_->setGeometry(width() - 70, h + 3, 64, kOkStripHeight - 6);
    SyncOwnBar();
    setEnabled(window_->enabled);
    if (window_->visible && !isVisible()) ShowOverOwner();
    if (!window_->visible && isVisible()) hide();
  }
  void SyncOwnBar() {
    if (!bar_) return;
    Syncing s;
    bar_->setGeometry(width() - Bar(), 0, Bar(), height() - Strip());
    if (!bar_->isSliderDown()) {
      bar_->setRange(window_->scroll.min, window_->scroll.max);
      bar_->setPageStep(std::max<int>(1, int(window_->scroll.page)));
      bar_->setValue(window_->scroll.position);
    }
    bar_->show();
  }

 protected:
  void paintEvent(QPaintEvent* e) override {
    QPainter p(this);
    PlatRect client;
    if (!PlatGetClientRect(window_, &client)) {
      p.fillRect(e->rect(), Qt::white);
      return;
    }
    const QRect clientArea = e->rect() & QRect(0, 0, client.right, client.bottom);
    PaintSurfaceArea(p, window_->surface, clientArea);
    const QRegion rest = QRegion(e->rect()) - QRegion(clientArea);
    if (ok_) {
      for (const QRect& r : rest) p.fillRect(r, palette().window());
    } else {
      for (const QRect& r : rest) p.fillRect(r, Qt::white);
    }
    if (!g_firstFramePainted && window_->kind == ControlKind::None && window_->surface) {
      g_firstFramePainted = true;
      if (g_firstFrame) g_firstFrame();
    }
  }
  void resizeEvent(QResizeEvent*) override {
    if (g_syncing || !LiveWindow(window_)) return;
    SyncOwnBar();
    int w = width() - Bar(), h = height() - Strip();
    PlatRect r = window_->rect;
    if (r.right - r.left == w && r.bottom - r.top == h) return;
    Syncing s;
    ApplyRect(window_, {r.left, r.top, r.left + w, r.top + h}, 0);
  }
  void mousePressEvent(QMouseEvent* e) override {
    setFocus();
    QPoint at = e->position().toPoint();
    PlatPostMessage(window_, PlatWmLButtonDown, 1, PlatMakeLParam(uint16_t(at.x()), uint16_t(at.y())));
  }
  void mouseReleaseEvent(QMouseEvent* e) override {
    QPoint at = e->position().toPoint();
    PlatPostMessage(window_, PlatWmLButtonUp, 0, PlatMakeLParam(uint16_t(at.x()), uint16_t(at.y())));
  }
  void keyPressEvent(QKeyEvent* e) override {
    unsigned vk = VirtualKey(e);
    if (!vk) return QWidget::keyPressEvent(e);
    char16_t unit = e->text().size() == 1 ? char16_t(e->text().at(0).unicode()) : 0;
    PlatWindow target = PlatGetFocus();
    if (!target || TopLevelOf(target) != window_) target = window_;
    PlatPostMessage(target, PlatWmKeyDown, vk, PlatMakeLParam(1, uint16_t(unit)));
    PlatPostMessage(target, PlatWmKeyUp, vk, 1);
  }
  // The keyboard goes back to the window that owns a closed dialog; without a
  // window manager nobody else would give it back.
  void hideEvent(QHideEvent* e) override {
    if (owner_ && owner_->isVisible()) owner_->activateWindow();
    QWidget::hideEvent(e);
  }
  void wheelEvent(QWheelEvent* e) override {
    if (!bar_) return QWidget::wheelEvent(e);
    wheel_ += e->angleDelta().y();
    const int steps = wheel_ / kWheelStep;
    wheel_ %= kWheelStep;
    const unsigned code = steps > 0 ? PlatSbLineUp : PlatSbLineDown;
    for (int i = 0; i < std::abs(steps) * QApplication::wheelScrollLines(); ++i) {
      PlatPostMessage(window_, PlatWmVScroll, code, 0);
    }
    e->accept();
  }
  // Tab and the arrows belong to the reader, not to Qt's focus chain.
  bool focusNextPrevChild(bool) override { return false; }
  void closeEvent(QCloseEvent* e) override {
    // The reader decides: its close handling destroys the window and saves.
    e->ignore();
    if (LiveWindow(window_)) PlatPostMessage(window_, PlatWmClose, 0, 0);
  }
  void changeEvent(QEvent* e) override {
    if (e->type() == QEvent::ActivationChange && isActiveWindow() && LiveWindow(window_) &&
        ActiveWindow() != window_ && !g_syncing) {
      Activate(window_, PlatWaActive);
    }
    QWidget::changeEvent(e);
  }

 private:
  void MakeOwnBar() {
    bar_ = new QScrollBar(Qt::Vertical, this);
    bar_->setFocusPolicy(Qt::NoFocus);
    PlatWindowRec* w = window_;
    QScrollBar* bar = bar_;
    // The bar's actions reach the window itself, as its own bar's do (no control).
    QObject::connect(bar, &QAbstractSlider::actionTriggered, [w, bar](int action) {
      if (g_syncing || !LiveWindow(w) || action == QAbstractSlider::SliderNoAction) return;
      const unsigned code = ScrollCode(action);
      const int position = action == QAbstractSlider::SliderMove ? bar->sliderPosition() : 0;
      PlatPostMessage(w, PlatWmVScroll, PlatWParam(code) | (PlatWParam(uint16_t(position)) << 16), 0);
    });
    QObject::connect(bar, &QAbstractSlider::sliderReleased, [w, bar] {
      if (!LiveWindow(w)) return;
      PlatPostMessage(w, PlatWmVScroll, PlatSbThumbPosition | (PlatWParam(uint16_t(bar->sliderPosition())) << 16), 0);
    });
  }
  // A dialog opens centred over the window that owns it.
  void ShowOverOwner() {
    QWidget* owner = window_->kind == ControlKind::Dialog ? TopWidget(window_->parent) : nullptr;
    owner_ = owner;
    if (owner && owner->isVisible()) {
      QPoint at = owner->frameGeometry().center() - QPoint(width() / 2, height() / 2);
      // Kept on the screen, its caption within reach.
      if (QScreen* screen = owner->screen()) {
        const QRect room = screen->availableGeometry();
        at.setX(std::clamp(at.x(), room.left(), std::max(room.left(), room.right() + 1 - width())));
        at.setY(std::clamp(at.y(), room.top(), std::max(room.top(), room.bottom() + 1 - height())));
      }
      move(at);
    }
    show();
  }

  PlatWindowRec* window_;
  QPushButton* ok_ = nullptr;
  QScrollBar* bar_ = nullptr;
  QPointer<QWidget> owner_;  // of a dialog shown over it
  int wheel_ = 0;  // wheel turned, not yet a whole step
};

// --- the command bar or the shell's menu bar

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

class BarView : public QWidget {
 public:
  explicit BarView(PlatWindowRec* w, QWidget* parent) : QWidget(parent), bar_(w) {
    setAutoFillBackground(true);
    layout_ = new QHBoxLayout(this);
    layout_->setContentsMargins(2, 0, 2, 0);
    layout_->setSpacing(1);
  }
  void Sync() {
    Syncing s;
    if (bar_->menu != builtMenu_ || bar_->buttons.size() != builtButtons_ ||
        bar_->imageCount != builtImages_ || bar_->barLabels.size() != builtLabels_) {
      Build();
    }
    for (auto& [id, action] : actions_) {
      uint32_t state = PlatGetMenuState(bar_->menu, id, PlatMfByCommand);
      if (state == PlatMenuItemMissing) continue;
      ShowMark(action, state);
      action->setEnabled(!(state & (PlatMfGrayed | PlatMfDisabled)));
    }
  }

 private:
  void Clear() {
    while (QLayoutItem* item = layout_->takeAt(0)) {
      delete item->widget();
      delete item;
    }
    for (QMenu* m : menus_) delete m;
    menus_.clear();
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
        action->setShortcut(QKeySequence(keys));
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
        layout_->addWidget(button);
      }
    }
    QImage images = bar_->bitmapId ? BitmapImage(bar_->module, bar_->bitmapId) : QImage();
    for (const ToolButtonRec& b : bar_->buttons) {
      auto* button = new QToolButton(this);
      button->setFocusPolicy(Qt::NoFocus);
      button->setAutoRaise(true);
      button->setFixedSize(22, 22);
      if (!images.isNull()) {
        QImage one = images.copy(b.button.image * bar_->imageWidth, 0, bar_->imageWidth, bar_->imageHeight);
        button->setIcon(QIcon(QPixmap::fromImage(one)));
        button->setIconSize(QSize(bar_->imageWidth, bar_->imageHeight));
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
    }
    layout_->addStretch(1);
  }

  PlatWindowRec* bar_;
  QHBoxLayout* layout_;
  std::vector<QMenu*> menus_;
  std::unordered_map<int, QAction*> actions_;
  std::unordered_map<QMenu*, QActionGroup*> radioGroups_;
  PlatMenu builtMenu_ = nullptr;
  size_t builtButtons_ = size_t(-1), builtLabels_ = 0;
  int builtImages_ = -1;
};

// --- controls

class OwnerDrawView : public QWidget {
 public:
  OwnerDrawView(PlatWindowRec* w, QWidget* parent) : QWidget(parent), control_(w) {
    setAttribute(Qt::WA_OpaquePaintEvent);
    setCursor(Qt::PointingHandCursor);
  }

 protected:
  void paintEvent(QPaintEvent* e) override {
    QPainter p(this);
    if (LiveWindow(control_) && control_->surface) PaintSurfaceArea(p, control_->surface, e->rect());
    else p.fillRect(e->rect(), Qt::white);
  }
  void mouseReleaseEvent(QMouseEvent*) override {
    if (LiveWindow(control_)) PlatPostMessage(control_, PlatBmClick, 0, 0);
  }

 private:
  PlatWindowRec* control_;
};

unsigned ScrollCode(int action) {
  switch (action) {
    case QAbstractSlider::SliderSingleStepAdd: return PlatSbLineDown;
    case QAbstractSlider::SliderSingleStepSub: return PlatSbLineUp;
    case QAbstractSlider::SliderPageStepAdd: return PlatSbPageDown;
    case QAbstractSlider::SliderPageStepSub: return PlatSbPageUp;
    case QAbstractSlider::SliderToMinimum: return PlatSbTop;
    case QAbstractSlider::SliderToMaximum: return PlatSbBottom;
    case QAbstractSlider::SliderMove: return PlatSbThumbTrack;
    default: return PlatSbEndScroll;
  }
}

QWidget* MakeControl(PlatWindowRec* w, QWidget* parent) {
  switch (w->kind) {
    case ControlKind::ScrollBar: {
      auto* bar = new QScrollBar(Qt::Vertical, parent);
      bar->setFocusPolicy(Qt::NoFocus);
      QObject::connect(bar, &QAbstractSlider::actionTriggered, [w, bar](int action) {
        if (g_syncing || !LiveWindow(w) || action == QAbstractSlider::SliderNoAction) return;
        unsigned code = ScrollCode(action);
        int position = action == QAbstractSlider::SliderMove ? bar->sliderPosition() : 0;
        if (PlatWindow parent = LiveWindow(w->parent)) {
          PlatPostMessage(parent, PlatWmVScroll, PlatWParam(code) | (PlatWParam(uint16_t(position)) << 16),
                          reinterpret_cast<PlatLParam>(w));
        }
      });
      QObject::connect(bar, &QAbstractSlider::sliderReleased, [w, bar] {
        if (!LiveWindow(w)) return;
        if (PlatWindow parent = LiveWindow(w->parent)) {
          PlatWParam code = PlatSbThumbPosition | (PlatWParam(uint16_t(bar->sliderPosition())) << 16);
          PlatPostMessage(parent, PlatWmVScroll, code, reinterpret_cast<PlatLParam>(w));
        }
      });
      return bar;
    }
    case ControlKind::ListBox: {
      auto* list = new QListWidget(parent);
      QObject::connect(list, &QListWidget::currentRowChanged, [w](int row) {
        if (g_syncing || !LiveWindow(w)) return;
        w->selection = row;
        if (w->style & PlatLbsNotify) PostCommand(w, PlatLbnSelChange);
      });
      QObject::connect(list, &QListWidget::itemDoubleClicked, [w](QListWidgetItem*) {
        if (LiveWindow(w) && (w->style & PlatLbsNotify)) PostCommand(w, PlatLbnDoubleClick);
      });
      return list;
    }
    case ControlKind::Edit: {
      if (w->style & PlatEsMultiLine) {
        auto* edit = new QPlainTextEdit(parent);
        QObject::connect(edit, &QPlainTextEdit::textChanged, [w, edit] {
          if (g_syncing || !LiveWindow(w)) return;
          w->title = FromQt(edit->toPlainText());
          PostCommand(w, PlatEnChange);
        });
        return edit;
      }
      auto* edit = new QLineEdit(parent);
      QObject::connect(edit, &QLineEdit::textEdited, [w, edit](const QString& text) {
        if (!LiveWindow(w)) return;
        w->title = FromQt(text);
        w->selStart = w->selEnd = uint32_t(edit->cursorPosition());
        PostCommand(w, PlatEnChange);
      });
      QObject::connect(edit, &QLineEdit::cursorPositionChanged, [w, edit](int, int now) {
        if (g_syncing || !LiveWindow(w)) return;
        if (edit->hasSelectedText()) {
          w->selStart = uint32_t(edit->selectionStart());
          w->selEnd = uint32_t(edit->selectionEnd());
        } else {
          w->selStart = w->selEnd = uint32_t(now);
        }
      });
      return edit;
    }
    case ControlKind::Button: {
      uint32_t type = w->style & PlatBsTypeMask;
      if (type == PlatBsOwnerDraw) return new OwnerDrawView(w, parent);
      QAbstractButton* button;
      if (type == PlatBsRadioButton || type == PlatBsAutoRadioButton) {
        auto* radio = new QRadioButton(parent);
        radio->setAutoExclusive(false);
        button = radio;
      } else {
        button = new QPushButton(parent);
      }
      QObject::connect(button, &QAbstractButton::clicked, [w] {
        if (g_syncing || !LiveWindow(w)) return;
        PlatPostMessage(w, PlatBmClick, 0, 0);
        MirrorChanged(w);
      });
      return button;
    }
    case ControlKind::Static: return new QLabel(parent);
    case ControlKind::Bar: return new BarView(w, parent);
    default: return nullptr;
  }
}

void SyncControl(PlatWindowRec* w, QWidget* widget) {
  Syncing s;
  widget->setGeometry(w->rect.left, w->rect.top, w->rect.right - w->rect.left, w->rect.bottom - w->rect.top);
  switch (w->kind) {
    case ControlKind::ScrollBar: {
      auto* bar = static_cast<QScrollBar*>(widget);
      if (!bar->isSliderDown()) {
        bar->setRange(w->scroll.min, w->scroll.max);
        bar->setPageStep(std::max<int>(1, int(w->scroll.page)));
        bar->setValue(w->scroll.position);
      }
      break;
    }
    case ControlKind::ListBox: {
      auto* list = static_cast<QListWidget*>(widget);
      bool same = list->count() == int(w->items.size());
      for (int i = 0; same && i < list->count(); ++i) same = list->item(i)->text() == ToQt(w->items[size_t(i)].text);
      if (!same) {
        list->clear();
        for (const ListItem& item : w->items) list->addItem(ToQt(item.text));
      }
      if (list->currentRow() != w->selection) list->setCurrentRow(w->selection);
      break;
    }
    case ControlKind::Edit:
      if (auto* multi = dynamic_cast<QPlainTextEdit*>(widget)) {
        if (multi->toPlainText() != ToQt(w->title)) multi->setPlainText(ToQt(w->title));
        multi->document()->setDefaultTextOption(
            QTextOption((w->style & PlatEsRight) ? Qt::AlignRight : Qt::AlignLeft));
      } else if (auto* edit = dynamic_cast<QLineEdit*>(widget)) {
        if (edit->text() != ToQt(w->title)) edit->setText(ToQt(w->title));
        edit->setMaxLength(w->limit ? int(w->limit) : 32767);
        edit->setAlignment((w->style & PlatEsRight) ? Qt::AlignRight : Qt::AlignLeft);
        uint32_t a = std::min(w->selStart, w->selEnd), b = std::max(w->selStart, w->selEnd);
        if (b > a) edit->setSelection(int(a), int(b - a));
        else edit->setCursorPosition(int(a));
      }
      break;
    case ControlKind::Button:
      if (auto* button = dynamic_cast<QAbstractButton*>(widget)) {
        button->setText(MenuLabel(w->title));
        button->setCheckable(dynamic_cast<QRadioButton*>(widget) != nullptr);
        button->setChecked(w->check == PlatBstChecked);
      } else {
        widget->update();
      }
      break;
    case ControlKind::Static: {
      auto* label = static_cast<QLabel*>(widget);
      if (w->image) {
        int32_t iw = 0, ih = 0;
        PlatBitmapSize(w->image, &iw, &ih);
        PlatSurface surface = RasterCreateSurface(iw, ih);
        if (surface) {
          PlatDrawBitmap(surface, 0, 0, iw, ih, w->image, 0, 0);
          label->setPixmap(QPixmap::fromImage(ImageOfSurface(surface, iw, ih).copy()));
          PlatDeleteSurface(surface);
        }
      } else {
        label->setText(PlainLabel(w->title));
        label->setAlignment((w->style & 0x3) == PlatSsCenter ? Qt::AlignHCenter : Qt::AlignLeft);
      }
      break;
    }
    case ControlKind::Bar: static_cast<BarView*>(widget)->Sync(); break;
    default: break;
  }
  widget->setEnabled(w->enabled);
  widget->setVisible(w->visible);
}

QWidget* WidgetOf(PlatWindow window) {
  auto it = g_widgets.find(window);
  return it == g_widgets.end() ? nullptr : it->second;
}

}  // namespace

QWidget* TopWidget(PlatWindow window) {
  PlatWindowRec* w = LiveWindow(window);
  return w && IsTopLevel(w) ? WidgetOf(w) : nullptr;
}

void SetFirstFrameCallback(void (*callback)()) { g_firstFrame = callback; }

void MirrorCreated(PlatWindow window) {
  PlatWindowRec* w = LiveWindow(window);
  if (!w || WidgetOf(w)) return;
  QWidget* widget = nullptr;
  if (IsTopLevel(w)) {
    // The device's task bar and another program's windows have no widget.
    if ((w->kind != ControlKind::None && w->kind != ControlKind::Dialog) || w->remote) return;
    widget = new TopView(w);
  } else {
    QWidget* parent = WidgetOf(w->parent);
    if (!parent) return;
    widget = MakeControl(w, parent);
  }
  if (!widget) return;
  g_widgets[w] = widget;
  MirrorChanged(w);
  // Children made before their parent's widget existed.
  for (PlatWindow child : w->children) MirrorCreated(child);
}

void MirrorChanged(PlatWindow window) {
  PlatWindowRec* w = LiveWindow(window);
  QWidget* widget = w ? WidgetOf(w) : nullptr;
  if (!widget) return;
  if (IsTopLevel(w)) static_cast<TopView*>(widget)->Sync();
  else SyncControl(w, widget);
}

void MirrorDestroyed(PlatWindow window) {
  auto it = g_widgets.find(window);
  if (it == g_widgets.end()) return;
  QWidget* widget = it->second;
  g_widgets.erase(it);
  // Children's widgets go with their parent's.
  for (auto c = g_widgets.begin(); c != g_widgets.end();) {
    if (widget->isAncestorOf(c->second)) c = g_widgets.erase(c);
    else ++c;
  }
  widget->hide();
  widget->deleteLater();
}

void RefreshAll() {
  for (auto& [window, widget] : g_widgets) {
    PlatWindowRec* w = LiveWindow(window);
    if (!w) continue;
    if (IsTopLevel(w)) UpdateChanged(widget, w->surface);
    else if (w->kind == ControlKind::ScrollBar) SyncControl(w, widget);
    else if (w->kind == ControlKind::Button && (w->style & PlatBsTypeMask) == PlatBsOwnerDraw) UpdateChanged(widget, w->surface);
  }
}

void ClosePopups() {
  while (QWidget* popup = QApplication::activePopupWidget()) {
    if (!popup->close()) break;
  }
}
