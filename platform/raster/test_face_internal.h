#pragma once
// How fonts.cpp makes the built-in test face (see test_face.h for what it is).

#include <cstdint>

struct RasterFace;
struct RasterGlyph;

// The shared test face for a requested height and weight, with a reference
// added; at a scale, the same design drawn at that many pixels a logical one.
RasterFace* RasterMakeTestFace(int32_t requestedHeight, int32_t weight, double scale = 1.0);
void RasterLoadTestGlyph(RasterFace* face, char16_t unit, RasterGlyph* glyph);
