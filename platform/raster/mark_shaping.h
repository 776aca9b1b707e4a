#pragma once
// Making a face's mark table with HarfBuzz: each letter is shaped with each
// point, and each pair of points on one letter, once, at the face's pixel size.
//
//   hb_face_t* file = hb_face_create(blob, index);   // one per font file
//   std::unique_ptr<RasterMarkTable> table = RasterShapeMarkTable(file, 24);
//   // none when the font has no mark-to-base anchors for Hebrew

#include <hb.h>

#include <cstdint>
#include <memory>

#include "platform/raster/mark_table.h"

[[nodiscard]] std::unique_ptr<RasterMarkTable> RasterShapeMarkTable(hb_face_t* face,
                                                                    int32_t pixelSize);
