#pragma once
// The reading sizes the font dialog's size list offers, smallest first, in
// its order, and the steps that zooming takes through them.
//
//   NextLargerFontSize(16) == 18;  NextLargerFontSize(72) == 72;
//   NextSmallerFontSize(13) == 12; NextSmallerFontSize(10) == 10;

#include <cstdint>

constexpr int FontSizeCount = 14;
constexpr int32_t FontSizeList[FontSizeCount] = {10, 11, 12, 14, 16, 18, 20, 22, 24, 26, 28, 32, 52, 72};

// The first listed size above `size`; `size` itself when none is (72 and up).
int32_t NextLargerFontSize(int32_t size);
// The last listed size below `size`; `size` itself when none is (10 and down).
int32_t NextSmallerFontSize(int32_t size);
