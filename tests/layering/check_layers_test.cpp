// The layering check on fixture trees whose files include, line by line, what
// their folder may and may not include: tests/layering/fixture for the folders,
// tests/layering/platform_fixture for the platform headers; and the reading of
// the layering itself.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tools/check-layers/layer_rules.h"

namespace {

const std::string kFixture = READER_SOURCE_DIR "/tests/layering/fixture";
const std::string kPlatformFixture = READER_SOURCE_DIR "/tests/layering/platform_fixture";

// An EXPECT is used because gtest's ASSERT macros only work in functions returning void; a failed
// parse is reported and the rules are still returned.
LayerRules Rules(const std::vector<std::string>& items) {
  LayerRules rules;
  std::string error;
  EXPECT_TRUE(ParseLayers(items, &rules, &error)) << error;
  return rules;
}

const std::vector<std::string> kLayers = {"state=platform:heap", "text=state", "view=text:drawing",
                                          "settings=state", "shell=view,settings"};

TEST(Layering, EachForbiddenIncludeIsReportedWithItsLineAndRule) {
  std::vector<Violation> found = CheckTree(kFixture, Rules(kLayers));
  struct Case {
    int line;
    const char* what;
    std::string rule;
  };
  const std::string allowed =
      "view/ may include state/, text/, platform/drawing.h and the standard library; ";
  const Case cases[] = {
      {8, "a folder above", allowed + "\"shell/panes.h\" is in a folder not below it"},
      {9, "a folder beside, not below", allowed + "\"settings/registry_settings.h\" is in a folder not below it"},
      {10, "a backend", "\"platform/raster/surface.h\" belongs to a backend; the reader's folders use only the platform's own headers (platform/*.h)"},
      {11, "Qt", "<QWidget> is not a C++ standard header; the reader's folders use only the platform's own headers (platform/*.h) and the standard library"},
      {12, "FreeType", "<ft2build.h> is not a C++ standard header; the reader's folders use only the platform's own headers (platform/*.h) and the standard library"},
      {13, "the operating system", "<unistd.h> is not a C++ standard header; the reader's folders use only the platform's own headers (platform/*.h) and the standard library"},
      {14, "no folder named", "\"paint.h\" must name its folder from the root, as \"view/paint.h\""},
      {15, "a climb out of the folder", "\"../shell/panes.h\" climbs out of its folder; includes name their folder from the root"},
      {16, "outside the reader", allowed + "\"resources/shell_resources.h\" is in no reader folder"},
  };
  ASSERT_EQ(found.size(), std::size(cases));
  for (size_t i = 0; i < found.size(); ++i) {
    SCOPED_TRACE(cases[i].what);
    EXPECT_EQ(found[i], (Violation{"view/reaches_out.cpp", cases[i].line, cases[i].rule}));
  }
  EXPECT_EQ(FormatViolation(found[0]), "view/reaches_out.cpp:8: " + cases[0].rule);
}

TEST(Layering, AFolderIncludesOnlyThePlatformHeadersItsListNames) {
  const LayerRules rules = Rules({"state=platform:heap", "text=state:heap", "shell=text:platform,windows"});
  std::vector<Violation> found = CheckTree(kPlatformFixture, rules);
  struct Case {
    const char* file;
    int line;
    const char* what;
    std::string rule;
  };
  const std::string shell =
      "shell/ may include state/, text/, platform/platform.h, platform/windows.h and the "
      "standard library; ";
  const std::string text = "text/ may include state/, platform/heap.h and the standard library; ";
  const Case cases[] = {
      {"shell/above_text.cpp", 5, "the list of a folder below is not inherited",
       shell + "\"platform/heap.h\" is not in its PLATFORM list"},
      {"text/reaches_the_platform.cpp", 4, "a concept the list leaves out",
       text + "\"platform/drawing.h\" is not in its PLATFORM list"},
      {"text/reaches_the_platform.cpp", 5, "the umbrella, which holds every concept",
       text + "\"platform/platform.h\" is not in its PLATFORM list"},
      {"text/reaches_the_platform.cpp", 6, "the test controls",
       text + "\"platform/testing.h\" is not in its PLATFORM list"},
      {"text/reaches_the_platform.cpp", 7, "a backend, even with the heap allowed",
       "\"platform/window_system/headless.h\" belongs to a backend; the reader's folders use "
       "only the platform's own headers (platform/*.h)"},
  };
  ASSERT_EQ(found.size(), std::size(cases));
  for (size_t i = 0; i < found.size(); ++i) {
    SCOPED_TRACE(cases[i].what);
    EXPECT_EQ(found[i], (Violation{cases[i].file, cases[i].line, cases[i].rule}));
  }
}

TEST(Layering, FoldersReachEverythingBelowThemThroughOthers) {
  LayerRules rules = Rules(kLayers);
  // Only view and settings are listed for shell; text comes through view, state through text and
  // platform through state. The folder itself is not in its own set.
  EXPECT_EQ(rules.below.at("shell"),
            (std::set<std::string>{"platform", "settings", "state", "text", "view"}));
  EXPECT_EQ(rules.below.at("state"), (std::set<std::string>{"platform"}));
}

TEST(Layering, LayersThatCannotHoldAreRefused) {
  struct Case {
    std::vector<std::string> items;
    std::string error;
  };
  const Case cases[] = {
      {{"state=platform", "text=view", "view=text"},
       "the folders build on each other in a cycle through text"},
      {{"view=state"}, "view builds on \"state\", which is no reader folder"},
      {{"view"}, "expected folder=library,library:header,header, not \"view\""},
  };
  for (const Case& c : cases) {
    LayerRules rules;
    std::string error;
    EXPECT_FALSE(ParseLayers(c.items, &rules, &error));
    EXPECT_EQ(error, c.error);
  }
}

}  // namespace
