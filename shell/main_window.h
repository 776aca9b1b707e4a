#pragma once
// The main window's message handler with its message table, and its command
// table. Each row belongs to the part of the reader that owns the action; a
// message without a row goes to the platform's default handling, a command
// without a row gives 1.
//
//   PlatSendMessage(window, PlatWmCommand, CmdNextLesson, 0);

#include <cstdint>

#include "platform/windows.h"

PlatResult MainWindowProc(PlatWindow window, unsigned message, PlatWParam wParam,
                          PlatLParam lParam);

// MainWindow, the bar, both panes and their lessons.
void OnCreate(PlatWindow window);

// Runs the command's row: 0 when there is one, 1 when not.
int HandleCommand(PlatWindow window, uint32_t command);

struct MessageRow {
  unsigned message;
  PlatResult (*action)(PlatWindow window, unsigned message, PlatWParam wParam,
                       PlatLParam lParam);
};
struct CommandRow {
  uint16_t command;
  void (*action)(PlatWindow window, uint16_t command);
};

// The tables, ended by a row with a null action.
extern const MessageRow kMessageTable[];
extern const CommandRow kCommandTable[];
