#pragma once
// Message boxes: a text, a caption and buttons; the answer is the button chosen.
// One concept of the platform interface; platform/platform.h includes them all.

#include "platform/handles.h"

// Message boxes.

enum PlatMessageBoxStyle : unsigned {
  PlatMbOk = 0x00,
  PlatMbOkCancel = 0x01,
  PlatMbYesNoCancel = 0x03,
  PlatMbYesNo = 0x04,
  PlatMbButtonsMask = 0x0F,
  PlatMbIconStop = 0x10,
  PlatMbIconQuestion = 0x20,
  PlatMbIconExclamation = 0x30,
  PlatMbIconInformation = 0x40,
  PlatMbIconMask = 0xF0,
  // Escape and the close button answer No rather than Cancel: for a question
  // whose Cancel changes something, a key that only dismisses must not.
  PlatMbDismissIsNo = 0x100,
};

enum PlatMessageBoxAnswer : int {
  PlatIdOk = 1,
  PlatIdCancel = 2,
  PlatIdYes = 6,
  PlatIdNo = 7,
};

// Shows a message box and returns the button chosen. A null caption gives the
// platform's default caption. Closed without a button (Escape, its close
// button), it answers Cancel where it has one, else No, else OK; with
// PlatMbDismissIsNo, No where it has one.
int PlatMessageBox(PlatWindow owner, const char16_t* text, const char16_t* caption,
                   unsigned style);
