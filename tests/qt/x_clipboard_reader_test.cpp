// Reading the X clipboard with one deadline, against owners of the test's own
// on a private Xvfb: one that lists its formats and never sends them, one that
// takes 0.9 s for each answer, one that answers at once, one that sends a large
// text in parts. And which bytes offered as RTF are an RTF document.

#include <xcb/xcb.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "platform/qt/rtf_document.h"
#include "platform/qt/x_clipboard_reader.h"
#include "tests/qt/private_xvfb.h"

namespace {

enum class Owner {
  ListsAndNeverSends,  // answers the list of formats, never the data
  SlowToAnswer,        // each answer after 0.9 s
  AtOnce,
  InParts,             // the text as an incremental transfer
};

xcb_atom_t Atom(xcb_connection_t* c, const char* name) {
  xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, uint16_t(std::strlen(name)), name), nullptr);
  xcb_atom_t atom = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
  std::free(reply);
  return atom;
}

// A clipboard owner on a connection of its own, served by a thread.
class ClipboardOwner {
 public:
  ClipboardOwner(Owner mode, std::string text, std::string rtf)
      : mode_(mode), text_(std::move(text)), rtf_(std::move(rtf)) {
    c_ = xcb_connect(nullptr, nullptr);
    xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(c_)).data;
    window_ = xcb_generate_id(c_);
    xcb_create_window(c_, XCB_COPY_FROM_PARENT, window_, screen->root, 0, 0, 1, 1, 0, XCB_WINDOW_CLASS_INPUT_ONLY,
                      XCB_COPY_FROM_PARENT, 0, nullptr);
    clipboard_ = Atom(c_, "CLIPBOARD");
    targets_ = Atom(c_, "TARGETS");
    utf8_ = Atom(c_, "UTF8_STRING");
    rtfAtom_ = Atom(c_, "text/rtf");
    incr_ = Atom(c_, "INCR");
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
    if (mode_ == Owner::SlowToAnswer) std::this_thread::sleep_for(std::chrono::milliseconds(900));
    if (mode_ == Owner::ListsAndNeverSends && request.target != targets_) return;
    xcb_atom_t property = request.property;
    if (request.target == targets_) {
      const xcb_atom_t offered[] = {targets_, utf8_, rtfAtom_};
      xcb_change_property(c_, XCB_PROP_MODE_REPLACE, request.requestor, property, XCB_ATOM_ATOM, 32, 3, offered);
    } else if (request.target == utf8_ && mode_ == Owner::InParts) {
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

  Owner mode_;
  std::string text_, rtf_;
  xcb_connection_t* c_ = nullptr;
  xcb_window_t window_ = 0;
  xcb_atom_t clipboard_ = 0, targets_ = 0, utf8_ = 0, rtfAtom_ = 0, incr_ = 0;
  std::atomic<bool> stop_{false};
  std::thread thread_;
};

class XClipboardReader : public PrivateXvfb {};

TEST_F(XClipboardReader, WhateverTheOwnerDoesTheReadEndsByItsDeadline) {
  const std::string text = "\xD7\xA9\xD7\x9C\xD7\x95\xD7\x9D and more";  // Hebrew in UTF-8
  const std::string rtf = "{\\rtf1 \\u1513?}";
  std::string large;
  for (int n = 0; large.size() < 300000; ++n) large += "line " + std::to_string(n) + "\n";
  struct Case {
    const char* sentence;
    Owner mode;
    const std::string* text;
    XClipboardState state;
  } cases[] = {
      {"an owner that lists its formats and never sends them: empty, after the deadline", Owner::ListsAndNeverSends,
       &text, XClipboardState::Silent},
      {"an owner that takes 0.9 s for each answer: empty, after the deadline", Owner::SlowToAnswer, &text,
       XClipboardState::Silent},
      {"an owner that answers at once: its text and RTF", Owner::AtOnce, &text, XClipboardState::Read},
      {"a large text sent in parts: all of it", Owner::InParts, &large, XClipboardState::Read},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.sentence);
    ClipboardOwner owner(c.mode, *c.text, rtf);
    auto start = std::chrono::steady_clock::now();
    XClipboardRead read = ReadXClipboard(1000, XClipboardWant::Contents);
    double took = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    EXPECT_EQ(read.state, c.state);
    EXPECT_LT(took, 1.2);
    if (c.state == XClipboardState::Read) {
      EXPECT_TRUE(read.hasText);
      EXPECT_EQ(read.text, *c.text);
      if (c.mode == Owner::AtOnce) {
        EXPECT_TRUE(read.hasRtf);
        EXPECT_EQ(read.rtf, rtf);
      }
    } else {
      EXPECT_FALSE(read.hasText);
      EXPECT_FALSE(read.hasRtf);
    }
  }
}

TEST(RtfDocument, OnlyAWholeRtfDocumentIsOne) {
  struct Case {
    const char* bytes;
    bool document;
    const char* sentence;
  } cases[] = {
      {"{\\rtf1\\ansi {\\fonttbl{\\f0 Arial;}} Hello\\par}", true, "a document with groups"},
      {"\r\n {\\rtf1 text}\r\n", true, "white space around it"},
      {"{\\rtf1 a \\{ brace \\} and \\\\ a backslash}", true, "escaped braces are text"},
      {"{\\rtf1 unclosed {group}", false, "a group left open"},
      {"{\\rtf1 closed} and more", false, "text after the document"},
      {"{\\rtf1 one}{\\rtf1 two}", false, "two documents"},
      {"plain text offered as RTF", false, "no RTF at all"},
      {"{\\pict junk}", false, "a group that is not a document"},
      {"", false, "nothing"},
      {"{\\rtf1 trailing backslash\\", false, "cut off after a backslash"},
  };
  for (const Case& c : cases) EXPECT_EQ(IsRtfDocument(c.bytes), c.document) << c.sentence;
  EXPECT_TRUE(IsRtfDocument(std::string_view("{\\rtf1 x}\0\0", 11))) << "zero bytes after it";
}

}  // namespace
