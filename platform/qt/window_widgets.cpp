// Widgets mirroring the window records. Records stay the truth: a widget is
// brought in line with its record after every change, and what a person does to
// a widget is posted to the reader as the message its record would send. The
// top-level windows are here; each kind of child control has its own file
// (platform/qt/*_mirror.cpp).

#include "platform/qt/window_widgets.h"

#include <QApplication>
#include <QBuffer>
#include <QByteArray>
#include <QChildEvent>
#include <QCloseEvent>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QIcon>
#include <QImageReader>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QMoveEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QRegion>
#include <QScreen>
#include <QStyleHints>
#include <QScrollBar>
#include <QTimer>
#include <QWheelEvent>
#include <QWidget>
#include <QWindow>
#include <algorithm>
#include <unordered_map>

#include "platform/qt/accessible_panes.h"
#include "platform/qt/ctrl_letter_keys.h"
#include "platform/qt/menu_keys.h"
#include "platform/qt/mirror_common.h"
#include "platform/qt/own_scroll_bar.h"
#include "platform/qt/screen_palette.h"
#include "platform/qt/store_loan.h"
#include "platform/qt/wheel_input.h"
#include "platform/window_system/front_end.h"
#include "platform/window_system/window_system.h"

namespace {

// A PNG, read as PNG: asked to guess, Qt loads every image format plugin there
// is (and the libraries they need) to ask each whether it reads the data.
QPixmap PngPixmap(const void* bytes, size_t size) {
  QByteArray data = QByteArray::fromRawData(static_cast<const char*>(bytes), qsizetype(size));
  QBuffer buffer(&data);
  QImageReader reader(&buffer, "png");
  reader.setAutoDetectImageFormat(false);
  return QPixmap::fromImage(reader.read());
}

// The window's icon: the art drawn at each size the desktop asks for (a
// screen of more device pixels takes a larger one), else the one picture.
QIcon ProgramIcon(int id, const void* bytes, size_t size) {
  QIcon icon;
  for (int side : {16, 32, 48, 64, 128, 256}) {
    const PlatResource sized = PlatFindResource(PlatResIcon, PlatIconAtSize(id, side));
    if (const void* png = PlatLoadResource(sized)) icon.addPixmap(PngPixmap(png, PlatResourceSize(sized)));
  }
  if (icon.isNull()) icon.addPixmap(PngPixmap(bytes, size));
  return icon;
}

constexpr int kOkStripHeight = 30;

void (*g_firstFrame)() = nullptr;
bool g_firstFramePainted = false;

unsigned VirtualKey(const QKeyEvent* e) {
  const int k = KeyWithCtrlLetter(e);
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
    case Qt::Key_Tab:
    case Qt::Key_Backtab: return PlatVkTab;  // Shift+Tab, Shift held
    case Qt::Key_Space: return PlatVkSpace;
    case Qt::Key_Delete: return PlatVkDelete;
    default: return 0;
  }
}

// The character a key types, as the reader's messages carry it. Ctrl with a
// letter gives that letter's control character (Ctrl+A 1, Ctrl+V 22), whatever
// text the platform attaches, so that an edit box can select all and paste as
// on the desktop; otherwise the one UTF-16 unit of Qt's text, or 0.
char16_t TypedUnit(const QKeyEvent* e) {
  const int k = KeyWithCtrlLetter(e);
  const Qt::KeyboardModifiers held = e->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
  if (held == Qt::ControlModifier && k >= Qt::Key_A && k <= Qt::Key_Z) return char16_t(1 + (k - Qt::Key_A));
  return e->text().size() == 1 ? char16_t(e->text().at(0).unicode()) : 0;
}

// A key the reader has no code for that still types a printable character (a
// Hebrew letter, a comma, an asterisk) goes in as PlatVkCharacter.
// The reader's modifier bits of an input event.
uint16_t HeldKeys(const QInputEvent* e) {
  uint16_t keys = 0;
  if (e->modifiers() & Qt::ShiftModifier) keys |= PlatMkShift;
  if (e->modifiers() & Qt::ControlModifier) keys |= PlatMkControl;
  return keys;
}

