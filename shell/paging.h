#pragma once
// The paging arithmetic of taps, keys and scroll bar codes: how far a pane moves,
// in line units, from its painted page size and position. No window involved.
//
//   int32_t d = KeyStep(Reader.stored.flags, pane->PaintedLines);   // Page Down
//   int32_t c = ScrollBarCount(PlatSbPageUp, 0, pane->PaintedLines, pane->TopLine);

#include <cstdint>

// A page step for a page-step field of Flags: half the painted lines for the
// field values 2 and 4, otherwise the painted lines less one.
int32_t PageStep(uint32_t field, int32_t paintedLines);

// The step of a tap: the page step made positive.
int32_t TapStep(uint32_t flags, int32_t paintedLines);

// The step of the page keys. A pane shorter than one line, or not painted yet,
// paints no lines; its step is taken as one line so that Page Down never moves
// the pane back.
int32_t KeyStep(uint32_t flags, int32_t paintedLines);

// How far a scrolling key (Page Up and Down, End, Home, Up, Down: virtual key
// codes) moves the pane; 0 for any other key.
int32_t KeyScrollCount(uint32_t key, uint32_t flags, int32_t paintedLines, int32_t topLine,
                       int32_t maxTopLine);

// The line units a scroll bar code moves its pane; 0 for codes it does not know.
// `thumb` is the signed position the thumb codes carry.
int32_t ScrollBarCount(uint16_t code, int16_t thumb, int32_t paintedLines, int32_t topLine);
