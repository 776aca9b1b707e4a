#pragma once
// The reader's command line: which backend, the client size, a screenshot, a
// list of inputs to deliver after start-up, where the settings live. Options
// follow GNU rules (app/options.cpp): "--size=WxH" and "--size WxH" alike,
// unique abbreviations, "--" ends the options. The --do inputs are parsed on
// their own (app/do_steps.h).
//
//   CommandLine options;
//   std::string error;
//   if (!ParseCommandLine(argc, argv, &options, &error)) { print error; exit 2; }
//   if (!CheckOutputPaths(options, &error)) { print error; exit 2; }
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
  bool sizeGiven = false;  // --size was given: it wins over a stored size
  int32_t width = 240, height = 294;
  std::string screenshot;
  std::string configFolder;
  std::vector<InputAction> actions;
  std::u16string readerArguments;  // what the reader itself sees ("/today")
};

// False with a message for an unknown option, a missing or bad value, or an
// argument other than "/today". Touches no file.
bool ParseCommandLine(int argc, const char* const* argv, CommandLine* out, std::string* error);
// The files the options name, checked before anything runs: the screenshot must
// be a regular file that can be written (or a new one in a writable folder),
// the settings folder a folder where it exists.
bool CheckOutputPaths(const CommandLine& options, std::string* error);
// What --help prints: every option and every kind of --do step.
const char* UsageText();
// The long options the parser knows ("help", "size", ...), for the help text's tests.
std::vector<std::string> LongOptionNames();
