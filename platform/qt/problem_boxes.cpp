#include "platform/qt/problem_boxes.h"

#include <QMessageBox>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QWidget>

namespace {

QStringList g_queued;
QPointer<QMessageBox> g_box;

// The line for standard error starts after "tamrivel: "; a box starts a sentence.
QString Sentence(const std::string& text) {
  QString sentence = QString::fromStdString(text);
  if (!sentence.isEmpty()) sentence[0] = sentence[0].toUpper();
  return sentence;
}

}  // namespace

void QueueProblem(const std::string& text) { g_queued << Sentence(text); }

void ShowQueuedProblems(QWidget* mainWindow) {
  if (g_queued.isEmpty() || !mainWindow || !mainWindow->isVisible()) return;
  const QString text = g_queued.join(QStringLiteral("\n\n"));
  g_queued.clear();
  if (g_box) {
    g_box->setText(g_box->text() + QStringLiteral("\n\n") + text);
    return;
  }
  auto* box = new QMessageBox(QMessageBox::Warning, QStringLiteral("Tamrivel (Oskendal)"), text,
                              QMessageBox::Ok, mainWindow);
  box->setAttribute(Qt::WA_DeleteOnClose);
  g_box = box;
  // Shown without a loop of its own: open() returns at once.
  box->open();
  box->activateWindow();
}

void CloseProblemBoxes() {
  g_queued.clear();
  if (g_box) delete g_box.data();
}
