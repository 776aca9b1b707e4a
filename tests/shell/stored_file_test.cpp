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
#include "shell/reader_state.h"
#include "tests/support/registry_file.h"
#include "text/reading.h"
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
  face.copy(Reader.stored.readingFont.FaceName, face.size());
  Reader.stored.readingFont.Size = 22;
  Reader.stored.readingFont.CodeBase = 224;
  Reader.stored.flags = 0x81100840;
  Reader.stored.lesson = 9;
  std::memcpy(Reader.stored.searchString, "\xe0\xe1 c", 5);
  Reader.stored.bottomSection = 13;
  Reader.panes.lastClientSize = {480, 640};  // the window's size as it closed
  PlatSurface surface = PlatCreateMemorySurface(nullptr, 240, 300);
  PlatRect rect{0, 0, 240, 150};
  Reader.panes.upper = CreateTextView(surface, &rect, Reader.stored.readingFont, UnicodeReading, 100);
  Reader.panes.lower = CreateTextView(surface, &rect, Reader.stored.readingFont, UnicodeReading, 100);
  ASSERT_TRUE(Reader.panes.upper && Reader.panes.lower);
  Reader.panes.upper->TopLine = 41;
  Reader.panes.lower->TopLine = 6;
  SaveStateAndQuit();
  PlatDeleteSurface(surface);
  EXPECT_EQ(WithoutProgramPath(RegistryFileText()), ReadTextFile(kFixture));
}

}  // namespace
