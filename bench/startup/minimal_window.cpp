// The floor for the reader's start-up: a minimal Qt 6 window that paints one
// line of Hebrew with QPainter, prints the time from start to that first
// painted frame as the reader's --startup-time does, and exits.
//
//   minimal_window                   # 240 x 294; startup-time: 41.3 ms
//   minimal_window --size 480x640    # the size the reader is started at
//   minimal_window --stay            # stays open after the frame (to measure memory)
//   minimal_window --font-dialog     # stays open; Ctrl+F opens Qt's own font dialog

#include <QApplication>
#include <QFontDialog>
#include <QKeyEvent>
#include <QPainter>
#include <QSize>
#include <QStringList>
#include <QTimer>
#include <QWidget>
#include <chrono>
#include <cstdio>

namespace {

const auto g_start = std::chrono::steady_clock::now();

class OneLine : public QWidget {
 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.fillRect(rect(), Qt::white);
    p.drawText(rect().adjusted(8, 8, -8, -8), Qt::AlignRight | Qt::AlignTop,
               QString::fromUtf8("בְּרֵאשִׁית בָּרָא"));
    if (painted_) return;
    painted_ = true;
    const double ms =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - g_start).count();
    std::printf("startup-time: %.1f ms\n", ms);
    std::fflush(stdout);
    if (!qApp->arguments().contains(QStringLiteral("--stay")) && !FontDialogAsked()) {
      QTimer::singleShot(0, qApp, &QApplication::quit);
    }
  }

  void keyPressEvent(QKeyEvent* e) override {
    if (!FontDialogAsked() || e->key() != Qt::Key_F || !(e->modifiers() & Qt::ControlModifier)) return;
    // Qt's own dialog, not the desktop's: the floor for a font dialog in Qt.
    auto* dialog = new QFontDialog(this);
    dialog->setOption(QFontDialog::DontUseNativeDialog);
    dialog->setWindowTitle(QStringLiteral("Select Font"));
    dialog->show();
  }

 private:
  static bool FontDialogAsked() { return qApp->arguments().contains(QStringLiteral("--font-dialog")); }
  bool painted_ = false;
};

// The window's size from "--size WxH", else the reader's headless size.
QSize SizeFrom(const QStringList& arguments) {
  const qsizetype at = arguments.indexOf(QStringLiteral("--size"));
  if (at < 0 || at + 1 >= arguments.size()) return {240, 294};
  const QStringList wh = arguments[at + 1].split(QLatin1Char('x'));
  const QSize size = wh.size() == 2 ? QSize(wh[0].toInt(), wh[1].toInt()) : QSize();
  return size.isValid() && !size.isEmpty() ? size : QSize(240, 294);
}

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  OneLine window;
  window.setWindowTitle(QStringLiteral("minimal"));
  window.resize(SizeFrom(app.arguments()));
  window.show();
  return app.exec();
}
