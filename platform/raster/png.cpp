// PNG encoding and decoding with libpng's simplified interface, which catches
// libpng's errors itself and reads only inside the buffer it is given.

#include <fcntl.h>
#include <png.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>

#include "platform/raster/records.h"
#include "platform/raster/surface.h"

namespace {
constexpr png_uint_32 kMaxSide = 16384;
}  // namespace

bool RasterEncodePng(PlatSurface surface, const PlatRect* rect, std::vector<uint8_t>* png) {
  if (!surface || !png) return false;
  PlatRect area = RasterClip(surface, rect ? *rect : PlatRect{0, 0, surface->width, surface->height});
  if (RasterEmpty(area)) return false;
  int32_t w = area.right - area.left, h = area.bottom - area.top;
  std::vector<uint8_t> rgb(size_t(w) * h * 3);
  for (int32_t y = 0; y < h; ++y) {
    const uint32_t* row = surface->pixels + size_t(area.top + y) * surface->stride + area.left;
    uint8_t* out = rgb.data() + size_t(y) * w * 3;
    for (int32_t x = 0; x < w; ++x) {
      out[3 * x] = uint8_t(row[x] >> 16);
      out[3 * x + 1] = uint8_t(row[x] >> 8);
      out[3 * x + 2] = uint8_t(row[x]);
    }
  }
  png_image image;
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  image.width = png_uint_32(w);
  image.height = png_uint_32(h);
  image.format = PNG_FORMAT_RGB;
  png_alloc_size_t size = 0;
  if (!png_image_write_to_memory(&image, nullptr, &size, 0, rgb.data(), 0, nullptr)) {
    png_image_free(&image);
    return false;
  }
  png->resize(size);
  bool ok = png_image_write_to_memory(&image, png->data(), &size, 0, rgb.data(), 0, nullptr);
  png_image_free(&image);
  if (!ok) png->clear();
  else png->resize(size);
  return ok;
}

bool RasterWritePngFile(PlatSurface surface, const PlatRect* rect, const std::string& path) {
  std::vector<uint8_t> png;
  if (!RasterEncodePng(surface, rect, &png)) return false;
  // Opened without waiting and written only when it is a regular file: a FIFO or
  // a device at the path is refused instead of blocking the reader or being fed.
  int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0644);
  if (fd < 0) return false;
  struct stat st;
  const bool regular = fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
  bool ok = regular && ftruncate(fd, 0) == 0;
  for (size_t done = 0; ok && done < png.size();) {
    ssize_t wrote = write(fd, png.data() + done, png.size() - done);
    if (wrote < 0 && errno == EINTR) continue;
    ok = wrote > 0;
    if (ok) done += size_t(wrote);
  }
  ok = close(fd) == 0 && ok;
  // A half-written picture is worse than none: it looks like a result.
  if (!ok && regular) std::remove(path.c_str());
  return ok;
}

PlatSurface RasterDecodePng(const void* bytes, size_t size) {
  if (!bytes || size == 0) return nullptr;
  png_image image;
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_memory(&image, bytes, size)) return nullptr;
  if (image.width == 0 || image.height == 0 || image.width > kMaxSide ||
      image.height > kMaxSide) {
    png_image_free(&image);
    return nullptr;
  }
  image.format = PNG_FORMAT_RGB;  // no alpha: libpng composes over the background
  png_color white{255, 255, 255};
  std::vector<uint8_t> rgb(PNG_IMAGE_SIZE(image));
  if (!png_image_finish_read(&image, &white, rgb.data(), 0, nullptr)) {
    png_image_free(&image);
    return nullptr;
  }
  int32_t w = int32_t(image.width), h = int32_t(image.height);
  png_image_free(&image);
  PlatSurface surface = RasterCreateSurface(w, h);
  if (!surface) return nullptr;
  uint32_t* pixels = RasterSurfacePixelsToWrite(surface);
  for (int32_t y = 0; y < h; ++y) {
    const uint8_t* in = rgb.data() + size_t(y) * w * 3;
    uint32_t* row = pixels + size_t(y) * surface->stride;
    for (int32_t x = 0; x < w; ++x) {
      row[x] = (uint32_t(in[3 * x]) << 16) | (uint32_t(in[3 * x + 1]) << 8) | in[3 * x + 2];
    }
  }
  return surface;
}
