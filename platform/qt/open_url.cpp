#include "platform/qt/open_url.h"

#include <QObject>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <algorithm>
#include <vector>

namespace {

constexpr int StartMilliseconds = 2000;
// Without a browser xdg-open fails within a tenth of a second here; one that
// is still running after this has started a browser.
constexpr int VerdictMilliseconds = 1000;

// The xdg-open runs still going (each runs a browser): kept here, never
// deleted while they run, since deleting one would end its browser.
std::vector<QProcess*>& StillRunning() {
  static std::vector<QProcess*> running;
  return running;
}

}  // namespace

bool OpenUrlInBrowser(const char16_t* url) {
  // Not parented and never deleted while it runs: a browser xdg-open waits for
  // outlives the reader, which neither kills it nor keeps a pipe to it.
  auto* process = new QProcess;
  process->setProgram(QStringLiteral("xdg-open"));
  process->setArguments({QString::fromUtf16(url)});
  process->setStandardInputFile(QProcess::nullDevice());
  process->setStandardOutputFile(QProcess::nullDevice());
  process->setStandardErrorFile(QProcess::nullDevice());
  process->start();
  if (!process->waitForStarted(StartMilliseconds)) {
    delete process;
    return false;
  }
  if (process->waitForFinished(VerdictMilliseconds)) {
    const bool handedOn = process->exitStatus() == QProcess::NormalExit && process->exitCode() == 0;
    delete process;
    return handedOn;
  }
  StillRunning().push_back(process);
  QObject::connect(process, &QProcess::finished, process, [process] {
    auto& running = StillRunning();
    running.erase(std::remove(running.begin(), running.end(), process), running.end());
    process->deleteLater();
  });
  return true;
}
