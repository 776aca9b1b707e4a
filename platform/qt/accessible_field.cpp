#include "platform/qt/accessible_field.h"

#include <QAccessibleWidget>
#include <QWidget>
#include <algorithm>
#include <string>

#include "platform/qt/mirror_common.h"
#include "platform/qt/screen_pixels.h"
#include "platform/qt/window_widgets.h"
#include "platform/window_system/window_system.h"

namespace {

const AccessiblePart* PartOf(PlatWindow field, int part) {
  PlatWindowRec* w = LiveWindow(field);
  if (!w) return nullptr;
  auto it = w->accessible.find(part);
  return it == w->accessible.end() ? nullptr : &it->second;
}

// The text interface over what the reader told.
class FieldAccessible : public QAccessibleWidget, public QAccessibleTextInterface {
 public:
  FieldAccessible(QWidget* widget, PlatWindow field)
      : QAccessibleWidget(widget, QAccessible::EditableText), field_(field) {}
  PlatWindow Field() const { return field_; }
  // What a screen reader was last told.
  std::u16string toldText;
  int toldCaret = 0;

  QString text(QAccessible::Text t) const override {
    const AccessiblePart* p = PartOf(field_, 0);
    return t == QAccessible::Name && p ? ToQt(p->name) : QAccessibleWidget::text(t);
  }
  QAccessible::State state() const override {
    QAccessible::State s = QAccessibleWidget::state();
    s.editable = true;
    s.focusable = true;
    s.selectableText = true;
    return s;
  }
  void* interface_cast(QAccessible::InterfaceType t) override {
    return t == QAccessible::TextInterface ? static_cast<QAccessibleTextInterface*>(this)
                                           : QAccessibleWidget::interface_cast(t);
  }

  void selection(int index, int* start, int* end) const override {
    const AccessiblePart* p = PartOf(field_, 0);
    const bool has = p && index == 0 && p->selectionStart < p->selectionEnd;
    *start = has ? p->selectionStart : 0;
    *end = has ? p->selectionEnd : 0;
  }
  int selectionCount() const override {
    const AccessiblePart* p = PartOf(field_, 0);
    return p && p->selectionStart < p->selectionEnd ? 1 : 0;
  }
  void addSelection(int, int) override {}
  void removeSelection(int) override {}
  void setSelection(int, int, int) override {}
  int cursorPosition() const override {
    const AccessiblePart* p = PartOf(field_, 0);
    return p ? p->visibleStart : 0;
  }
  void setCursorPosition(int) override {}
  QString text(int start, int end) const override {
    const AccessiblePart* p = PartOf(field_, 0);
    if (!p) return QString();
    const int size = int(p->text.size());
    start = std::clamp(start, 0, size);
    end = end < 0 ? size : std::clamp(end, start, size);
    return QString::fromUtf16(p->text.data() + start, end - start);
  }
  int characterCount() const override {
    const AccessiblePart* p = PartOf(field_, 0);
    return p ? int(p->text.size()) : 0;
  }
  QRect rect() const override {
    QWidget* top = widget()->window();
    return ScreenRectOf(top, QRect(widget()->mapTo(top, QPoint(0, 0)), widget()->size()));
  }
  // The box's letters are drawn by the reader; the box as a whole stands for each.
  QRect characterRect(int offset) const override {
    return offset >= 0 && offset < characterCount() ? rect() : QRect();
  }
  int offsetAtPoint(const QPoint& point) const override { return rect().contains(point) ? cursorPosition() : -1; }
  void scrollToSubstring(int, int) override {}
  QString attributes(int, int* start, int* end) const override {
    *start = 0;
    *end = characterCount();
    return QStringLiteral("language:he;");
  }

 private:
  PlatWindow field_;
};

const char kFieldProperty[] = "tamrivelField";

// The field's widget among its window's children.
FieldAccessible* FieldOf(PlatWindow field) {
  QWidget* top = TopWidget(TopLevelOf(field));
  if (!top) return nullptr;
  for (QWidget* child : top->findChildren<QWidget*>()) {
    if (child->property(kFieldProperty).value<quintptr>() == quintptr(field))
      return dynamic_cast<FieldAccessible*>(QAccessible::queryAccessibleInterface(child));
  }
  return nullptr;
}

// What changed in the field since it was last told: the units taken out and
// put in (typing: one letter in), then the caret.
void TellFieldChange(FieldAccessible* field, const AccessiblePart& part) {
  const std::u16string& was = field->toldText;
  const std::u16string& is = part.text;
  if (was != is) {
    size_t head = 0;
    while (head < was.size() && head < is.size() && was[head] == is[head]) ++head;
    size_t tail = 0;
    while (tail < was.size() - head && tail < is.size() - head && was[was.size() - 1 - tail] == is[is.size() - 1 - tail])
      ++tail;
    const QString removed = ToQt(was.substr(head, was.size() - head - tail));
    const QString inserted = ToQt(is.substr(head, is.size() - head - tail));
    field->toldText = is;
    if (!removed.isEmpty()) {
      QAccessibleTextRemoveEvent event(field, int(head), removed);
      QAccessible::updateAccessibility(&event);
    }
    if (!inserted.isEmpty()) {
      QAccessibleTextInsertEvent event(field, int(head), inserted);
      QAccessible::updateAccessibility(&event);
    }
  }
  if (part.visibleStart != field->toldCaret) {
    field->toldCaret = part.visibleStart;
    QAccessibleTextCursorEvent caret(field, part.visibleStart);
    QAccessible::updateAccessibility(&caret);
  }
}

}  // namespace

void MarkAccessibleField(QWidget* widget, PlatWindow field) {
  widget->setProperty(kFieldProperty, QVariant::fromValue(quintptr(field)));
}

QAccessibleInterface* FieldAccessibleFor(QWidget* widget) {
  const QVariant field = widget->property(kFieldProperty);
  return field.isValid() ? new FieldAccessible(widget, reinterpret_cast<PlatWindow>(field.value<quintptr>())) : nullptr;
}

void AccessibleFieldChanged(PlatWindow field) {
  FieldAccessible* shown = FieldOf(field);
  const AccessiblePart* p = PartOf(field, 0);
  if (shown && p) TellFieldChange(shown, *p);
}
