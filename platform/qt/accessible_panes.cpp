#include "platform/qt/accessible_panes.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QPointer>
#include <QWidget>
#include <QWindow>
#include <algorithm>
#include <map>
#include <vector>

#include "platform/qt/accessible_announcement.h"
#include "platform/qt/accessible_field.h"
#include "platform/qt/atspi_state_signal.h"
#include "platform/qt/mirror_common.h"
#include "platform/qt/screen_pixels.h"
#include "platform/qt/window_widgets.h"
#include "platform/window_system/headless.h"
#include "platform/window_system/window_system.h"

namespace {

const char kRecordProperty[] = "tamrivelWindow";

QRect ClientRect(const PlatRect& r) { return QRect(r.left, r.top, r.right - r.left, r.bottom - r.top); }

// Looked up anew for each query and never stored, since the window or the part may be gone by the
// next one. Null covers both cases, and callers turn it into an empty answer.
const AccessiblePart* PartOf(PlatWindow window, int part) {
  PlatWindowRec* w = LiveWindow(window);
  if (!w) return nullptr;
  auto it = w->accessible.find(part);
  return it == w->accessible.end() ? nullptr : &it->second;
}

// One row of a list part: its text as its name, selected and focused while
// the keyboard's highlight is on it.
class RowAccessible : public QAccessibleInterface {
 public:
  RowAccessible(QAccessibleInterface* list, PlatWindow window, int part, int row)
      : list_(list), window_(window), part_(part), row_(row) {}
  bool isValid() const override {
    const AccessiblePart* p = PartOf(window_, part_);
    return p && p->isList && row_ < int(p->rows.size());
  }
  QObject* object() const override { return nullptr; }
  QWindow* window() const override { return list_->window(); }
  QAccessibleInterface* parent() const override { return list_; }
  QAccessibleInterface* child(int) const override { return nullptr; }
  int childCount() const override { return 0; }
  int indexOfChild(const QAccessibleInterface*) const override { return -1; }
  QAccessibleInterface* childAt(int, int) const override { return nullptr; }
  QString text(QAccessible::Text t) const override {
    const AccessiblePart* p = PartOf(window_, part_);
    return p && t == QAccessible::Name && row_ < int(p->rows.size()) ? ToQt(p->rows[size_t(row_)]) : QString();
  }
  void setText(QAccessible::Text, const QString&) override {}
  // The rows share the list's height evenly.
  QRect rect() const override {
    const AccessiblePart* p = PartOf(window_, part_);
    const QRect all = list_->rect();
    if (!p || p->rows.empty()) return QRect();
    const int height = all.height() / int(p->rows.size());
    return QRect(all.left(), all.top() + row_ * height, all.width(), height);
  }
  QAccessible::Role role() const override { return QAccessible::ListItem; }
  QAccessible::State state() const override {
    QAccessible::State s;
    const AccessiblePart* p = PartOf(window_, part_);
    s.selectable = true;
    s.focusable = true;
    s.selected = p && p->highlighted == row_;
    s.focused = s.selected && list_->state().focused;
    const PlatListRow kind = p && row_ < int(p->kinds.size()) ? p->kinds[size_t(row_)] : PlatRowItem;
    s.expandable = kind != PlatRowItem;
    s.expanded = kind == PlatRowGroupOpen;
    s.collapsed = kind == PlatRowGroupClosed;
    return s;
  }

 private:
  QAccessibleInterface* list_;
  PlatWindow window_;
  int part_;
  int row_;
};

class PaneAccessible : public QAccessibleInterface, public QAccessibleTextInterface {
 public:
  PaneAccessible(QWidget* top, PlatWindow window, int part) : top_(top), window_(window), part_(part) {}

  // What a screen reader was last told of the part: its text and caret.
  struct Told {
    std::u16string text;
    int caret = 0;
    int selectionStart = 0, selectionEnd = 0;
  };
  Told told;
  bool toldFocused = false;
  int toldHighlight = -1;
  std::vector<std::u16string> toldRows;
  std::vector<PlatListRow> toldKinds;