unsigned KeyCode(const QKeyEvent* e, char16_t unit) {
  const unsigned vk = VirtualKey(e);
  if (vk) return vk;
  return unit >= u' ' && unit != 0x7F ? unsigned(PlatVkCharacter) : 0u;
}

QWidget* WidgetOf(PlatWindow window);

// The widget of the control that holds the reader's focus within `top`, or none.
QWidget* FocusWidgetIn(PlatWindow top) {
  PlatWindow focus = PlatGetFocus();
  return focus && focus != top && TopLevelOf(focus) == top ? WidgetOf(focus) : nullptr;
}

// Qt's focus moves (a click, Tab) become the reader's focus.
class FocusFollower : public QObject {
 public:
  FocusFollower(PlatWindowRec* w, QObject* parent) : QObject(parent), control_(w) {}

 protected:
  bool eventFilter(QObject*, QEvent* e) override {
    if (e->type() == QEvent::FocusIn && !Syncing() && LiveWindow(control_) && PlatGetFocus() != control_) {
      SyncGuard guard;
      PlatSetFocus(control_);
    }
    return false;
  }

 private:
  PlatWindowRec* control_;
};

// A window shown moments ago may not be on the screen yet: a window manager
// places it first. Its place is known once it is exposed (within half a second).
void WaitUntilPlaced(QWidget* window, const PlatWindowRec* record) {
  if (!window->isVisible() && record && record->visible) window->show();
  QWindow* handle = window->windowHandle();
  if (!handle || !window->isVisible()) return;
  QElapsedTimer waited;
  waited.start();
  while (!handle->isExposed() && waited.elapsed() < 500) {
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents, 20);
  }
}

// What the window manager adds around a window, told by one it has framed.
QSize FrameAround(const QWidget* framed) {
  return {std::max(0, framed->frameGeometry().width() - framed->geometry().width()),
          std::max(0, framed->frameGeometry().height() - framed->geometry().height())};
}

// The top-left at which a frame of `outer` size stands within `room`, as near
// `at` as it can; a frame larger than the room keeps its top-left in it.
QPoint KeptWithin(QPoint at, QSize outer, const QRect& room) {
  return {std::max(room.left(), std::min(at.x(), room.right() + 1 - outer.width())),
          std::max(room.top(), std::min(at.y(), room.bottom() + 1 - outer.height()))};
}

// --- a top-level window: its client surface, its controls, a person's input

