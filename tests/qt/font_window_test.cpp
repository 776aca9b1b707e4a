// The font dialog and the About box in the real window under Xvfb: the first
// run asks for the font over the shown window, keys choose it, the panes and
// the settings file take it, a restart asks nothing and draws the same.

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>

#include "tests/qt/real_window_fixture.h"

namespace {

std::string StoredText(const std::string& folder, const std::string& name) {
  std::smatch m;
  std::string text = ReadFile(folder + "/registry.reg");
  if (!std::regex_search(text, m, std::regex("\"" + name + "\"=\"([^\"]*)\""))) return "";
  return m[1].str();
}

TEST_F(RealWindow, TheFirstRunAsksForTheFontAndARestartKeepsIt) {
  std::remove((qtConfig_ + "/registry.reg").c_str());
  // "Choose Font" over the window; "david" typed in one go finds David CLM in
  // the focused face list, whatever other families begin with a "d"; Tab goes
  // on to the sizes, where Home goes to 10 and Down steps to 18.
  ASSERT_EQ(Drive("shown:1 front typekeys:david Tab Home Down Down Down Down Down Return shown:0 mainfocus"), 0)
      << ReadFile(qtConfig_ + "/reader.log");
  EXPECT_EQ(ReadFile(qtConfig_ + "/shown.log"), "1\n0\n");
  EXPECT_EQ(StoredText(qtConfig_, "FontName"), "David CLM");
  EXPECT_EQ(Stored(qtConfig_, "FontSize"), 18);
  const std::string first = ReadFile(root_ + "/window.png");
  ASSERT_FALSE(first.empty());

  // Started again: no dialog, the same picture.
  ASSERT_EQ(Drive("shown:0"), 0) << ReadFile(qtConfig_ + "/reader.log");
  EXPECT_TRUE(ReadFile(root_ + "/window.png") == first);

  // Ctrl+F opens it on what is stored: OK untouched keeps David CLM at 18.
  ASSERT_EQ(Drive("ctrl+f shown:1 front Return shown:0 mainfocus"), 0) << ReadFile(qtConfig_ + "/reader.log");
  EXPECT_EQ(StoredText(qtConfig_, "FontName"), "David CLM");
  EXPECT_EQ(Stored(qtConfig_, "FontSize"), 18);
}

TEST_F(RealWindow, TheAboutBoxOpensWithF1AndClosesWithEnterAndWithEscape) {
  // Regression: the link asked for Tahoma, which is not installed here, and a
  // box saying so stood in front of the About box and took the first key.
  ASSERT_EQ(Drive("F1 shown:1 front Return shown:0 mainfocus F1 shown:1 front Escape shown:0 mainfocus"), 0)
      << ReadFile(qtConfig_ + "/reader.log");
  EXPECT_EQ(ReadFile(qtConfig_ + "/shown.log"), "1\n0\n1\n0\n");
  EXPECT_EQ(ReadFile(qtConfig_ + "/reader.log").find("Tahoma"), std::string::npos);
}

TEST_F(RealWindow, CheckForUpdatesHandsTheQueryToTheDesktopsBrowserAsOneArgument) {
  // xdg-open runs $BROWSER where no desktop is known: a script that records
  // each argument on a line of its own.
  const std::string opened = root_ + "/opened.txt", browser = root_ + "/browser.sh";
  std::ofstream(browser) << "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\" >> '" << opened << "'; done\n";
  ASSERT_EQ(Shell("chmod +x '" + browser + "'"), 0);
  ASSERT_EQ(Shell("BROWSER='" + browser + "' ASAN_OPTIONS=detect_leaks=0 XDG_RUNTIME_DIR='" + runtime_ +
                  "' timeout 60 '" + kWithXvfb + "' '" + kReader + "' --config '" + qtConfig_ +
                  "' --do cmd:129,wait:1500 >/dev/null 2>&1"),
            0);
  EXPECT_EQ(ReadFile(opened),
            "https://brindlewood.example/cgi-bin/upgrade?p=arm/Brindlewood/Tamrivel+%28Oskendal%29&v=1.84a\n");
}

}  // namespace
