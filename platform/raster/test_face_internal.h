#pragma once
// How fonts.cpp makes the built-in test face (see test_face.h for what it is).

#include <cstdint>

struct RasterFace;
struct RasterGlyph;

// The shared test face for a requested height and weight, with a reference added.
RasterFace* RasterMakeTestFace(int32_t requestedHeight, int32_t weight);
void RasterLoadTestGlyph(RasterFace* face, char16_t unit, RasterGlyph* glyph);