class TopView : public QWidget {
 public:
  explicit TopView(PlatWindowRec* w) : window_(w), loan_(this, w) {
    MarkAccessibleTop(this, w);
    FollowPixelRatio();
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::StrongFocus);
    // The memory of a size the window no longer has goes back once resizing
    // has settled and the new size is painted; not on every step of a drag.
    giveBack_.setSingleShot(true);
    giveBack_.setInterval(300);
    QObject::connect(&giveBack_, &QTimer::timeout, [] { PlatHeapGiveBackFreed(); });
    if (w->kind == ControlKind::Dialog) {
      // A modal dialog over its owner's window, which the desktop keeps it above.
      if (QWidget* owner = WidgetOf(TopLevelOf(w->parent))) setParent(owner, Qt::Dialog);
      else setWindowFlag(Qt::Dialog);
      setWindowModality(Qt::ApplicationModal);
      if (w->exStyle & PlatWsExCaptionOkButton) ok_ = MakeStripButton(QStringLiteral("OK"), PlatIdOk);
      if (w->exStyle & PlatWsExCaptionCancelButton) cancel_ = MakeStripButton(QStringLiteral("Cancel"), PlatIdCancel);
    }
    if (w->windowClass->iconId) {
      PlatResource icon = PlatFindResource(PlatResIcon, w->windowClass->iconId);
      if (const void* bytes = PlatLoadResource(icon)) setWindowIcon(ProgramIcon(w->windowClass->iconId, bytes, PlatResourceSize(icon)));
    }
  }
  ~TopView() override { loan_.End(Surface()); }
  int Strip() const { return ok_ ? kOkStripHeight : 0; }
  // The window's own vertical scroll bar stands right of its client area.
  int Bar() const { return bar_ ? bar_->sizeHint().width() : 0; }
  void Sync() {
    SyncGuard guard;
    setWindowTitle(ToQt(window_->title));
    if (window_->scroll.present && !bar_) bar_ = MakeOwnScrollBar(window_, this);
    int w = window_->rect.right - window_->rect.left;
    int h = window_->rect.bottom - window_->rect.top;
    if (!isFullScreen() && (width() != w + Bar() || height() != h + Strip())) resize(w + Bar(), h + Strip());
    if (ok_) ok_->setGeometry(width() - 70, h + 3, 64, kOkStripHeight - 6);
    if (cancel_) cancel_->setGeometry(width() - 140, h + 3, 64, kOkStripHeight - 6);
    if (bar_) SyncOwnScrollBar(bar_, window_, QRect(width() - Bar(), 0, Bar(), height() - Strip()));
    setEnabled(window_->enabled);
    if (palette_ != window_->palette) {
      // The whole window repaints in the new colours, and that paint lends
      // the store again.
      loan_.End(window_->surface);
      palette_ = window_->palette;
      // Qt's own parts of every window (menus, bars, dialogs, boxes) follow
      // the main window's palette.
      if (window_->kind == ControlKind::None) ApplyScreenPalette(palette_);
      update();
    }
    if (window_->visible && !isVisible()) Show();
    if (!window_->visible && isVisible()) hide();
  }
  // Asks Qt to repaint what the reader drew since the last refresh.
  void ShowChanged() { loan_.ShowChanged(window_->surface); }

 protected:
  void paintEvent(QPaintEvent* e) override {
    QPainter p(this);
    PlatRect client;
    if (!PlatGetClientRect(window_, &client)) {
      p.fillRect(e->rect(), Qt::white);
      return;
    }
    const QRect clientRect(0, 0, client.right, client.bottom);
    const QRect clientArea = e->rect() & clientRect;
    // Only the main window draws straight into the store, in either palette:
    // its surface holds the colours shown.
    const bool mayLend = window_->kind == ControlKind::None;
    if (!loan_.Paint(p, window_->surface, clientRect, e->region(), mayLend)) {
      PaintSurfaceArea(p, window_->surface, clientArea, palette_);
    }
    const QRegion rest = QRegion(e->rect()) - QRegion(clientArea);
    if (ok_) {
      for (const QRect& r : rest) p.fillRect(r, palette().window());
    } else {
      for (const QRect& r : rest) p.fillRect(r, ScreenWhite(palette_));
    }
    if (!g_firstFramePainted && window_->kind == ControlKind::None && window_->surface) {
      g_firstFramePainted = true;
      if (g_firstFrame) g_firstFrame();
    }
  }
  bool event(QEvent* e) override {
    // Qt offers every key to the focus first as a possible shortcut, and a
    // shortcut (Alt+F3) then takes the press: Alt released after it was not
    // pressed alone, even when the release comes before the search dialog.
    if (e->type() == QEvent::ShortcutOverride) altAlone_.Pressed(static_cast<QKeyEvent*>(e));
    if (e->type() == QEvent::ScreenChangeInternal) FollowPixelRatio();
    // A child is painted to probe it only where Qt's sync starts: not inside a
    // paint, nor while a child is being deleted. A new size ends the loan in
    // resizeEvent, once the surface has followed it.
    if (e->type() != QEvent::Resize) loan_.BeforeQtPaints(Surface(), e->type() == QEvent::UpdateRequest);
    if (e->type() == QEvent::ChildAdded) {
      QObject* child = static_cast<QChildEvent*>(e)->child();
      // A dialog parented here is a window of its own, not drawn in this store.
      if (child->isWidgetType() && !static_cast<QWidget*>(child)->isWindow()) child->installEventFilter(this);
    }
    // A child widget deleted uncovers what it covered, as one hidden does.
    // (Its widget part may be gone by then: only the object is asked.)
    if (e->type() == QEvent::ChildRemoved && static_cast<QChildEvent*>(e)->child()->isWidgetType()) {
      loan_.ChildUncovered(Surface());
    }
    return QWidget::event(e);
  }
  bool eventFilter(QObject* watched, QEvent* e) override {
    if (watched == windowHandle()) {
      if (e->type() == QEvent::Expose && !fitted_ && window_->kind == ControlKind::None && !window_->parent) {
        fitted_ = true;
        // Once the expose is handled: a new size inside it left the scroll bars unpainted.
        QTimer::singleShot(0, this, [this] { FitOnScreen(); });
      }
      // The window's own events come first: an expose or a size change syncs.
      if (e->type() == QEvent::PlatformSurface || e->type() == QEvent::WinIdChange) loan_.End(Surface());
      else loan_.BeforeQtPaints(Surface(), false);
    } else if (watched->isWidgetType() && watched->parent() == this && !static_cast<QWidget*>(watched)->isWindow()) {
      const QEvent::Type t = e->type();
      if (t == QEvent::Hide || t == QEvent::Move || t == QEvent::Resize) {
        loan_.ChildUncovered(Surface());
      }
      if (t == QEvent::Paint) loan_.ChildPainting(static_cast<QWidget*>(watched));
    }
    return false;
  }
  void showEvent(QShowEvent* e) override {
    QWidget::showEvent(e);
    FollowPixelRatio();
    if (windowHandle() && windowHandle() != watchedWindow_) {
      windowHandle()->installEventFilter(this);
      watchedWindow_ = windowHandle();
    }
  }
  void resizeEvent(QResizeEvent*) override {
    giveBack_.start();
    // Qt reallocates the store at its next sync, so the loan ends first. A
    // new client size gives the surface pixels of its own at that size,
    // copied from the store once: taking them back at the old size first
    // would copy them twice (the window is painted whole after a new size).
    FollowQtSize();
    loan_.End(Surface());
  }
  // The window's record follows a size a person gave Qt's window.
  void FollowQtSize() {
    if (Syncing() || !LiveWindow(window_)) return;
    if (bar_) SyncOwnScrollBar(bar_, window_, QRect(width() - Bar(), 0, Bar(), height() - Strip()));
    int w = width() - Bar(), h = height() - Strip();
    PlatRect r = window_->rect;
    if (r.right - r.left == w && r.bottom - r.top == h) return;
    SyncGuard guard;
    ApplyRect(window_, {r.left, r.top, r.left + w, r.top + h}, 0);
  }
  QPushButton* MakeStripButton(const QString& label, int command) {
    auto* button = new QPushButton(label, this);
    button->setFocusPolicy(Qt::NoFocus);
    PlatWindowRec* w = window_;
    QObject::connect(button, &QPushButton::clicked, [w, command] {
      if (LiveWindow(w)) PlatPostMessage(w, PlatWmCommand, PlatWParam(command), 0);
    });
    return button;
  }
  void Show() {
    bool dialog = window_->kind == ControlKind::Dialog;
    if (dialog && parentWidget()) PlaceOverOwner();
    if (!dialog && window_->parent && !isVisible()) PlaceAsAsked();
    show();
    // The main window takes the keyboard as it comes up, as a window manager
    // would give it: without one X leaves it under the pointer, and the menus'
    // keys answer only in an active window.
    if (!dialog && !window_->parent) activateWindow();
    if (!dialog) return;
    raise();
    activateWindow();
    // The control the reader focused; else the dialog itself, so Qt does not
    // hand the focus to a control the reader did not choose.
    if (QWidget* focus = FocusWidgetIn(window_)) focus->setFocus();
    else setFocus();
  }
  // Centred over the owner's window, and whole on the owner's screen with its
  // frame: a dialog larger than the screen's free area is made smaller (its
  // lists scroll), so that its buttons stay on the screen.
  void PlaceOverOwner() {
    QWidget* owner = parentWidget();
    WaitUntilPlaced(owner, LiveWindow(TopLevelOf(window_->parent)));
    QScreen* screen = owner->screen() ? owner->screen() : QGuiApplication::primaryScreen();
    if (!screen) return;
    const QRect room = screen->availableGeometry();
    // The owner's frame tells what the window manager adds around a window.
    const QRect ownerFrame = owner->frameGeometry();
    const QRect ownerInside = owner->geometry();
    const int frameWidth = std::max(0, ownerFrame.width() - ownerInside.width());
    const int frameHeight = std::max(0, ownerFrame.height() - ownerInside.height());
    const int width = std::min(this->width(), room.width() - frameWidth);
    const int height = std::min(this->height(), room.height() - frameHeight);
    if (width != this->width() || height != this->height()) resize(width, height);
    const QPoint at = ownerFrame.center() - QPoint((width + frameWidth) / 2, (height + frameHeight) / 2);
    move(KeptWithin(at, QSize(width + frameWidth, height + frameHeight), room));
  }
  // A window the reader opens beside its main window goes where it asks (its
  // client area; its frame around it as the main window's is around that
  // one, before the window manager has framed it), kept wholly on the main
  // window's screen with its frame.
  void PlaceAsAsked() {
    const QPoint at(window_->rect.left, window_->rect.top);
    QWidget* owner = WidgetOf(TopLevelOf(window_->parent));
    QScreen* screen = owner && owner->screen() ? owner->screen() : QGuiApplication::primaryScreen();
    if (!owner || !screen) {
      move(at);
      return;
    }
    const QPoint frameAt = at - (owner->geometry().topLeft() - owner->frameGeometry().topLeft());
    move(KeptWithin(frameAt, size() + FrameAround(owner), screen->availableGeometry()));
  }
  // The window's record follows the place it stands at on the screen, moved by
  // a person or the window manager: the reader places what it opens beside
  // the main window from its record. Only the place; nothing is repainted.
  void FollowQtPlace() {
    if (!LiveWindow(window_) || !isVisible()) return;
    const QPoint at = geometry().topLeft();
    const PlatRect r = window_->rect;
    if (r.left == at.x() && r.top == at.y()) return;
    SyncGuard guard;
    ApplyRect(window_, {at.x(), at.y(), at.x() + (r.right - r.left), at.y() + (r.bottom - r.top)},
              PlatSwpNoZOrder | PlatSwpNoActivate | PlatSwpNoRedraw);
  }
  void moveEvent(QMoveEvent*) override {
    // A move made while the record is being shown (a window placed as it
    // opens) is followed once that is done.
    if (Syncing()) QTimer::singleShot(0, this, [this] { FollowQtPlace(); });
    else FollowQtPlace();
  }
  // The main window's size leaves out the window manager's frame: on a small
  // screen, or at a large scale, its lower end (the lower pane's last lines and
  // scroll arrow) stood below the screen. Once it is on the screen with its
  // frame, a window larger than the screen's free area is made smaller and
  // moved into it.
  void FitOnScreen() {
    QScreen* screen = this->screen();
    if (!screen || isFullScreen() || isMaximized()) return;
    const QRect room = screen->availableGeometry();
    const QRect frame = frameGeometry();
    const int frameWidth = std::max(0, frame.width() - width());
    const int frameHeight = std::max(0, frame.height() - height());
    const int width = std::min(this->width(), room.width() - frameWidth);
    const int height = std::min(this->height(), room.height() - frameHeight);
    if (width == this->width() && height == this->height()) return;
    resize(width, height);
    move(std::clamp(frame.x(), room.left(), room.right() + 1 - width - frameWidth),
         std::clamp(frame.y(), room.top(), room.bottom() + 1 - height - frameHeight));
    // Painted whole once the new size has settled, the scroll bars with it.
    QTimer::singleShot(0, this, [this] {
      loan_.End(Surface());
      update();
    });
  }
  void mousePressEvent(QMouseEvent* e) override {
    altAlone_.Interrupted();
    setFocus();
    // A press soon after a double click, where it was, is a triple click.
    const bool third = sinceDoubleClick_.isValid() &&
                       sinceDoubleClick_.elapsed() < QGuiApplication::styleHints()->mouseDoubleClickInterval() &&
                       (e->position().toPoint() - doubleClickAt_).manhattanLength() < 6;
    sinceDoubleClick_.invalidate();
    PostMouse(e, third ? PlatWmLButtonDblClk : PlatWmLButtonDown, third ? 3 : 1);
  }
  void mouseDoubleClickEvent(QMouseEvent* e) override {
    sinceDoubleClick_.start();
    doubleClickAt_ = e->position().toPoint();
    PostMouse(e, PlatWmLButtonDblClk, 2);
  }
  // Without mouse tracking Qt reports moves only while a button is held.
  void mouseMoveEvent(QMouseEvent* e) override {
    PostMouse(e, PlatWmMouseMove, (e->buttons() & Qt::LeftButton) ? 1 : 0);
  }
  void mouseReleaseEvent(QMouseEvent* e) override { PostMouse(e, PlatWmLButtonUp, 0); }
  void PostMouse(QMouseEvent* e, unsigned message, PlatWParam buttons) {
    const QPoint at = e->position().toPoint();
    PlatSetKeysHeld(HeldKeys(e));
    PlatPostMessage(window_, message, buttons,
                    PlatMakeLParam(uint16_t(std::max(0, at.x())), uint16_t(std::max(0, at.y()))));
  }
  void wheelEvent(QWheelEvent* e) override { DeliverWheelEvent(window_, e, e->position().toPoint()); }
  void keyReleaseEvent(QKeyEvent* e) override {
    if (altAlone_.Released(e)) OpenFirstMenu(this);
    QWidget::keyReleaseEvent(e);
  }
  void keyPressEvent(QKeyEvent* e) override {
    altAlone_.Pressed(e);
    if (IsMenuKey(e) && OpenFirstMenu(this)) return;
    if (TriggerCtrlLetterShortcut(e)) return;
    const char16_t unit = TypedUnit(e);
    const unsigned vk = KeyCode(e, unit);
    if (!vk) return QWidget::keyPressEvent(e);
    PlatWindow target = PlatGetFocus();
    if (!target || TopLevelOf(target) != window_) target = window_;
    PlatSetKeysHeld(HeldKeys(e));
    PlatPostMessage(target, PlatWmKeyDown, vk, PlatMakeLParam(1, uint16_t(unit)));
    PlatPostMessage(target, PlatWmKeyUp, vk, 1);
  }
  // The keyboard goes back to the window that owns a closed dialog; without a
  // window manager nobody else would give it back.
  void hideEvent(QHideEvent* e) override {
    loan_.End(Surface());
    if (window_->kind == ControlKind::Dialog && parentWidget() && parentWidget()->isVisible()) {
      parentWidget()->activateWindow();
    }
    QWidget::hideEvent(e);
  }
  // In the main window Tab and the arrows belong to the reader; a dialog's Tab
  // moves through its tab stops.
  bool focusNextPrevChild(bool next) override {
    return window_->kind == ControlKind::Dialog && QWidget::focusNextPrevChild(next);
  }
  void closeEvent(QCloseEvent* e) override {
    // The reader decides: its close handling destroys the window and saves.
    e->ignore();
    if (LiveWindow(window_)) PlatPostMessage(window_, PlatWmClose, 0, 0);
  }
  void changeEvent(QEvent* e) override {
    if (e->type() == QEvent::ActivationChange && isActiveWindow() && LiveWindow(window_) &&
        ActiveWindow() != window_ && !Syncing()) {
      Activate(window_, PlatWaActive);
    }
    QWidget::changeEvent(e);
  }

 private:
  // The reader draws at the device pixels of the screen the window stands on
  // (a ratio below 1 is drawn at 1 and made smaller by Qt).
  void FollowPixelRatio() {
    const double ratio = std::max(1.0, devicePixelRatioF());
    if (!LiveWindow(window_) || PixelRatioOf(window_) == ratio) return;
    loan_.End(Surface());
    SetPixelRatio(window_, ratio);
    update();
  }
  // The surface while the window's record lives.
  PlatSurface Surface() const {
    PlatWindowRec* w = LiveWindow(window_);
    return w ? w->surface : nullptr;
  }

  PlatWindowRec* window_;
  StoreLoan loan_;
  QWindow* watchedWindow_ = nullptr;
  bool fitted_ = false;  // the main window was held to the screen once it was shown
  QPushButton* ok_ = nullptr;
  QPushButton* cancel_ = nullptr;
  QScrollBar* bar_ = nullptr;
  AltAlone altAlone_;
  QElapsedTimer sinceDoubleClick_;
  QPoint doubleClickAt_;
  int palette_ = PlatPaletteDay;
  QTimer giveBack_;
};

