#include "platform/qt/x_clipboard_reader.h"

#include <poll.h>
#include <xcb/xcb.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

// The formats asked for, best first.
const char* const kTextTargets[] = {"UTF8_STRING", "text/plain;charset=utf-8"};
const char* const kRtfTargets[] = {"text/rtf", "application/rtf", "Rich Text Format"};

xcb_atom_t InternAtom(xcb_connection_t* connection, const char* name) {
  xcb_intern_atom_reply_t* reply =
      xcb_intern_atom_reply(connection, xcb_intern_atom(connection, 0, uint16_t(std::strlen(name)), name), nullptr);
  const xcb_atom_t atom = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
  std::free(reply);
  return atom;
}

xcb_screen_t* ScreenOf(xcb_connection_t* connection, int number) {
  xcb_screen_iterator_t it = xcb_setup_roots_iterator(xcb_get_setup(connection));
  for (; it.rem > 0; --number, xcb_screen_next(&it)) {
    if (number == 0) return it.data;
  }
  return nullptr;
}

// One read on our own connection, all of it before one deadline.
class Reader {
 public:
  Reader(xcb_connection_t* connection, xcb_window_t requestor, xcb_atom_t selection, Clock::time_point deadline)
      : connection_(connection), requestor_(requestor), selection_(selection), deadline_(deadline) {
    property_ = InternAtom(connection, "TAMRIVEL_CLIPBOARD");
    incr_ = InternAtom(connection, "INCR");
  }

  // The owner's data in `target`: false when the deadline passed; *given
  // false when the owner refused that format.
  bool Convert(xcb_atom_t target, std::string* bytes, xcb_atom_t* type, bool* given) {
    *given = false;
    bytes->clear();
    xcb_convert_selection(connection_, requestor_, selection_, target, property_, XCB_CURRENT_TIME);
    xcb_flush(connection_);
    xcb_atom_t property = XCB_NONE;
    if (!AwaitSelectionNotify(&property)) return false;
    if (property == XCB_NONE) return true;
    uint32_t chunkType = XCB_NONE;
    if (!TakeProperty(bytes, &chunkType)) return true;
    *given = true;
    *type = chunkType;
    if (chunkType != incr_) return true;
    // An incremental transfer: each part a new value of the property, which is
    // deleted to ask for the next; an empty part ends it.
    bytes->clear();
    while (true) {
      if (!AwaitNewValue()) return false;
      std::string part;
      uint32_t partType = XCB_NONE;
      if (!TakeProperty(&part, &partType)) return true;
      if (part.empty()) {
        *type = partType;
        return true;
      }
      if (bytes->size() + part.size() > MaxXClipboardBytes) {
        *given = false;
        return true;
      }
      bytes->append(part);
    }
  }

 private:
  // Reads and deletes the property; false when it cannot be read.
  bool TakeProperty(std::string* bytes, uint32_t* type) {
    xcb_get_property_reply_t* reply = xcb_get_property_reply(
        connection_,
        xcb_get_property(connection_, 1, requestor_, property_, XCB_GET_PROPERTY_TYPE_ANY, 0,
                         uint32_t(MaxXClipboardBytes / 4)),
        nullptr);
    if (!reply) return false;
    const int length = xcb_get_property_value_length(reply);
    bytes->assign(static_cast<const char*>(xcb_get_property_value(reply)), size_t(length > 0 ? length : 0));
    *type = reply->type;
    std::free(reply);
    return true;
  }

  // Waits for an event that `wanted` accepts; false when the deadline passes.
  template <typename Wanted>
  bool Await(Wanted wanted) {
    for (;;) {
      while (xcb_generic_event_t* event = xcb_poll_for_event(connection_)) {
        const bool taken = wanted(event);
        std::free(event);
        if (taken) return true;
      }
      if (xcb_connection_has_error(connection_)) return false;
      const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline_ - Clock::now());
      if (left.count() <= 0) return false;
      pollfd wait = {xcb_get_file_descriptor(connection_), POLLIN, 0};
      poll(&wait, 1, int(left.count()));
    }
  }

  bool AwaitSelectionNotify(xcb_atom_t* property) {
    return Await([&](xcb_generic_event_t* event) {
      if ((event->response_type & 0x7F) != XCB_SELECTION_NOTIFY) return false;
      auto* notify = reinterpret_cast<xcb_selection_notify_event_t*>(event);
      if (notify->requestor != requestor_) return false;
      *property = notify->property;
      return true;
    });
  }

  bool AwaitNewValue() {
    return Await([&](xcb_generic_event_t* event) {
      if ((event->response_type & 0x7F) != XCB_PROPERTY_NOTIFY) return false;
      auto* notify = reinterpret_cast<xcb_property_notify_event_t*>(event);
      return notify->window == requestor_ && notify->atom == property_ && notify->state == XCB_PROPERTY_NEW_VALUE;
    });
  }

  xcb_connection_t* connection_;
  xcb_window_t requestor_;
  xcb_atom_t selection_, property_ = XCB_NONE, incr_ = XCB_NONE;
  Clock::time_point deadline_;
};

