#pragma once
// A program holding the X clipboard, for tests on a private Xvfb: an owner on an
// X connection of its own, served by a thread, that answers as told: at once,
// after 0.9 s each time, with the list of its formats and never the data, or
// with the text in parts (an incremental transfer).
//
//   ClipboardOwner owner(OwnerMode::ListsAndNeverSends, "text", "{\\rtf1 x}");
//   ...  // the clipboard is held until the owner goes

#include <xcb/xcb.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>

enum class OwnerMode {
  ListsAndNeverSends,  // answers the list of formats, never the data
  SlowToAnswer,        // each answer after 0.9 s
  AtOnce,
  InParts,             // the text as an incremental transfer
};

inline xcb_atom_t InternAtom(xcb_connection_t* c, const char* name) {
  xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, uint16_t(std::strlen(name)), name), nullptr);
  xcb_atom_t atom = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
  std::free(reply);
  return atom;
}

// A clipboard owner on a connection of its own, served by a thread.
class ClipboardOwner {
 public:
  ClipboardOwner(OwnerMode mode, std::string text, std::string rtf)
      : mode_(mode), text_(std::move(text)), rtf_(std::move(rtf)) {
    c_ = xcb_connect(nullptr, nullptr);
    xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(c_)).data;
    window_ = xcb_generate_id(c_);
    xcb_create_window(c_, XCB_COPY_FROM_PARENT, window_, screen->root, 0, 0, 1, 1, 0, XCB_WINDOW_CLASS_INPUT_ONLY,
                      XCB_COPY_FROM_PARENT, 0, nullptr);
    clipboard_ = InternAtom(c_, "CLIPBOARD");
    targets_ = InternAtom(c_, "TARGETS");
    utf8_ = InternAtom(c_, "UTF8_STRING");
    rtfAtom_ = InternAtom(c_, "text/rtf");
    incr_ = InternAtom(c_, "INCR");
    xcb_set_selection_owner(c_, window_, clipboard_, XCB_CURRENT_TIME);
    std::free(xcb_get_input_focus_reply(c_, xcb_get_input_focus(c_), nullptr));
    thread_ = std::thread([this] { Serve(); });
  }
  ~ClipboardOwner() {
    stop_ = true;
    thread_.join();
    xcb_disconnect(c_);
  }

 private:
  void Serve() {
    while (!stop_) {
      xcb_generic_event_t* event = xcb_poll_for_event(c_);
      if (!event) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        continue;
      }
      if ((event->response_type & 0x7F) == XCB_SELECTION_REQUEST) {
        Answer(*reinterpret_cast<xcb_selection_request_event_t*>(event));
      }
      std::free(event);
    }
  }
  void Answer(const xcb_selection_request_event_t& request) {
    if (mode_ == OwnerMode::SlowToAnswer) std::this_thread::sleep_for(std::chrono::milliseconds(900));
    if (mode_ == OwnerMode::ListsAndNeverSends && request.target != targets_) return;
    xcb_atom_t property = request.property;
    if (request.target == targets_) {
      const xcb_atom_t offered[] = {targets_, utf8_, rtfAtom_};
      xcb_change_property(c_, XCB_PROP_MODE_REPLACE, request.requestor, property, XCB_ATOM_ATOM, 32, 3, offered);
    } else if (request.target == utf8_ && mode_ == OwnerMode::InParts) {
      SendInParts(request);
    } else if (request.target == utf8_ || request.target == rtfAtom_) {
      const std::string& data = request.target == utf8_ ? text_ : rtf_;
      xcb_change_property(c_, XCB_PROP_MODE_REPLACE, request.requestor, property, request.target, 8,
                          uint32_t(data.size()), data.data());
    } else {
      property = XCB_NONE;
    }
    Notify(request, property);
  }
  void Notify(const xcb_selection_request_event_t& request, xcb_atom_t property) {
    xcb_selection_notify_event_t notify = {};
    notify.response_type = XCB_SELECTION_NOTIFY;
    notify.time = request.time;
    notify.requestor = request.requestor;
    notify.selection = request.selection;
    notify.target = request.target;
    notify.property = property;
    xcb_send_event(c_, 0, request.requestor, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char*>(&notify));
    xcb_flush(c_);
  }
  // INCR: the size first, then a part each time the requestor deletes the property.
  void SendInParts(const xcb_selection_request_event_t& request) {
    const uint32_t events = XCB_EVENT_MASK_PROPERTY_CHANGE;
    xcb_change_window_attributes(c_, request.requestor, XCB_CW_EVENT_MASK, &events);
    const uint32_t size = uint32_t(text_.size());
    xcb_change_property(c_, XCB_PROP_MODE_REPLACE, request.requestor, request.property, incr_, 32, 1, &size);
    Notify(request, request.property);
    const size_t part = 4096;
    for (size_t at = 0; at <= text_.size(); at += part) {
      if (!AwaitDeleted(request)) return;
      const size_t count = at < text_.size() ? std::min(part, text_.size() - at) : 0;
      xcb_change_property(c_, XCB_PROP_MODE_REPLACE, request.requestor, request.property, utf8_, 8, uint32_t(count),
                          text_.data() + (count ? at : 0));
      xcb_flush(c_);
      if (count == 0) return;
    }
    if (AwaitDeleted(request)) {
      xcb_change_property(c_, XCB_PROP_MODE_REPLACE, request.requestor, request.property, utf8_, 8, 0, "");
      xcb_flush(c_);
    }
  }
  bool AwaitDeleted(const xcb_selection_request_event_t& request) {
    auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (std::chrono::steady_clock::now() < until) {
      xcb_generic_event_t* event = xcb_poll_for_event(c_);
      if (!event) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        continue;
      }
      bool deleted = (event->response_type & 0x7F) == XCB_PROPERTY_NOTIFY &&
                     reinterpret_cast<xcb_property_notify_event_t*>(event)->atom == request.property &&
                     reinterpret_cast<xcb_property_notify_event_t*>(event)->state == XCB_PROPERTY_DELETE;
      std::free(event);
      if (deleted) return true;
    }
    return false;
  }

  OwnerMode mode_;
  std::string text_, rtf_;
  xcb_connection_t* c_ = nullptr;
  xcb_window_t window_ = 0;
  xcb_atom_t clipboard_ = 0, targets_ = 0, utf8_ = 0, rtfAtom_ = 0, incr_ = 0;
  std::atomic<bool> stop_{false};
  std::thread thread_;
};
