/*
 * Scans the ascending list from the matching end, so the first hit is nearest, even for unlisted
 * sizes.
 */
#include "text/font_sizes.h"


int32_t NextLargerFontSize(int32_t size) {
  for (int32_t listed : FontSizeList) {
    if (listed > size) return listed;
  }
  return size;
}

int32_t NextSmallerFontSize(int32_t size) {
  for (int i = FontSizeCount - 1; i >= 0; --i) {
    if (FontSizeList[i] < size) return FontSizeList[i];
  }
  return size;
}
