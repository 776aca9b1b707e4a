// The quit message without a screen: each request is recorded for tests to read.

#include "platform/platform.h"
#include "platform/testing.h"

namespace {
int g_quitRequests = 0;
int g_lastExitCode = 0;
}  // namespace

void PlatPostQuitMessage(int exitCode) {
  ++g_quitRequests;
  g_lastExitCode = exitCode;
}

int PlatTestQuitRequests() { return g_quitRequests; }
int PlatTestLastQuitCode() { return g_lastExitCode; }

void PlatTestResetQuit() {
  g_quitRequests = 0;
  g_lastExitCode = 0;
}
