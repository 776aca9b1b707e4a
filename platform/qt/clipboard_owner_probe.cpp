// The clipboard owner probe on X: a request for the TARGETS of the CLIPBOARD
// selection from a window of our own, and a bounded wait for its notification.

#include "platform/qt/clipboard_owner_probe.h"

#include <poll.h>
#include <xcb/xcb.h>

#include <chrono>
#include <cstdlib>
#include <cstring>

namespace {

using Clock = std::chrono::steady_clock;

// An owner that stayed silent is taken as silent for this long without asking
// again, so that the reads of one Append wait once, not once per format.
constexpr auto SilentOwnerKept = std::chrono::seconds(5);

struct SilentOwner {
  xcb_window_t window = XCB_NONE;
  Clock::time_point since;
};
SilentOwner g_silentOwner;

xcb_atom_t InternAtom(xcb_connection_t* connection, const char* name) {
  xcb_intern_atom_cookie_t cookie =
      xcb_intern_atom(connection, 0, uint16_t(std::strlen(name)), name);
  xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(connection, cookie, nullptr);
  const xcb_atom_t atom = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
  std::free(reply);
  return atom;
}

xcb_window_t SelectionOwner(xcb_connection_t* connection, xcb_atom_t selection) {
  xcb_get_selection_owner_reply_t* reply = xcb_get_selection_owner_reply(
      connection, xcb_get_selection_owner(connection, selection), nullptr);
  const xcb_window_t owner = reply ? reply->owner : xcb_window_t(XCB_NONE);
  std::free(reply);
  return owner;
}

xcb_screen_t* ScreenOf(xcb_connection_t* connection, int number) {
  xcb_screen_iterator_t it = xcb_setup_roots_iterator(xcb_get_setup(connection));
  for (; it.rem > 0; --number, xcb_screen_next(&it)) {
    if (number == 0) return it.data;
  }
  return nullptr;
}

// True when the selection notification for `requestor` arrives before `deadline`.
bool AwaitNotification(xcb_connection_t* connection, xcb_window_t requestor,
                       Clock::time_point deadline) {
  for (;;) {
    while (xcb_generic_event_t* event = xcb_poll_for_event(connection)) {
      const bool notified =
          (event->response_type & 0x7F) == XCB_SELECTION_NOTIFY &&
          reinterpret_cast<xcb_selection_notify_event_t*>(event)->requestor == requestor;
      std::free(event);
      if (notified) return true;
    }
    if (xcb_connection_has_error(connection)) return false;
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
    if (left.count() <= 0) return false;
    pollfd wait = {xcb_get_file_descriptor(connection), POLLIN, 0};
    poll(&wait, 1, int(left.count()));
  }
}

ClipboardOwner Probe(xcb_connection_t* connection, int screenNumber, int timeoutMs) {
  xcb_screen_t* screen = ScreenOf(connection, screenNumber);
  const xcb_atom_t clipboard = InternAtom(connection, "CLIPBOARD");
  const xcb_atom_t targets = InternAtom(connection, "TARGETS");
  const xcb_atom_t property = InternAtom(connection, "TAMRIVEL_CLIPBOARD_PROBE");
  if (!screen || clipboard == XCB_ATOM_NONE || targets == XCB_ATOM_NONE) {
    return ClipboardOwner::Unknown;
  }
  const xcb_window_t owner = SelectionOwner(connection, clipboard);
  if (owner == XCB_NONE) return ClipboardOwner::None;
  if (owner == g_silentOwner.window && Clock::now() - g_silentOwner.since < SilentOwnerKept) {
    return ClipboardOwner::Silent;
  }
  const xcb_window_t requestor = xcb_generate_id(connection);
  xcb_create_window(connection, XCB_COPY_FROM_PARENT, requestor, screen->root, 0, 0, 1, 1, 0,
                    XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT, 0, nullptr);
  xcb_convert_selection(connection, requestor, clipboard, targets, property, XCB_CURRENT_TIME);
  xcb_flush(connection);
  if (AwaitNotification(connection, requestor,
                        Clock::now() + std::chrono::milliseconds(timeoutMs))) {
    return ClipboardOwner::Answers;
  }
  g_silentOwner = {owner, Clock::now()};
  return ClipboardOwner::Silent;
}

}  // namespace

ClipboardOwner ProbeClipboardOwner(int timeoutMs) {
  int screenNumber = 0;
  xcb_connection_t* connection = xcb_connect(nullptr, &screenNumber);
  ClipboardOwner result = ClipboardOwner::Unknown;
  if (!xcb_connection_has_error(connection)) result = Probe(connection, screenNumber, timeoutMs);
  // Closing the connection destroys the requesting window with it.
  xcb_disconnect(connection);
  return result;
}
