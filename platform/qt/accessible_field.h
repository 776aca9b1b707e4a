#pragma once
// An edit box the reader keeps in another order than it is read (the search
// pattern, in stored order and the code base's letters), shown to a screen
// reader as an editable text field with the text, caret and selection the
// reader told for it (PlatSetAccessibleField): its letters in reading order,
// each change told as the units taken out and put in, then the caret.
//
//   MarkAccessibleField(editWidget, fieldRecord);        // when the widget is made
//   QAccessibleInterface* i = FieldAccessibleFor(widget); // the accessibility factory
//   AccessibleFieldChanged(fieldRecord);                 // after PlatSetAccessibleField

#include <QAccessible>

#include "platform/platform.h"

class QWidget;

void MarkAccessibleField(QWidget* widget, PlatWindow field);
// The field's interface for a marked widget; none for any other.
QAccessibleInterface* FieldAccessibleFor(QWidget* widget);
void AccessibleFieldChanged(PlatWindow field);