  // The pane is the focus when it is the one the keys act on and the window
  // has the keyboard.
  bool HasFocus() const {
    const AccessiblePart* p = PartOf(window_, part_);
    return p && p->active && top_ && top_->hasFocus();
  }

  bool isValid() const override { return top_ && PartOf(window_, part_); }
  QObject* object() const override { return nullptr; }
  QWindow* window() const override { return top_ ? top_->windowHandle() : nullptr; }
  QAccessibleInterface* parent() const override { return QAccessible::queryAccessibleInterface(top_); }
  // A list part's rows, made the first time each is asked for.
  QAccessibleInterface* child(int index) const override {
    const AccessiblePart* p = PartOf(window_, part_);
    if (!p || !p->isList || index < 0 || index >= int(p->rows.size())) return nullptr;
    while (int(rows_.size()) <= index) {
      auto* made = new RowAccessible(const_cast<PaneAccessible*>(this), window_, part_, int(rows_.size()));
      rows_.push_back(QAccessible::registerAccessibleInterface(made));
    }
    return QAccessible::accessibleInterface(rows_[size_t(index)]);
  }
  int childCount() const override {
    const AccessiblePart* p = PartOf(window_, part_);
    return p && p->isList ? int(p->rows.size()) : 0;
  }
  int indexOfChild(const QAccessibleInterface* child) const override {
    for (size_t i = 0; i < rows_.size(); ++i) {
      if (QAccessible::accessibleInterface(rows_[i]) == child) return int(i) < childCount() ? int(i) : -1;
    }
    return -1;
  }
  ~PaneAccessible() override {
    for (QAccessible::Id id : rows_) QAccessible::deleteAccessibleInterface(id);
  }
  QAccessibleInterface* childAt(int, int) const override { return nullptr; }
  QString text(QAccessible::Text t) const override {
    const AccessiblePart* p = PartOf(window_, part_);
    return p && t == QAccessible::Name ? ToQt(p->name) : QString();
  }
  void setText(QAccessible::Text, const QString&) override {}
  QRect rect() const override {
    const AccessiblePart* p = PartOf(window_, part_);
    if (!p || !top_) return QRect();
    return ScreenRectOf(top_, ClientRect(p->area));
  }
  QAccessible::Role role() const override {
    const AccessiblePart* p = PartOf(window_, part_);
    return p && p->isList ? QAccessible::List : QAccessible::Document;
  }
  bool IsList() const {
    const AccessiblePart* p = PartOf(window_, part_);
    return p && p->isList;
  }
  QAccessible::State state() const override {
    QAccessible::State s;
    s.readOnly = true;
    s.multiLine = true;
    s.focusable = true;
    s.selectableText = true;
    s.focused = HasFocus();
    s.invisible = !top_ || !top_->isVisible();
    return s;
  }
  void* interface_cast(QAccessible::InterfaceType t) override {
    return t == QAccessible::TextInterface && !IsList() ? static_cast<QAccessibleTextInterface*>(this) : nullptr;
  }

