#pragma once
// The paging arithmetic of taps, keys and scroll bar codes: how far a pane moves,
// in line units, from its painted page size and position. No window involved.
//
//   int32_t d = KeyStep(AppState.Flags, pane->PaintedLines);   // Page Down
//   int32_t c = ScrollBarCount(SbPageUp, 0, pane->PaintedLines, pane->TopLine);

#include <cstdint>

// Scroll bar codes, the low 16 bits of a vertical scroll message's first parameter.
enum ScrollBarCode : uint16_t {
  SbLineUp = 0,
  SbLineDown = 1,
  SbPageUp = 2,
  SbPageDown = 3,
  SbThumbPosition = 4,
  SbThumbTrack = 5,
  SbTop = 6,
  SbBottom = 7,
};

// Virtual key codes the main window handles.
enum ReaderKey : uint32_t {
  KeyPageUp = 33,
  KeyPageDown = 34,
  KeyEnd = 35,
  KeyHome = 36,
  KeyLeft = 37,
  KeyUp = 38,
  KeyRight = 39,
  KeyDown = 40,
};

// A page step for a page-step field of Flags: half the painted lines for the
// field values 2 and 4, otherwise the painted lines less one.
int32_t PageStep(uint32_t field, int32_t paintedLines);

// The step of a tap: the page step made positive.
int32_t TapStep(uint32_t flags, int32_t paintedLines);

// The step of the page keys. A pane shorter than one line, or not painted yet,
// paints no lines; its step is taken as one line so that Page Down never moves
// the pane back.
int32_t KeyStep(uint32_t flags, int32_t paintedLines);

// What a key does to the active pane, or to the chapter.
enum KeyActionKind { KeyNotHandled, KeyScroll, KeyPreviousChapter, KeyNextChapter };
struct KeyAction {
  KeyActionKind kind;
  int32_t count;  // line units for KeyScroll
};
KeyAction KeyActionFor(uint32_t key, uint32_t flags, int32_t paintedLines, int32_t topLine,
                       int32_t maxTopLine);

// The line units a scroll bar code moves its pane; 0 for codes it does not know.
// `thumb` is the signed position the thumb codes carry.
int32_t ScrollBarCount(uint16_t code, int16_t thumb, int32_t paintedLines, int32_t topLine);
