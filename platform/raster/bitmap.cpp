// Bitmaps: the PNG files held as bitmap resources, drawn by copying their pixels.

#include <new>

#include "platform/raster/records.h"
#include "platform/raster/surface.h"

// Decodes a PNG resource into a surface that the bitmap record owns from load to delete, and draws
// by copying from it.
PlatBitmap PlatLoadBitmap(PlatModule, int id) {
  PlatResource resource = PlatFindResource(PlatResBitmap, id);
  const void* bytes = PlatLoadResource(resource);
  if (!bytes) return nullptr;
  PlatSurface image = RasterDecodePng(bytes, PlatResourceSize(resource));
  if (!image) return nullptr;
  PlatBitmap bitmap = new (std::nothrow) PlatBitmapRec{image};
  // Without a record nothing else holds the decoded image, so it is freed here and the caller gets
  // null.
  if (!bitmap) PlatDeleteSurface(image);
  return bitmap;
}

void PlatDeleteBitmap(PlatBitmap bitmap) {
  if (!bitmap) return;
  // The image goes first, as its only pointer here is in the record.
  PlatDeleteSurface(bitmap->image);
  delete bitmap;
}

void PlatBitmapSize(PlatBitmap bitmap, int32_t* width, int32_t* height) {
  // A null bitmap becomes a null surface, leaving the outputs to PlatSurfaceSize.
  PlatSurfaceSize(bitmap ? bitmap->image : nullptr, width, height);
}

void PlatDrawBitmap(PlatSurface target, int32_t x, int32_t y, int32_t w, int32_t h,
                    PlatBitmap bitmap, int32_t sx, int32_t sy) {
  if (!bitmap) return;
  PlatCopySurface(target, x, y, w, h, bitmap->image, sx, sy);
}
