#pragma once
// The reader's command line: which backend, the client size, a screenshot, a
// list of inputs to deliver after start-up, where the settings live.
//
//   CommandLine options;
//   std::string error;
//   if (!ParseCommandLine(argc, argv, &options, &error)) { print error; exit 2; }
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
  int32_t width = 240, height = 294;
  std::string screenshot;
  std::string configFolder;
  std::vector<InputAction> actions;
  std::u16string readerArguments;  // what the reader itself sees ("/today")
};

bool ParseCommandLine(int argc, const char* const* argv, CommandLine* out, std::string* error);
// One --do list; false with an error naming the item it does not understand.
bool ParseActions(const std::string& list, std::vector<InputAction>* out, std::string* error);
const char* UsageText();
