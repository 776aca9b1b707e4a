// The end of a run of the real window, whatever is open: SIGTERM, the window
// manager's close and Ctrl+Q each save and end the reader within a second,
// also with a start-up problem's box or a dialog in front; and a start whose
// settings cannot be parsed shows the window, runs its scripted steps and ends.

#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>

#include "tests/qt/private_xvfb.h"

namespace {

const std::string kSettingsHead =
    "Windows Registry Editor Version 5.00\n\n"
    "[HKEY_CURRENT_USER\\Software\\Brindlewood\\Tamrivel (Oskendal)]\n";

xcb_atom_t Atom(xcb_connection_t* connection, const char* name) {
  xcb_intern_atom_reply_t* reply =
      xcb_intern_atom_reply(connection, xcb_intern_atom(connection, 0, uint16_t(std::strlen(name)), name), nullptr);
  xcb_atom_t atom = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
  std::free(reply);
  return atom;
}

// What a window manager sends when the person clicks the title bar's close button.
bool AskWindowToClose(const std::string& windowId) {
  xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
  if (xcb_connection_has_error(connection)) {
    xcb_disconnect(connection);
    return false;
  }
  xcb_client_message_event_t event = {};
  event.response_type = XCB_CLIENT_MESSAGE;
  event.format = 32;
  event.window = xcb_window_t(std::stoul(windowId));
  event.type = Atom(connection, "WM_PROTOCOLS");
  event.data.data32[0] = Atom(connection, "WM_DELETE_WINDOW");
  event.data.data32[1] = XCB_CURRENT_TIME;
  xcb_send_event(connection, 0, event.window, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char*>(&event));
  // A round trip: the server has sent the event on before the connection goes.
  std::free(xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr));
  xcb_disconnect(connection);
  return true;
}

enum class End { Sigterm, WindowClose, CtrlQ };

struct Opened {
  const char* sentence;
  const char* values;  // more settings lines, or the whole file when unparsable
  bool unparsable;
  const char* keys;    // typed into the main window to open it ("" : none)
};

const Opened kOpened[] = {
    {"the start-up box of a font no installed font has", "\"FontName\"=\"NoSuchFontXYZ\"\n", false, ""},
    {"the start-up box of a settings file set aside", "this is not a settings file\n", true, ""},
    {"the Search dialog", "\"FontName\"=\"DejaVu Sans\"\n", false, "alt+F3"},
    {"the About box", "\"FontName\"=\"DejaVu Sans\"\n", false, "F1"},
};

class RunEnd : public PrivateXvfb {
 protected:
  void WriteSettings(const Opened& opened) {
    std::ofstream(settings()) << (opened.unparsable ? std::string(opened.values) : kSettingsHead + opened.values);
  }
  // Ends the run as `end` does; false when the request could not be made.
  bool RequestEnd(End end, pid_t reader, const std::string& main) {
    switch (end) {
      case End::Sigterm: return kill(reader, SIGTERM) == 0;
      case End::WindowClose: return AskWindowToClose(main);
      case End::CtrlQ:
        // Typed wherever the keyboard is: in the box or dialog in front.
        return std::system("xdotool key ctrl+q") == 0;
    }
    return false;
  }
};

const char* NameOf(End end) {
  switch (end) {
    case End::Sigterm: return "SIGTERM";
    case End::WindowClose: return "the window manager's close";
    case End::CtrlQ: return "Ctrl+Q";
  }
  return "";
}

TEST_F(RunEnd, AnyEndWithABoxOrDialogOpenSavesAndEndsWithinASecond) {
  for (const Opened& opened : kOpened) {
    for (End end : {End::Sigterm, End::WindowClose, End::CtrlQ}) {
      SCOPED_TRACE(std::string(NameOf(end)) + " with " + opened.sentence + " open");
      std::system(("rm -rf '" + config_ + "' && mkdir '" + config_ + "'").c_str());
      std::remove(log().c_str());
      WriteSettings(opened);
      pid_t reader = StartReader({"--size=240x294"});
      ASSERT_TRUE(WaitForWindows(1)) << TextOf(log());
      std::string main = MainWindow();
      ASSERT_FALSE(main.empty());
      if (opened.keys[0]) {
        std::system(("xdotool windowfocus --sync " + main + " key " + opened.keys).c_str());
      }
      ASSERT_TRUE(WaitForWindows(2)) << "nothing opened over the main window\n" << TextOf(log());
      // The window in front (made last) has the keyboard, as a window manager
      // would give it; Xvfb alone leaves it where it was.
      std::this_thread::sleep_for(std::chrono::milliseconds(300));
      std::system("xdotool search --maxdepth 1 --onlyvisible --classname '^tamrivel$' | sort -n | tail -1 | "
                  "xargs -r xdotool windowfocus --sync");
      ASSERT_TRUE(RequestEnd(end, reader, main));
      double took = 0;
      int status = WaitForExit(reader, 10, &took);
      if (status == -1) {
        ADD_FAILURE() << "still running 10 s after the end was asked (main window " << main << " of "
                      << Output("xdotool search --name '^Tamrivel' | sort -n | tr '\\n' ' '") << ")\n"
                      << TextOf(log());
        kill(reader, SIGKILL);
        waitpid(reader, nullptr, 0);
        continue;
      }
      EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << TextOf(log());
      EXPECT_LT(took, 1.0);
      // Flags is written at the end of the run, and only there.
      EXPECT_NE(TextOf(settings()).find("\"Flags\"="), std::string::npos) << TextOf(log());
    }
  }
}

TEST_F(RunEnd, AnUnparsableSettingsFileUnderDoShowsTheWindowRunsTheStepsAndEnds) {
  std::ofstream(settings()) << "this is not a settings file\n";
  const std::string shot = root_ + "/shot.png";
  // Escape on the font dialog of a first run, then Next twice: lesson 1, 3, 5.
  pid_t reader = StartReader({"--size=240x294", "--do", "key:27,cmd:109,cmd:109", "--screenshot", shot});
  double took = 0;
  int status = WaitForExit(reader, 60, &took);
  ASSERT_NE(status, -1) << "the run did not end\n" << TextOf(log());
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << TextOf(log());
  const std::string said = TextOf(log());
  EXPECT_NE(said.find("could not be read"), std::string::npos) << said;
  EXPECT_NE(said.find(".bad-"), std::string::npos) << said;
  // The window was shown (its picture taken at the end) and the steps ran.
  struct stat st;
  EXPECT_EQ(stat(shot.c_str(), &st), 0);
  EXPECT_NE(TextOf(settings()).find("\"Lesson\"=dword:00000005"), std::string::npos) << TextOf(settings());
}

TEST_F(RunEnd, AStartUpBoxShowsDuringAScriptedWait) {
  std::ofstream(settings()) << kSettingsHead << "\"FontName\"=\"NoSuchFontXYZ\"\n";
  pid_t reader = StartReader({"--size=240x294", "--do", "wait:4000"});
  ASSERT_TRUE(WaitForWindows(1)) << TextOf(log());
  bool boxShown = false;
  for (int tries = 0; tries < 60 && !boxShown; ++tries) {
    boxShown = ReaderWindows().size() >= 2;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  EXPECT_TRUE(boxShown) << "the main window and the box in front of it\n" << TextOf(log());
  const int status = WaitForExit(reader, 30);
  ASSERT_NE(status, -1) << "the run did not end\n" << TextOf(log());
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << TextOf(log());
}

}  // namespace
