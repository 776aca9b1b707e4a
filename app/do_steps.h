#pragma once
// The steps of --do: inputs delivered after start-up, one at a time, each to
// the window in front (an open message box, a running dialog, else the main
// window).
//
//   std::vector<InputAction> steps;
//   std::string error;
//   if (!ParseActions("cmd:40006,pick:1001:2,click:1", &steps, &error)) { report error; }
//
// Kinds, separated by commas:
//   key:N            a virtual key            cmd:N     a menu or tool bar command
//   tap:X:Y          a tap, client pixels     size:WxH  a new client size
//   vscroll:upper|lower:CODE[:POS]           a scroll bar action on a pane's bar
//   type:TEXT        characters (UTF-8) typed into the focused control
//   pick:ID:INDEX    entry INDEX of list box ID chosen, as a click would
//   click:ID         button ID of the dialog or message box in front, else command ID
//   wait:MS          a pause while the window goes on showing

#include <cstdint>
#include <string>
#include <vector>

struct InputAction {
  enum Kind { Key, Command, Tap, Scroll, Size, Type, Pick, Click, Wait } kind;
  // key or command; tap x, y; scroll code, position; width, height; list id,
  // index; control id; milliseconds
  int32_t a = 0, b = 0;
  bool lowerBar = false;  // Scroll: the lower pane's bar
  std::u16string text;    // Type
};

// One --do list; false with an error naming the step it does not understand.
bool ParseActions(const std::string& list, std::vector<InputAction>* out, std::string* error);

// The names of the kinds above ("key", "cmd", ...), for the help text's tests.
std::vector<std::string> StepKindNames();

// A whole decimal number within [low, high].
bool ParseNumber(const std::string& text, long low, long high, int32_t* out);
// WIDTHxHEIGHT, each 16 to 8192.
bool ParseSize(const std::string& text, int32_t* width, int32_t* height);
