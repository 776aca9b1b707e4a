// Time to a program's first painted frame as the X server has it: starts the
// program, waits for its first top-level window to be mapped, then reads the
// window's pixels back from the server every half millisecond until it shows
// a painted page: mostly light (a window not yet painted is black on Xvfb)
// with some ink (text), and prints the time from the start to then. The
// program is then asked to end (SIGTERM). Both programs measured by
// bench/startup.sh go through the same probe, so its own costs fall on both.
//
//   first_paint_probe PROGRAM [ARGS...]   # first-painted: 23.4 ms

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>
#include <xcb/xcb.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <thread>

namespace {

using Clock = std::chrono::steady_clock;

// Pixels darker than this (the mean of their channels) are ink, lighter than
// the other the page.
constexpr int kInkLevel = 128, kPageLevel = 192;
// A frame with at least this many ink pixels (a line of text) and at least
// half its pixels light is painted.
constexpr int kInkPixels = 40;
constexpr auto kGiveUp = std::chrono::seconds(20);

template <class T>
using Reply = std::unique_ptr<T, decltype(&std::free)>;

// The first top-level window mapped since events were asked for, or 0.
xcb_window_t MappedWindow(xcb_connection_t* x, Clock::time_point until) {
  while (Clock::now() < until) {
    while (xcb_generic_event_t* e = xcb_poll_for_event(x)) {
      Reply<xcb_generic_event_t> event(e, &std::free);
      if ((e->response_type & 0x7F) != XCB_MAP_NOTIFY) continue;
      const auto* map = reinterpret_cast<xcb_map_notify_event_t*>(e);
      if (!map->override_redirect) return map->window;
    }
    if (xcb_connection_has_error(x)) return 0;
    std::this_thread::sleep_for(std::chrono::microseconds(200));
  }
  return 0;
}

// Whether the window's 32-bit image on the server shows a painted page (not
// when it cannot be read, as before it is viewable).
bool ShowsAPage(xcb_connection_t* x, xcb_window_t window) {
  Reply<xcb_get_geometry_reply_t> geometry(xcb_get_geometry_reply(x, xcb_get_geometry(x, window), nullptr),
                                           &std::free);
  if (!geometry) return 0;
  Reply<xcb_get_image_reply_t> image(
      xcb_get_image_reply(x,
                          xcb_get_image(x, XCB_IMAGE_FORMAT_Z_PIXMAP, window, 0, 0, geometry->width,
                                        geometry->height, ~0u),
                          nullptr),
      &std::free);
  if (!image || image->depth < 24) return false;
  const uint8_t* bytes = xcb_get_image_data(image.get());
  const int length = xcb_get_image_data_length(image.get());
  int ink = 0, page = 0;
  for (int i = 0; i + 3 < length; i += 4) {
    const int level = (bytes[i] + bytes[i + 1] + bytes[i + 2]) / 3;
    ink += level < kInkLevel;
    page += level >= kPageLevel;
  }
  return ink >= kInkPixels && page >= length / 8;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: first_paint_probe PROGRAM [ARGS...]\n");
    return 2;
  }
  xcb_connection_t* x = xcb_connect(nullptr, nullptr);
  if (xcb_connection_has_error(x)) {
    std::fprintf(stderr, "first_paint_probe: no X display\n");
    return 1;
  }
  const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(x)).data;
  const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
  xcb_change_window_attributes(x, screen->root, XCB_CW_EVENT_MASK, &mask);
  // A round trip: the server has the event mask before the program starts.
  std::free(xcb_get_input_focus_reply(x, xcb_get_input_focus(x), nullptr));

  const Clock::time_point start = Clock::now();
  const pid_t child = fork();
  if (child == 0) {
    execvp(argv[1], argv + 1);
    _exit(127);
  }
  if (child < 0) return 1;
  const Clock::time_point until = start + kGiveUp;
  int status = 1;
  if (const xcb_window_t window = MappedWindow(x, until)) {
    while (Clock::now() < until) {
      if (ShowsAPage(x, window)) {
        const double ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
        std::printf("first-painted: %.1f ms\n", ms);
        status = 0;
        break;
      }
      std::this_thread::sleep_for(std::chrono::microseconds(500));
    }
  }
  if (status != 0) std::fprintf(stderr, "first_paint_probe: no painted window within %lld s\n",
                                static_cast<long long>(kGiveUp.count()));
  kill(child, SIGTERM);
  waitpid(child, nullptr, 0);
  xcb_disconnect(x);
  return status;
}
