#pragma once
// The types the reader's state is made of, and the bits of its option word:
// what every folder may name. The one instance of the state lives in the shell
// (shell/reader_state.h); the folders below it are handed values of these types.

#include <cstdint>

// A font as the reader asks for it.
struct FontSpec {
  char16_t FaceName[32];  // zero-terminated
  int32_t Size;           // cell height in pixels; 0 = the platform's default
  int32_t CodeBase;       // where the font keeps the first Hebrew letter: 97, 224, 1488
};

struct PaneSize {
  int32_t width, height;
};

// Option bits of the stored option word (StoredValues::flags).
constexpr uint32_t FlagScrollBars = 0xC0;  // both clear: the scroll bars are left as they are
constexpr uint32_t FlagReverse = 0x800;  // display order reversed
constexpr uint32_t FlagKeyPageStep = 0x700000;  // page step of the page keys (field)
constexpr uint32_t FlagTapPageStep = 0x7000000;  // page step of a tap (field)
constexpr uint32_t FlagTapVertical = 0x10000000;
constexpr uint32_t FlagTapPaging = 0x80000000;
constexpr uint32_t DefaultFlags = 0xD1140040;

// The page-step fields as numbers 0..7.
inline uint32_t KeyPageStepField(uint32_t flags) { return (flags & FlagKeyPageStep) >> 20; }
inline uint32_t TapPageStepField(uint32_t flags) { return (flags & FlagTapPageStep) >> 24; }

// The lower pane's share of the height: tens digit over units digit.
enum BottomSection : int32_t {
  BottomNone = 1,
  BottomHalf = 12,
  BottomThird = 13,
  BottomQuarter = 14,
  BottomTwoThirds = 23,
  BottomThreeQuarters = 34,
};
constexpr int32_t DefaultBottomSection = BottomHalf;