  // The text interface: read only, the caret at the first unit shown, the
  // pane's selection as its one selection.
  void selection(int index, int* start, int* end) const override {
    const AccessiblePart* p = PartOf(window_, part_);
    const bool has = p && index == 0 && p->selectionStart < p->selectionEnd;
    *start = has ? p->selectionStart : 0;
    *end = has ? p->selectionEnd : 0;
  }
  int selectionCount() const override {
    const AccessiblePart* p = PartOf(window_, part_);
    return p && p->selectionStart < p->selectionEnd ? 1 : 0;
  }
  void addSelection(int, int) override {}
  void removeSelection(int) override {}
  void setSelection(int, int, int) override {}
  int cursorPosition() const override {
    const AccessiblePart* p = PartOf(window_, part_);
    return p ? p->visibleStart : 0;
  }
  void setCursorPosition(int) override {}
  QString text(int start, int end) const override {
    const AccessiblePart* p = PartOf(window_, part_);
    if (!p) return QString();
    const int size = int(p->text.size());
    start = std::clamp(start, 0, size);
    end = end < 0 ? size : std::clamp(end, start, size);
    return QString::fromUtf16(p->text.data() + start, end - start);
  }
  int characterCount() const override {
    const AccessiblePart* p = PartOf(window_, part_);
    return p ? int(p->text.size()) : 0;
  }
  // A unit on the screen has the box its letter is drawn in. The others stand
  // where they would be, a pixel in size: one before the screen just above
  // the pane, one after it just below, one on the screen without a letter of
  // its own (a line's end) just left of the letter before it. A screen
  // reader's review finds the units on the screen by these heights.
  QRect characterRect(int offset) const override {
    const AccessiblePart* p = PartOf(window_, part_);
    if (!p || !top_ || p->boxes.empty() || offset < 0 || offset >= int(p->text.size())) return QRect();
    const QRect pane = ClientRect(p->area);
    if (offset < p->boxes.front().start) return ScreenRectOf(top_, QRect(pane.left(), pane.top() - 1, 1, 1));
    if (offset >= p->boxes.back().end) return ScreenRectOf(top_, QRect(pane.left(), pane.bottom() + 1, 1, 1));
    auto after = std::upper_bound(p->boxes.begin(), p->boxes.end(), offset,
                                  [](int at, const PlatCharacterBox& box) { return at < box.start; });
    const QRect letter = ClientRect(std::prev(after)->box);
    if (offset < std::prev(after)->end) return ScreenRectOf(top_, letter);
    return ScreenRectOf(top_, QRect(letter.left() - 1, letter.top(), 1, letter.height()));
  }
  int offsetAtPoint(const QPoint& point) const override {
    const AccessiblePart* p = PartOf(window_, part_);
    if (!p || !top_) return -1;
    const QPoint at = ClientPointOf(top_, point);
    for (const PlatCharacterBox& box : p->boxes) {
      if (ClientRect(box.box).contains(at)) return box.start;
    }
    return -1;
  }
  void scrollToSubstring(int, int) override {}
  // The whole text is Hebrew: speech takes its Hebrew voice.
  QString attributes(int, int* start, int* end) const override {
    *start = 0;
    *end = characterCount();
    return QStringLiteral("language:he;");
  }

 private:
  QPointer<QWidget> top_;
  PlatWindow window_;
  int part_;
  mutable std::vector<QAccessible::Id> rows_;
};

// A reader's top-level window: its widgets' children, then its parts, then
// the object its announcements are heard from.
class TopAccessible : public QAccessibleWidget {
 public:
  TopAccessible(QWidget* widget, PlatWindow window) : QAccessibleWidget(widget, QAccessible::Window), window_(window) {}
  ~TopAccessible() override {
    for (auto& [part, id] : panes_) QAccessible::deleteAccessibleInterface(id);
    if (announcement_) QAccessible::deleteAccessibleInterface(announcement_);
  }
  int childCount() const override { return QAccessibleWidget::childCount() + int(Parts().size()) + 1; }
  QRect rect() const override { return ScreenRectOf(widget(), widget()->rect()); }
  // The active pane holds the focus in the window's place: one object only
  // claims it.
  QAccessible::State state() const override {
    QAccessible::State s = QAccessibleWidget::state();
    if (ActivePane()) s.focused = false;
    return s;
  }
  QAccessibleInterface* focusChild() const override {
    QAccessibleInterface* pane = ActivePane();
    return pane && widget()->hasFocus() ? pane : QAccessibleWidget::focusChild();
  }
  // The part the keys act on, or none.
  QAccessibleInterface* ActivePane() const {
    if (PlatWindowRec* w = LiveWindow(window_)) {
      for (const auto& [part, value] : w->accessible) {
        if (value.active) return Pane(part);
      }
    }
    return nullptr;
  }
  QAccessibleInterface* child(int index) const override {
    const int widgets = QAccessibleWidget::childCount();
    if (index < widgets) return QAccessibleWidget::child(index);
    std::vector<int> parts = Parts();
    if (index - widgets == int(parts.size())) return Announcement();
    if (index - widgets > int(parts.size())) return nullptr;
    return Pane(parts[size_t(index - widgets)]);
  }
  int indexOfChild(const QAccessibleInterface* child) const override {
    const int widgets = QAccessibleWidget::childCount();
    std::vector<int> parts = Parts();
    for (size_t i = 0; i < parts.size(); ++i) {
      if (Pane(parts[i]) == child) return widgets + int(i);
    }
    if (announcement_ && child == QAccessible::accessibleInterface(announcement_)) return widgets + int(parts.size());
    return QAccessibleWidget::indexOfChild(child);
  }
  // The interface of a part, made the first time it is asked for.
  PaneAccessible* Pane(int part) const {
    auto it = panes_.find(part);
    if (it != panes_.end()) return static_cast<PaneAccessible*>(QAccessible::accessibleInterface(it->second));
    auto* made = new PaneAccessible(widget(), window_, part);
    panes_[part] = QAccessible::registerAccessibleInterface(made);
    return made;
  }
  // The announcements' object, made the first time it is asked for.
  QAccessibleInterface* Announcement() const {
    if (!announcement_) announcement_ = QAccessible::registerAccessibleInterface(new AnnouncementAccessible(widget(), window_));
    return QAccessible::accessibleInterface(announcement_);
  }

