// The steps of --do as the command line reads them.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/do_steps.h"

namespace {

// For a refused row only why, list and ok are used; kind, a, b and text are fillers that the test
// never compares.
struct StepCase {
  const char* why;
  const char* list;
  bool ok;
  InputAction::Kind kind;
  int32_t a, b;
  std::u16string text;
};

// The byte forms decide the UTF-8 rows: D7 90 is U+05D0, a lone D7 lacks its second byte, C0 AF
// spells U+002F in two bytes where one suffices, and F0 9D 90 80 is U+1D400, stored as the two
// units D835 DC00.
const StepCase kCases[] = {
    {"a list box entry by number and index", "pick:1001:2", true, InputAction::Pick, 1001, 2, u""},
    {"a button or command", "click:6", true, InputAction::Click, 6, 0, u""},
    {"a pause in milliseconds", "wait:250", true, InputAction::Wait, 250, 0, u""},
    {"typed text is UTF-8, Hebrew included", "type:\xD7\x90z", true, InputAction::Type, 0, 0, u"\u05D0z"},
    {"a colon belongs to the typed text", "type:a:b", true, InputAction::Type, 0, 0, u"a:b"},
    {"a letter beyond 16 bits becomes a pair", "type:\xF0\x9D\x90\x80", true, InputAction::Type, 0, 0, u"\U0001D400"},
    {"the older kinds still read", "cmd:40006", true, InputAction::Command, 40006, 0, u""},
    {"nothing to type is refused", "type:", false, InputAction::Type, 0, 0, u""},
    {"a broken UTF-8 sequence is refused", "type:\xD7", false, InputAction::Type, 0, 0, u""},
    {"an overlong UTF-8 form is refused", "type:\xC0\xAF", false, InputAction::Type, 0, 0, u""},
    {"a pick needs its index", "pick:1001", false, InputAction::Pick, 0, 0, u""},
    {"a negative index is refused", "pick:1001:-1", false, InputAction::Pick, 0, 0, u""},
    {"a pause longer than a minute is refused", "wait:60001", false, InputAction::Wait, 0, 0, u""},
    {"click 0 names nothing", "click:0", false, InputAction::Click, 0, 0, u""},
    {"an unknown kind is refused", "press:1", false, InputAction::Click, 0, 0, u""},
};

TEST(DoSteps, EachKindReadsOrIsRefused) {
  for (const StepCase& c : kCases) {
    std::vector<InputAction> steps;
    std::string error;
    bool ok = ParseActions(c.list, &steps, &error);
    ASSERT_EQ(ok, c.ok) << c.why;
    if (!ok) {
      // Each refused row is a single step, so the message must quote the whole list as it was
      // given.
      EXPECT_NE(error.find(c.list), std::string::npos) << c.why << ": " << error;
      continue;
    }
    // Fatal, because the lines after it index steps[0], which an empty result would not have.
    ASSERT_EQ(steps.size(), 1u) << c.why;
    EXPECT_EQ(steps[0].kind, c.kind) << c.why;
    EXPECT_EQ(steps[0].a, c.a) << c.why;
    EXPECT_EQ(steps[0].b, c.b) << c.why;
    EXPECT_EQ(steps[0].text, c.text) << c.why;
  }
}

TEST(DoSteps, AListKeepsItsOrder) {
  std::vector<InputAction> steps;
  std::string error;
  ASSERT_TRUE(ParseActions("cmd:40006,pick:1001:2,pick:1006:4,click:1", &steps, &error)) << error;
  ASSERT_EQ(steps.size(), 4u);
  EXPECT_EQ(steps[1].kind, InputAction::Pick);
  EXPECT_EQ(steps[2].a, 1006);
  EXPECT_EQ(steps[3].kind, InputAction::Click);
  // The comma at the end opens one more step with no text, and that refuses the list although
  // cmd:40006 before it reads well.
  EXPECT_FALSE(ParseActions("cmd:40006,", &steps, &error));  // an empty step
}

}  // namespace
