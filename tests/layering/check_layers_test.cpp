// The layering check on a fixture tree (tests/layering/fixture) whose view/ file
// includes, line by line, what a view file may and may not include; and the
// reading of the layering itself.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tools/check-layers/layer_rules.h"

namespace {

// Runs the include checker over the fixture tree and compares its reports with a table, then tests
// how ParseLayers turns folder=library items into the set of folders below each one. Rules() does
// the parsing for the tests that need a valid layering, and CheckTree works from its result. The
// refusal test calls ParseLayers directly because there the error text is the expected outcome.
const std::string kFixture = READER_SOURCE_DIR "/tests/layering/fixture";

// An EXPECT is used because gtest's ASSERT macros only work in functions returning void; a failed
// parse is reported and the rules are still returned.
LayerRules Rules(const std::vector<std::string>& items) {
  LayerRules rules;
  std::string error;
  EXPECT_TRUE(ParseLayers(items, &rules, &error)) << error;
  return rules;
}

// Items name direct libraries only: view reaches state through text. Neither view nor settings is
// below the other, which the fixture relies on.
const std::vector<std::string> kLayers = {"state=platform", "text=state", "view=text",
                                          "settings=state", "shell=view,settings"};

TEST(Layering, EachForbiddenIncludeIsReportedWithItsLineAndRule) {
  std::vector<Violation> found = CheckTree(kFixture, Rules(kLayers));
  struct Case {
    int line;
    const char* what;
    std::string rule;
  };
  const std::string allowed =
      "view/ may include state/, text/, platform/platform.h and the standard library; ";
  // The numbers are lines of view/reaches_out.cpp in the fixture, so adding or moving a line there
  // means changing them here, in the same order.
  const Case cases[] = {
      {8, "a folder above", allowed + "\"shell/panes.h\" is in a folder not below it"},
      {9, "a folder beside, not below", allowed + "\"settings/registry_settings.h\" is in a folder not below it"},
      {10, "a backend", "\"platform/raster/surface.h\" belongs to a backend; the reader's folders use only platform/platform.h"},
      {11, "Qt", "<QWidget> is not a C++ standard header; the reader's folders use only platform/platform.h and the standard library"},
      {12, "FreeType", "<ft2build.h> is not a C++ standard header; the reader's folders use only platform/platform.h and the standard library"},
      {13, "the operating system", "<unistd.h> is not a C++ standard header; the reader's folders use only platform/platform.h and the standard library"},
      {14, "no folder named", "\"paint.h\" must name its folder from the root, as \"view/paint.h\""},
      {15, "a climb out of the folder", "\"../shell/panes.h\" climbs out of its folder; includes name their folder from the root"},
      {16, "outside the reader", allowed + "\"resources/shell_resources.h\" is in no reader folder"},
  };
  // This must stop the test on a mismatch, since the loop indexes cases by the size of found. It
  // also catches a permitted include that gets reported, as that would raise the count.
  ASSERT_EQ(found.size(), std::size(cases));
  for (size_t i = 0; i < found.size(); ++i) {
    SCOPED_TRACE(cases[i].what);
    EXPECT_EQ(found[i], (Violation{"view/reaches_out.cpp", cases[i].line, cases[i].rule}));
  }
  EXPECT_EQ(FormatViolation(found[0]), "view/reaches_out.cpp:8: " + cases[0].rule);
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
  // In the second case state has no item of its own and is refused, although platform has none in
  // kLayers either and is accepted there.
  const Case cases[] = {
      {{"state=platform", "text=view", "view=text"},
       "the folders build on each other in a cycle through text"},
      {{"view=state"}, "view builds on \"state\", which is no reader folder"},
      {{"view"}, "expected folder=library,library, not \"view\""},
  };
  for (const Case& c : cases) {
    LayerRules rules;
    std::string error;
    EXPECT_FALSE(ParseLayers(c.items, &rules, &error));
    EXPECT_EQ(error, c.error);
  }
}

}  // namespace