 private:
  std::vector<int> Parts() const {
    std::vector<int> out;
    if (PlatWindowRec* w = LiveWindow(window_)) {
      for (const auto& [part, value] : w->accessible) out.push_back(part);
    }
    return out;
  }
  PlatWindow window_;
  mutable std::map<int, QAccessible::Id> panes_;
  mutable QAccessible::Id announcement_ = 0;
};

QAccessibleInterface* Factory(const QString&, QObject* object) {
  auto* widget = qobject_cast<QWidget*>(object);
  if (!widget) return nullptr;
  if (QAccessibleInterface* field = FieldAccessibleFor(widget)) return field;
  const QVariant record = widget->property(kRecordProperty);
  if (!record.isValid()) return nullptr;
  return new TopAccessible(widget, reinterpret_cast<PlatWindow>(record.value<quintptr>()));
}

// Qt tells a screen reader of the focus by the widget that has it: for the
// main window that is the active pane, so the event is passed on for it.
void PassOn(QAccessibleEvent* event);

void FocusOnActivePane(QAccessibleEvent* event) {
  if (event->type() == QAccessible::Focus && event->object()) {
    auto* top = dynamic_cast<TopAccessible*>(QAccessible::queryAccessibleInterface(event->object()));
    if (QAccessibleInterface* pane = top ? top->ActivePane() : nullptr) {
      QAccessibleEvent paneFocus(pane, QAccessible::Focus);
      PassOn(&paneFocus);
      return;
    }
  }
  PassOn(event);
}

// To the platform's bridge, as Qt would without the handler.
void PassOn(QAccessibleEvent* event) {
  QAccessible::installUpdateHandler(nullptr);
  QAccessible::updateAccessibility(event);
  QAccessible::installUpdateHandler(FocusOnActivePane);
}

// Qt's accessibility turns on when a screen reader connects (over AT-SPI).
class Listening : public QAccessible::ActivationObserver {
 public:
  void accessibilityActiveChanged(bool active) override { PlatHeadlessSetScreenReader(active); }
};

}  // namespace

void InstallAccessiblePanes() {
  QAccessible::installFactory(Factory);
  static Listening listening;
  QAccessible::installActivationObserver(&listening);
  QAccessible::installUpdateHandler(FocusOnActivePane);
  PlatHeadlessSetScreenReader(QAccessible::isActive());
}

QAccessibleInterface* AnnouncementOf(PlatWindow window) {
  QWidget* top = TopWidget(window);
  auto* iface = top ? dynamic_cast<TopAccessible*>(QAccessible::queryAccessibleInterface(top)) : nullptr;
  return iface ? iface->Announcement() : nullptr;
}

// Call this before anything queries the widget's accessibility: Qt caches the interface it first
// makes, and a later mark would not replace it.
void MarkAccessibleTop(QWidget* widget, PlatWindow window) {
  widget->setProperty(kRecordProperty, QVariant::fromValue(quintptr(window)));
}

