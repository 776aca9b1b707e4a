// What the X screen shows over one window's rectangle, as an xwd dump (32-bit
// TrueColor, no colour map), read from the root window.
//
//   screen_grab 0x200015 front.xwd
//
// xwd itself reads a window through the lowest window of its colour map when
// windows of more than one colour map meet in the rectangle (a Qt program's
// windows have a colour map of their own): a box over a dialog over the main
// window then reads as the main window's hidden part, black. The root window
// holds what the screen shows, whatever the windows' colour maps.

#include <xcb/xcb.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

namespace {

template <class T>
using Reply = std::unique_ptr<T, decltype(&std::free)>;

// The xwd header's fields, each a big-endian 32-bit number, then the name.
std::string XwdHeader(uint32_t width, uint32_t height, uint32_t x, uint32_t y, uint8_t byteOrder) {
  const char name[] = "screen";
  const uint32_t fields[25] = {
      uint32_t(100 + sizeof name), 7, 2 /* ZPixmap */, 24, width, height, 0, byteOrder,
      32, byteOrder, 32, 32 /* bits a pixel */, width * 4, 4 /* TrueColor */, 0xFF0000, 0xFF00, 0xFF,
      8, 256, 0 /* colours listed */, width, height, x, y, 0};
  std::string header;
  for (uint32_t f : fields) {
    for (int shift = 24; shift >= 0; shift -= 8) header += char((f >> shift) & 0xFF);
  }
  header.append(name, sizeof name);
  return header;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: screen_grab WINDOW FILE\n");
    return 2;
  }
  const auto window = xcb_window_t(std::strtoul(argv[1], nullptr, 0));
  int screenNumber = 0;
  xcb_connection_t* c = xcb_connect(nullptr, &screenNumber);
  if (xcb_connection_has_error(c)) {
    std::fprintf(stderr, "screen_grab: no X display\n");
    return 1;
  }
  const xcb_setup_t* setup = xcb_get_setup(c);
  xcb_screen_iterator_t it = xcb_setup_roots_iterator(setup);
  for (int i = 0; i < screenNumber && it.rem; ++i) xcb_screen_next(&it);
  const xcb_screen_t* screen = it.data;
  Reply<xcb_get_geometry_reply_t> geometry(xcb_get_geometry_reply(c, xcb_get_geometry(c, window), nullptr),
                                           &std::free);
  Reply<xcb_translate_coordinates_reply_t> at(
      xcb_translate_coordinates_reply(c, xcb_translate_coordinates(c, window, screen->root, 0, 0), nullptr),
      &std::free);
  if (!geometry || !at) {
    std::fprintf(stderr, "screen_grab: no window %s\n", argv[1]);
    return 1;
  }
  // The part of the window on the screen.
  const int left = std::max(0, int(at->dst_x)), top = std::max(0, int(at->dst_y));
  const int right = std::min(int(screen->width_in_pixels), at->dst_x + int(geometry->width));
  const int bottom = std::min(int(screen->height_in_pixels), at->dst_y + int(geometry->height));
  if (right <= left || bottom <= top) {
    std::fprintf(stderr, "screen_grab: the window is off the screen\n");
    return 1;
  }
  const auto width = uint16_t(right - left), height = uint16_t(bottom - top);
  Reply<xcb_get_image_reply_t> image(
      xcb_get_image_reply(c,
                          xcb_get_image(c, XCB_IMAGE_FORMAT_Z_PIXMAP, screen->root, int16_t(left), int16_t(top),
                                        width, height, ~0u),
                          nullptr),
      &std::free);
  const size_t bytes = size_t(width) * height * 4;
  if (!image || size_t(xcb_get_image_data_length(image.get())) < bytes) {
    std::fprintf(stderr, "screen_grab: the screen is not 32 bits a pixel\n");
    return 1;
  }
  const std::string header = XwdHeader(width, height, uint32_t(left), uint32_t(top), setup->image_byte_order);
  FILE* out = std::fopen(argv[2], "wb");
  if (!out) {
    std::perror(argv[2]);
    return 1;
  }
  const bool written = std::fwrite(header.data(), 1, header.size(), out) == header.size() &&
                       std::fwrite(xcb_get_image_data(image.get()), 1, bytes, out) == bytes;
  xcb_disconnect(c);
  return std::fclose(out) == 0 && written ? 0 : 1;
}
