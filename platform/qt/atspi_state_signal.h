#pragma once
// A state's change of an accessible object as AT-SPI sends it
// (object:state-changed:<state>), on the connection Qt's bridge opened to
// the AT-SPI bus (named "a11y") and at the object's path there. Qt 6.4's
// bridge passes on the change of a few states only, and of neither
// "expanded" nor "collapsed". Nothing without that connection.
//
//   SendStateChanged(row, QStringLiteral("expanded"), true);

#include <QAccessible>
#include <QString>

void SendStateChanged(QAccessibleInterface* object, const QString& state, bool on);
