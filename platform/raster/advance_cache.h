#pragma once
// The advances FreeType faces measured, kept in a file between runs: a face made
// again from an unchanged font file starts with the advances of its last run, so
// the width tables of the first page need no glyph loads. Nothing is read, kept
// or written until a file is chosen; runs without a screen never choose one.
//
//   RasterUseAdvanceFile(folder + "/font-advances");  // once, before any font is made
//   ...
//   RasterSaveAdvanceFile();  // at the end: writes only when a face measured more
//
// A record is used only when its font file has the size and modification time it
// had when it was written, and the whole file only when FreeType is the same
// version with the same FREETYPE_PROPERTIES (either may hint to other advances).
// A face that takes a record measures a few of its advances again; one that
// differs drops the whole file, which the next save makes again. Only a regular
// file is read (a link, a FIFO or a device at the path is neither opened nor
// followed, and a save replaces it by its name); temporary files that killed
// saves left beside it are removed when it is chosen.

#include <cstdint>
#include <string>

#include "platform/raster/font.h"

// Reads the file (a file that is missing or refused gives no records) and keeps
// what faces measure from now on for RasterSaveAdvanceFile. Each call starts over.
void RasterUseAdvanceFile(const std::string& path);
// Writes the file in place of the old one (through a temporary file renamed over
// it, its folder made when missing) when a face measured an advance the file
// lacks; the faces used most recently first, at most kMaxAdvanceFaces. A save
// that fails leaves the old file and says nothing: it is only a cache. True when
// the file was written.
bool RasterSaveAdvanceFile();
// Keeps and reads nothing more (tests).
void RasterStopAdvanceFile();

// What the advances depend on besides the font, as the file's freetype line
// gives it: FreeType's version and the properties set for it in the environment
// (FREETYPE_PROPERTIES: another TrueType interpreter, another CFF engine).
std::string RasterAdvanceFreeTypeSetup();

// A FreeType face just made from `file` (face `index`, at `pixelSize`, bold
// made up or not): takes the advances of its record when the file is unchanged.
void RasterAdvancesForNewFace(RasterFace* face, const std::string& file, int32_t index,
                              int32_t pixelSize, bool embolden);
// A face about to close: what it measured is kept for the save.
void RasterKeepFaceAdvances(const RasterFace* face);
