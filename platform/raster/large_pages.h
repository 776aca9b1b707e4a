#pragma once
// A hint to the system that a big block of pixels be kept in large (2 MB)
// pages. A window-sized surface spans thousands of 4 KB pages, and a line of
// text is drawn down rows a whole surface width apart, so small pages cost a
// translation miss on almost every row of every glyph.
//
//   uint32_t* pixels = new (std::nothrow) uint32_t[count];
//   RasterPreferLargePages(pixels, count * sizeof *pixels);  // before first use

#include <cstddef>

// Only whole large pages inside the block are named, so no memory outside it
// is touched; a block smaller than two large pages may get none. Where the
// system has no such hint this does nothing.
void RasterPreferLargePages(void* block, size_t bytes);
