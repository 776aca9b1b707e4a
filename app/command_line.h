#pragma once
// The reader's command line: which backend, the client size, a screenshot, a
// list of inputs to deliver after start-up, where the settings live. Options
// follow GNU rules (app/options.cpp): "--size=WxH" and "--size WxH" alike,
// unique abbreviations, "--" ends the options. The --do inputs are parsed on
// their own (app/command_line.cpp).
//
//   CommandLine options;
//   std::string error;
//   if (!ParseCommandLine(argc, argv, &options, &error)) { print error; exit 2; }
//   if (!CheckOutputPaths(options, &error)) { print error; exit 2; }
//
// Inputs (--do): key:N (virtual key), cmd:N (menu or tool bar command),
// tap:X:Y (client coordinates), vscroll:upper|lower:CODE[:POS] (scroll bar
// code), size:WxH (client size), separated by commas.

#include <cstdint>
#include <string>
#include <vector>

struct InputAction {
  enum Kind { Key, Command, Tap, Scroll, Size } kind;
  int32_t a = 0, b = 0;  // key or command; tap x, y; scroll code, position; width, height
  bool lowerBar = false;  // Scroll: the lower pane's bar
};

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
// "WIDTHxHEIGHT", 16 to 8192 each.
bool ParseSize(const std::string& text, int32_t* width, int32_t* height);
// One --do list; false with an error naming the item it does not understand.
bool ParseActions(const std::string& list, std::vector<InputAction>* out, std::string* error);
const char* UsageText();