// The widget of each mirrored window; `control` is none for a top-level window.
struct Mirrored {
  QWidget* widget;
  ControlMirror* control;
};
std::unordered_map<PlatWindow, Mirrored> g_widgets;

QWidget* WidgetOf(PlatWindow window) {
  auto it = g_widgets.find(window);
  return it == g_widgets.end() ? nullptr : it->second.widget;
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
  Mirrored made{nullptr, nullptr};
  if (IsTopLevel(w)) {
    // The device's task bar and another program's windows have no widget.
    if ((w->kind != ControlKind::None && w->kind != ControlKind::Dialog) || w->remote) return;
    made.widget = new TopView(w);
  } else {
    QWidget* parent = WidgetOf(w->parent);
    if (!parent) return;
    made.control = MakeControlMirror(w, parent);
    if (made.control) made.widget = made.control->Widget();
    if (made.widget && w->parent->kind == ControlKind::Dialog) {
      // Only the dialog's tab stops are on Tab's way.
      if (!(w->style & PlatWsTabStop) && (made.widget->focusPolicy() & Qt::TabFocus)) {
        made.widget->setFocusPolicy(Qt::ClickFocus);
      }
      made.widget->installEventFilter(new FocusFollower(w, made.widget));
    }
  }
  if (!made.widget) return;
  g_widgets[w] = made;
  MirrorChanged(w);
  // Children made before their parent's widget existed.
  for (PlatWindow child : w->children) MirrorCreated(child);
}