std::vector<xcb_atom_t> AtomsOf(const std::string& bytes) {
  std::vector<xcb_atom_t> atoms(bytes.size() / sizeof(xcb_atom_t));
  if (!atoms.empty()) std::memcpy(atoms.data(), bytes.data(), atoms.size() * sizeof(xcb_atom_t));
  return atoms;
}

// The first of the names that the owner offers, else XCB_NONE.
template <size_t N>
xcb_atom_t FirstOffered(xcb_connection_t* connection, const std::vector<xcb_atom_t>& offered,
                        const char* const (&names)[N]) {
  for (const char* name : names) {
    xcb_atom_t atom = InternAtom(connection, name);
    for (xcb_atom_t o : offered)
      if (o == atom && atom != XCB_NONE) return atom;
  }
  return XCB_NONE;
}

XClipboardRead Read(xcb_connection_t* connection, int screenNumber, int timeoutMs, XClipboardWant want) {
  XClipboardRead result;
  const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
  xcb_screen_t* screen = ScreenOf(connection, screenNumber);
  const xcb_atom_t clipboard = InternAtom(connection, "CLIPBOARD");
  const xcb_atom_t targets = InternAtom(connection, "TARGETS");
  if (!screen || clipboard == XCB_ATOM_NONE || targets == XCB_ATOM_NONE) return result;
  xcb_get_selection_owner_reply_t* ownerReply =
      xcb_get_selection_owner_reply(connection, xcb_get_selection_owner(connection, clipboard), nullptr);
  const xcb_window_t owner = ownerReply ? ownerReply->owner : xcb_window_t(XCB_NONE);
  std::free(ownerReply);
  if (owner == XCB_NONE) {
    result.state = XClipboardState::Empty;
    return result;
  }

  const xcb_window_t requestor = xcb_generate_id(connection);
  const uint32_t events = XCB_EVENT_MASK_PROPERTY_CHANGE;
  xcb_create_window(connection, XCB_COPY_FROM_PARENT, requestor, screen->root, 0, 0, 1, 1, 0,
                    XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT, XCB_CW_EVENT_MASK, &events);
  Reader reader(connection, requestor, clipboard, deadline);
  auto silent = [] { return XClipboardRead{XClipboardState::Silent, false, {}, false, {}}; };

  std::string bytes;
  xcb_atom_t type = XCB_NONE;
  bool given = false;
  if (!reader.Convert(targets, &bytes, &type, &given)) return silent();
  result.state = XClipboardState::Read;
  if (want == XClipboardWant::FormatsOnly || !given) return result;
  const std::vector<xcb_atom_t> offered = AtomsOf(bytes);

  xcb_atom_t text = FirstOffered(connection, offered, kTextTargets);
  if (text != XCB_NONE) {
    if (!reader.Convert(text, &result.text, &type, &result.hasText)) return silent();
  }
  xcb_atom_t rtf = FirstOffered(connection, offered, kRtfTargets);
  if (rtf != XCB_NONE) {
    if (!reader.Convert(rtf, &result.rtf, &type, &result.hasRtf)) return silent();
  }
  return result;
}

}  // namespace

XClipboardRead ReadXClipboard(int timeoutMs, XClipboardWant want) {
  int screenNumber = 0;
  xcb_connection_t* connection = xcb_connect(nullptr, &screenNumber);
  XClipboardRead result;
  if (!xcb_connection_has_error(connection)) result = Read(connection, screenNumber, timeoutMs, want);
  // Closing the connection destroys the requesting window with it.
  xcb_disconnect(connection);
  return result;
}
