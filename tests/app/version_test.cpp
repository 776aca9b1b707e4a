// One version everywhere a user meets it: what `tamrivel --version` prints, the
// About box's version line and the version the update check sends.

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "resources/shell_resources.h"
#include "shell/maker_site.h"

namespace {

std::string Utf8(const char16_t* text) {
  std::string out;
  for (; *text; ++text) out.push_back(char(*text));  // the version texts are ASCII
  return out;
}

std::string VersionPrintedByTheProgram() {
  std::string command = std::string("ASAN_OPTIONS=detect_leaks=0 '") + READER_BINARY_DIR + "/app/tamrivel' --version";
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return {};
  std::string out;
  char buffer[256];
  while (size_t n = fread(buffer, 1, sizeof buffer, pipe)) out.append(buffer, n);
  return pclose(pipe) == 0 ? out : "(failed) " + out;
}

// The version the About box shows, from its "Version ..." line.
std::string VersionInTheAboutBox() {
  const std::string prefix = "Version ";
  for (int i = 0; i < kAboutDialog.itemCount; ++i) {
    const char16_t* text = kAboutDialog.items[i].text;
    if (!text) continue;
    std::string line = Utf8(text);
    if (line.rfind(prefix, 0) == 0) return line.substr(prefix.size());
  }
  return "(no version line)";
}

TEST(Version, TheProgramTheAboutBoxAndTheUpdateCheckNameOneVersion) {
  const std::string about = VersionInTheAboutBox();
  EXPECT_EQ(VersionPrintedByTheProgram(), "tamrivel " + about + "\n");
  EXPECT_EQ(Utf8(VersionSuffix), "&v=" + about);
}

}  // namespace