void MirrorChanged(PlatWindow window) {
  PlatWindowRec* w = LiveWindow(window);
  auto it = w ? g_widgets.find(w) : g_widgets.end();
  if (it == g_widgets.end()) return;
  if (it->second.control) SyncControl(it->second.control);
  else static_cast<TopView*>(it->second.widget)->Sync();
}

void MirrorDestroyed(PlatWindow window) {
  auto it = g_widgets.find(window);
  if (it == g_widgets.end()) return;
  QWidget* widget = it->second.widget;
  g_widgets.erase(it);
  // Children's widgets (and every mirror, a child of its widget) go with their parent's.
  for (auto c = g_widgets.begin(); c != g_widgets.end();) {
    if (widget->isAncestorOf(c->second.widget)) c = g_widgets.erase(c);
    else ++c;
  }
  widget->hide();
  widget->deleteLater();
}

void RefreshAll() {
  for (auto& [window, mirrored] : g_widgets) {
    PlatWindowRec* w = LiveWindow(window);
    if (!w) continue;
    if (mirrored.control) mirrored.control->RefreshBeforeWait();
    else static_cast<TopView*>(mirrored.widget)->ShowChanged();
  }
}

void ClosePopups() {
  while (QWidget* popup = QApplication::activePopupWidget()) {
    if (!popup->close()) break;
  }
}