namespace {

// A group opened or closed: the row's new state, told through Qt as well as
// straight to AT-SPI.
void TellGroupState(QAccessibleInterface* row, bool open) {
  QAccessible::State changed;
  changed.expanded = true;
  changed.collapsed = true;
  QAccessibleStateChangeEvent event(row, changed);
  QAccessible::updateAccessibility(&event);
  SendStateChanged(row, QStringLiteral("expanded"), open);
  SendStateChanged(row, QStringLiteral("collapsed"), !open);
}

// The group the user opened or closed: rows before it stay as they were, so it
// is the first row told before with the same title and the other group state.
int ToggledGroup(const PaneAccessible& list, const AccessiblePart& part) {
  const size_t both = std::min({list.toldRows.size(), list.toldKinds.size(), part.rows.size(), part.kinds.size()});
  for (size_t i = 0; i < both; ++i) {
    if (list.toldRows[i] != part.rows[i]) return -1;
    const PlatListRow was = list.toldKinds[i], is = part.kinds[i];
    if (was != is && was != PlatRowItem && is != PlatRowItem) return int(i);
  }
  return -1;
}

// A list's highlight moved: its row is selected and, with the keyboard in the
// window, the focus (both events Qt's AT-SPI bridge passes on). A group that
// opened or closed tells its new state.
void TellListChange(PaneAccessible* list, const AccessiblePart& part) {
  const int toggled = ToggledGroup(*list, part);
  list->toldRows = part.rows;
  list->toldKinds = part.kinds;
  if (toggled >= 0) {
    if (QAccessibleInterface* row = list->child(toggled)) TellGroupState(row, part.kinds[size_t(toggled)] == PlatRowGroupOpen);
  }
  if (part.highlighted == list->toldHighlight) return;
  list->toldHighlight = part.highlighted;
  QAccessibleInterface* row = part.highlighted >= 0 ? list->child(part.highlighted) : nullptr;
  if (!row) return;
  QAccessibleEvent selected(row, QAccessible::Selection);
  QAccessible::updateAccessibility(&selected);
  if (list->HasFocus()) {
    QAccessibleEvent focus(row, QAccessible::Focus);
    QAccessible::updateAccessibility(&focus);
  }
}

}  // namespace

void AccessiblePartChanged(PlatWindow window, int part) {
  if (!QAccessible::isActive()) return;
  if (PlatWindowRec* w = LiveWindow(window); w && !IsTopLevel(w)) {
    AccessibleFieldChanged(window);
    return;
  }
  QWidget* top = TopWidget(window);
  if (!top) return;
  auto* iface = dynamic_cast<TopAccessible*>(QAccessible::queryAccessibleInterface(top));
  const AccessiblePart* p = PartOf(window, part);
  if (!iface || !p) return;
  PaneAccessible* pane = iface->Pane(part);
  if (p->isList) {
    TellListChange(pane, *p);
    return;
  }
  // Only the events Qt's AT-SPI bridge passes on: a text update for a new
  // lesson, the caret for a move of the top line, the focus for a new pane.
  if (p->text != pane->told.text) {
    QAccessibleTextUpdateEvent update(pane, 0, ToQt(pane->told.text), ToQt(p->text));
    pane->told.text = p->text;
    QAccessible::updateAccessibility(&update);
  }
  if (p->visibleStart != pane->told.caret) {
    pane->told.caret = p->visibleStart;
    QAccessibleTextCursorEvent caret(pane, p->visibleStart);
    QAccessible::updateAccessibility(&caret);
  }
  if (p->selectionStart != pane->told.selectionStart || p->selectionEnd != pane->told.selectionEnd) {
    pane->told.selectionStart = p->selectionStart;
    pane->told.selectionEnd = p->selectionEnd;
    QAccessibleTextSelectionEvent selected(pane, p->selectionStart, p->selectionEnd);
    QAccessible::updateAccessibility(&selected);
  }
  const bool focused = pane->HasFocus();
  if (focused != pane->toldFocused) {
    pane->toldFocused = focused;
    if (focused) {
      QAccessibleEvent focus(pane, QAccessible::Focus);
      QAccessible::updateAccessibility(&focus);
    }
  }
}
