// A face name that no installed font carries is reported once, naming the face
// used instead; an installed name is not reported.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/common/problem_report.h"
#include "platform/platform.h"
#include "platform/raster/font_list.h"

namespace {

std::vector<std::string> g_shown;

void MakeFont(const char16_t* face, int32_t height) {
  PlatFontRequest request{};
  request.height = height;
  request.weight = PlatWeightNormal;
  std::u16string(face).copy(request.faceName, 31);
  PlatDeleteFont(PlatCreateFont(&request));
}

TEST(FontSubstitute, AMissingFaceIsReportedOnceWithTheFaceUsed) {
  if (!RasterFamilyInstalled(u"DejaVu Sans")) GTEST_SKIP() << "DejaVu Sans is not installed";
  g_shown.clear();
  PlatSetProblemShower([](const std::string& text) { g_shown.push_back(text); });
  testing::internal::CaptureStderr();
  MakeFont(u"DejaVu Sans", 14);
  MakeFont(u"No Such Face Qz", 14);
  MakeFont(u"No Such Face Qz", 20);  // another size of the same name: said already
  testing::internal::GetCapturedStderr();
  PlatSetProblemShower(nullptr);
  ASSERT_EQ(g_shown.size(), 1u);
  EXPECT_NE(g_shown[0].find("no installed font is named \"No Such Face Qz\"; the reader uses \""),
            std::string::npos)
      << g_shown[0];
}

}  // namespace
