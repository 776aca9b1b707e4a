// The registry file a run leaves behind, byte for byte: a run that read a stored
// file, changed every value and quit writes exactly the fixture beside this test.
// A change to how the settings are described, read or written that changes a byte,
// an order or a type of the file shows here.

#include <gtest/gtest.h>

#include <cstring>
#include <regex>
#include <string>

#include "platform/platform.h"
#include "platform/testing.h"
#include "shell/load_save.h"
#include "state/app_state.h"
#include "text/reading.h"
#include "tests/support/registry_file.h"
#include "view/text_view.h"

namespace {

const std::string kFixture = READER_SOURCE_DIR "/tests/data/settings/saved_state.reg";

// The module path differs from one build folder to the next.
std::string WithoutProgramPath(const std::string& text) {
  return std::regex_replace(text, std::regex("\"Program Path\"=\"[^\"\n]*\""),
                            "\"Program Path\"=\"<this program>\"");
}

TEST(StoredFile, QuitWritesTheSameFileAsBefore) {
  WriteRegistryFile(
      "Windows Registry Editor Version 5.00\n\n"
      "[HKEY_CURRENT_USER\\Software\\Brindlewood]\n"
      "\"SurroundingGutter\"=dword:00000003\n\n"
      "[HKEY_CURRENT_USER\\Software\\Brindlewood\\Tamrivel (Oskendal)]\n"
      "\"Other\"=\"kept\"\n"
      "\"Lesson\"=dword:00000002\n"
      "\"Bookmarks\"=hex:03,00,07,00,00,00\n");
  LoadSettings();
  std::u16string face = u"Frank Ruehl CLM";
  face.copy(AppState.ReadingFont.FaceName, face.size());
  AppState.ReadingFont.Size = 22;
  AppState.ReadingFont.CodeBase = 224;
  AppState.Flags = 0x81100840;
  AppState.Lesson = 9;
  std::memcpy(AppState.SearchString, "\xe0\xe1 c", 5);
  PaneState.BottomSection = 13;
  PaneState.LastClientSize = {480, 640};  // the window's size as it closed
  PlatSurface surface = PlatCreateMemorySurface(nullptr, 240, 300);
  PlatRect rect{0, 0, 240, 150};
  AppState.UpperView = CreateTextView(surface, &rect, AppState.ReadingFont, UnicodeReading, 100);
  PaneState.LowerView = CreateTextView(surface, &rect, AppState.ReadingFont, UnicodeReading, 100);
  ASSERT_TRUE(AppState.UpperView && PaneState.LowerView);
  AppState.UpperView->TopLine = 41;
  PaneState.LowerView->TopLine = 6;
  SaveStateAndQuit();
  PlatDeleteSurface(surface);
  EXPECT_EQ(WithoutProgramPath(RegistryFileText()), ReadTextFile(kFixture));
}

}  // namespace
