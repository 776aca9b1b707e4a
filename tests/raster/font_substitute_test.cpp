// A face name that no installed font carries is reported once, naming the face
// used instead; an installed name is not reported. Font files that a stale
// fontconfig cache leaves out are found, and the report says what to run.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/common/problem_report.h"
#include "platform/platform.h"
#include "platform/raster/font_list.h"
#include "platform/raster/fontconfig_misses.h"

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

// Two font folders of a configuration of the test's own, each with a font: one
// whose cache fontconfig wrote while the folder was empty (as a program short
// of memory leaves one, the font unopened), its time then as it was, and one
// cached with its font.
class StaleFontconfigCache : public testing::Test {
 protected:
  void SetUp() override {
    const std::string fonts = "/usr/share/fonts/truetype/dejavu/";
    if (!std::filesystem::exists(fonts + "DejaVuSerif.ttf") || !std::filesystem::exists(fonts + "DejaVuSansMono.ttf"))
      GTEST_SKIP() << "the DejaVu fonts are not installed";
    char pattern[] = "/tmp/tamrivel-fc-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    root_ = pattern;
    std::filesystem::create_directories(root_ + "/stale");
    std::filesystem::create_directories(root_ + "/fresh");
    std::filesystem::copy_file(fonts + "DejaVuSansMono.ttf", root_ + "/fresh/DejaVuSansMono.ttf");
    FcConfigDestroy(Configuration());  // writes both caches, the stale one empty
    struct stat before = {};
    ASSERT_EQ(stat((root_ + "/stale").c_str(), &before), 0);
    std::filesystem::copy_file(fonts + "DejaVuSerif.ttf", stale());
    const struct timespec times[2] = {before.st_atim, before.st_mtim};
    ASSERT_EQ(utimensat(AT_FDCWD, (root_ + "/stale").c_str(), times, 0), 0);
  }
  void TearDown() override {
    if (!root_.empty()) std::filesystem::remove_all(root_);
  }
  // The configuration, its fonts read (from the caches where they hold).
  FcConfig* Configuration() const {
    const std::string xml = "<?xml version=\"1.0\"?><fontconfig><dir>" + root_ + "/stale</dir><dir>" + root_ +
                            "/fresh</dir><cachedir>" + root_ + "/cache</cachedir></fontconfig>";
    FcConfig* config = FcConfigCreate();
    EXPECT_TRUE(FcConfigParseAndLoadFromMemory(config, reinterpret_cast<const FcChar8*>(xml.c_str()), FcTrue));
    EXPECT_TRUE(FcConfigBuildFonts(config));
    return config;
  }
  std::string stale() const { return root_ + "/stale/DejaVuSerif.ttf"; }
  std::string root_;
};

TEST_F(StaleFontconfigCache, AFontTheCacheLeavesOutIsFoundAndTheReportSaysWhatToRun) {
  FcConfig* config = Configuration();
  const FontFilesMissed missed = FontFilesFontconfigMisses(config);
  EXPECT_EQ(missed.count, 1u) << "the font of the fresh folder is listed";
  EXPECT_EQ(missed.example, stale());

  // The report of a face that the stale cache hides.
  FcConfig* before = FcConfigReference(nullptr);
  ASSERT_TRUE(FcConfigSetCurrent(config));
  g_shown.clear();
  PlatSetProblemShower([](const std::string& text) { g_shown.push_back(text); });
  testing::internal::CaptureStderr();
  MakeFont(u"DejaVu Serif", 14);
  testing::internal::GetCapturedStderr();
  PlatSetProblemShower(nullptr);
  FcConfigSetCurrent(before);
  FcConfigDestroy(before);
  FcConfigDestroy(config);
  ASSERT_EQ(g_shown.size(), 1u);
  EXPECT_NE(g_shown[0].find("no installed font is named \"DejaVu Serif\""), std::string::npos) << g_shown[0];
  EXPECT_NE(g_shown[0].find("Fontconfig's font cache leaves out the font file " + stale() + ","), std::string::npos)
      << g_shown[0];
  EXPECT_NE(g_shown[0].find("\"fc-cache -f\""), std::string::npos) << g_shown[0];

  // Once the caches are made again nothing is missed.
  std::filesystem::remove_all(root_ + "/cache");
  FcConfig* remade = Configuration();
  EXPECT_EQ(FontFilesFontconfigMisses(remade).count, 0u);
  FcConfigDestroy(remade);
}

}  // namespace
