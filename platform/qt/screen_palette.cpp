// The program's Qt palette by day and at night, and the desktop's preference.

#include "platform/qt/screen_palette.h"

#include <QApplication>
#include <QColor>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVariant>
#include <QGuiApplication>
#include <QVariant>

#include "platform/windows.h"

namespace {

using G = QPalette::ColorGroup;
using R = QPalette::ColorRole;

// The roles Qt paints text in, grey where a control is disabled.
constexpr QRgb kInk = qRgb(230, 230, 230);  // the panes' night ink
constexpr QRgb kDisabledInk = qRgb(160, 160, 160);

}  // namespace

// The panes' night paper is (28, 28, 30); the window around them a shade
// lighter, buttons lighter again, so that controls stand out from the paper.
const ScreenPaletteRow kNightPaletteRows[] = {
    {G::All, R::Window, qRgb(36, 36, 40)},
    {G::All, R::WindowText, kInk},
    {G::All, R::Base, qRgb(28, 28, 30)},
    {G::All, R::AlternateBase, qRgb(40, 40, 44)},
    {G::All, R::Text, kInk},
    {G::All, R::Button, qRgb(48, 48, 54)},
    {G::All, R::ButtonText, kInk},
    {G::All, R::BrightText, qRgb(255, 135, 125)},
    {G::All, R::Highlight, qRgb(60, 95, 150)},
    {G::All, R::HighlightedText, qRgb(255, 255, 255)},
    {G::All, R::ToolTipBase, qRgb(48, 48, 54)},
    {G::All, R::ToolTipText, kInk},
    {G::All, R::PlaceholderText, kDisabledInk},
    {G::All, R::Link, qRgb(180, 200, 255)},
    {G::All, R::LinkVisited, qRgb(210, 180, 255)},
    {G::All, R::Light, qRgb(72, 72, 80)},
    {G::All, R::Midlight, qRgb(58, 58, 64)},
    {G::All, R::Mid, qRgb(44, 44, 50)},
    {G::All, R::Dark, qRgb(20, 20, 22)},
    {G::All, R::Shadow, qRgb(0, 0, 0)},
    {G::Disabled, R::WindowText, kDisabledInk},
    {G::Disabled, R::Text, kDisabledInk},
    {G::Disabled, R::ButtonText, kDisabledInk},
    {G::Disabled, R::Highlight, qRgb(58, 58, 64)},
    {G::Disabled, R::HighlightedText, kDisabledInk},
};
const size_t kNightPaletteRowCount = sizeof kNightPaletteRows / sizeof kNightPaletteRows[0];

const ScreenPalettePair kTextPairs[] = {
    {"menus, labels and the tool bar", G::Active, R::WindowText, R::Window},
    {"a line edit's or a list's text", G::Active, R::Text, R::Base},
    {"a list's other rows", G::Active, R::Text, R::AlternateBase},
    {"a button's label", G::Active, R::ButtonText, R::Button},
    {"a chosen menu item or row", G::Active, R::HighlightedText, R::Highlight},
    {"a tool tip", G::Active, R::ToolTipText, R::ToolTipBase},
    {"an empty field's hint", G::Active, R::PlaceholderText, R::Base},
    {"a link", G::Active, R::Link, R::Base},
    {"a dimmed menu item", G::Disabled, R::WindowText, R::Window},
    {"a dimmed field", G::Disabled, R::Text, R::Base},
    {"a dimmed button", G::Disabled, R::ButtonText, R::Button},
};
const size_t kTextPairCount = sizeof kTextPairs / sizeof kTextPairs[0];

QPalette NightPalette() {
  QPalette night;
  for (const ScreenPaletteRow& row : kNightPaletteRows) night.setColor(row.group, row.role, QColor(row.colour));
  return night;
}

void ApplyScreenPalette(int palette) {
  // The desktop's palette, as it was before the first change.
  static const QPalette desktop = QApplication::palette();
  QApplication::setPalette(palette == PlatPaletteNight ? NightPalette() : desktop);
}

namespace {

// The freedesktop appearance setting: 1 prefers dark, 2 light, 0 no preference;
// -1 when no settings portal answers soon.
int PortalColourScheme() {
  // A desktop session names its bus. Without one, asking would make the D-Bus
  // library start a bus of its own, forking from this threaded process: the
  // child can hang for ever (seen under the address sanitizer), and it leaks.
  if (qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS")) return -1;
  QDBusConnection bus = QDBusConnection::sessionBus();
  if (!bus.isConnected()) return -1;
  QDBusMessage ask = QDBusMessage::createMethodCall(
      QStringLiteral("org.freedesktop.portal.Desktop"), QStringLiteral("/org/freedesktop/portal/desktop"),
      QStringLiteral("org.freedesktop.portal.Settings"), QStringLiteral("Read"));
  ask << QStringLiteral("org.freedesktop.appearance") << QStringLiteral("color-scheme");
  // A portal that is not running answers at once; a slow one is not waited for.
  constexpr int kWaitMilliseconds = 300;
  const QDBusMessage answer = bus.call(ask, QDBus::Block, kWaitMilliseconds);
  if (answer.type() != QDBusMessage::ReplyMessage || answer.arguments().isEmpty()) return -1;
  // The value comes wrapped in a variant, and again in one by older portals.
  QVariant value = answer.arguments().first();
  while (value.canConvert<QDBusVariant>() && value.metaType() == QMetaType::fromType<QDBusVariant>()) {
    value = value.value<QDBusVariant>().variant();
  }
  bool ok = false;
  const uint scheme = value.toUInt(&ok);
  return ok ? int(scheme) : -1;
}

}  // namespace

bool DesktopPrefersDark() {
  const int scheme = PortalColourScheme();
  if (scheme >= 0) return scheme == 1;
  // A desktop theme that gives Qt dark windows prefers dark.
  const QPalette desktop = QGuiApplication::palette();
  return desktop.color(QPalette::Window).lightness() < desktop.color(QPalette::WindowText).lightness();
}
