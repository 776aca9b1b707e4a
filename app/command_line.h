#pragma once
// The reader's command line: which backend, the client size, a screenshot, a
// list of inputs to deliver after start-up, where the settings live.
//
//   CommandLine options;
//   std::string error;
//   if (!ParseCommandLine(argc, argv, &options, &error)) { print error; exit 2; }
//
// Inputs (--do): see app/do_steps.h.

#include <cstdint>
#include <string>
#include <vector>

#include "app/do_steps.h"

struct CommandLine {
  bool help = false;
  bool version = false;
  bool headless = false;
  bool startupTime = false;
  int32_t width = 240, height = 294;
  std::string screenshot;
  std::string configFolder;
  std::vector<InputAction> actions;
  std::u16string readerArguments;  // what the reader itself sees ("/today")
};

bool ParseCommandLine(int argc, const char* const* argv, CommandLine* out, std::string* error);
const char* UsageText();
