#include "platform/common/problem_report.h"

#include <cstdio>

namespace {

void (*g_show)(const std::string& text) = nullptr;
bool g_showing = false;

}  // namespace

void PlatReportProblem(const std::string& text) {
  std::fprintf(stderr, "tamrivel: %s\n", text.c_str());
  std::fflush(stderr);
  // A problem met while a box is up (its nested loop runs the reader) goes to
  // standard error only, so boxes never stack up.
  if (!g_show || g_showing) return;
  g_showing = true;
  g_show(text);
  g_showing = false;
}

void PlatSetProblemShower(void (*show)(const std::string& text)) { g_show = show; }
