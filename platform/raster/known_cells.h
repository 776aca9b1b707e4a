#pragma once
// What a surface knows of its own pixels without reading them: each row is cut
// into cells of 16 pixels (64 bytes, a cache line), and a cell is either known
// to hold one colour throughout or may hold anything. A fill then writes only
// the cells that do not already hold its colour: a pane erased in white or a
// band filled in its colour again, page after page, writes just where ink was.
//
//   RasterFillKnown(surface, clipped, pixel);   // a fill that skips known cells
//   RasterForgetCells(surface, clipped);        // after writing pixels any other way
//
// Every write of a surface's pixels other than RasterFillKnown must forget the
// cells it touches (RasterMarkChanged does, for ink and copies) or all of them
// (RasterSurfacePixelsToWrite does). A cell forgotten wrongly only costs a write;
// a cell still known after its pixels changed would leave stale pixels.

#include <cstdint>

#include "platform/platform.h"

constexpr int32_t RasterCellShift = 4;  // 16 pixels a cell
constexpr int RasterKnownColours = 15;  // distinct fill colours a surface keeps apart

struct RasterKnownCells {
  // One byte a cell, rows of `perRow` cells: 0 for a cell that may hold
  // anything, k for a cell all of colours[k - 1]. None: nothing is known, so
  // every fill writes every pixel.
  uint8_t* cell = nullptr;
  int32_t perRow = 0;
  int32_t rows = 0;
  uint32_t colours[RasterKnownColours] = {};
  int colourCount = 0;
  bool off = false;  // never known again (RasterStopKnowingCells)
};

// Cells for a surface of this size: all known white (a new surface), or all
// unknown. Out of memory, nothing is known and fills write everything.
void RasterResetCells(RasterKnownCells* cells, int32_t width, int32_t height, bool white);
void RasterFreeCells(RasterKnownCells* cells);

// Forgets the cells that an already clipped rectangle touches.
void RasterForgetCells(PlatSurface surface, const PlatRect& clipped);
// Forgets every cell, for good: from now on every fill writes every pixel. Tests
// compare a surface drawn this way with one that skips known cells.
void RasterStopKnowingCells(PlatSurface surface);

// Fills an already clipped rectangle with one pixel value, writing only cells
// not known to hold it.
void RasterFillKnown(PlatSurface surface, const PlatRect& clipped, uint32_t pixel);
