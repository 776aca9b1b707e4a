// The font advances kept between runs: a face made again from an unchanged font
// file starts with the advances measured before, a changed file's are never
// used, and the file is written only when something new was measured.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <sys/sysmacros.h>
#include <time.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/platform.h"
#include "platform/raster/advance_cache.h"
#include "platform/raster/advance_file.h"
#include "platform/raster/font.h"
#include "platform/raster/font_list.h"
#include "platform/raster/records.h"
#include "platform/raster/surface.h"
#include "tests/raster/raster_test_util.h"

namespace {

// Hebrew with points, Latin and a space: what a first page measures.
const std::u16string kText = u"\u05E9\u05C1\u05B8\u05DC\u05D5\u05B9\u05DD Abc, 12";

std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream all;
  all << in.rdbuf();
  return all.str();
}

void WriteAll(const std::string& path, const std::string& text) {
  std::ofstream(path, std::ios::binary) << text;
}

struct timespec ModifiedAt(const std::string& path) {
  struct stat s {};
  stat(path.c_str(), &s);
  return s.st_mtim;
}

bool SameTime(const struct timespec& a, const struct timespec& b) {
  return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec;
}

class AdvanceCache : public testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/tamrivel-advances-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    folder_ = pattern;
    file_ = folder_ + "/cache/font-advances";
    RasterCloseIdleFaces();  // faces of earlier tests, measured without the file
    RasterUseAdvanceFile(file_);
  }
  void TearDown() override {
    RasterStopAdvanceFile();
    RasterCloseIdleFaces();
    std::system(("rm -rf '" + folder_ + "'").c_str());
  }
  // As the next run would start: every face closed, the file read again.
  void NextRun() {
    RasterCloseIdleFaces();
    RasterUseAdvanceFile(file_);
  }
  // A face of a font file made as RasterMatchFreeTypeFace makes one, with no
  // FreeType behind it: what the file keeps depends on the face's key and
  // advances alone.
  std::unique_ptr<RasterFace> FaceOf(const std::string& fontFile, int32_t px = 20) {
    auto face = std::make_unique<RasterFace>();
    face->key = RasterFreeTypeFaceKey(fontFile, 0, px, false);
    RasterAdvancesForNewFace(face.get(), fontFile, 0, px, false);
    return face;
  }
  std::vector<AdvanceRecord> Records() {
    std::vector<AdvanceRecord> records;
    EXPECT_TRUE(ParseAdvanceRecords(ReadAll(file_), RasterAdvanceFreeTypeSetup(), &records));
    return records;
  }
  std::string folder_, file_;
};

struct Measured {
  int32_t width = -1;
  std::vector<int16_t> before;  // the face's advances of kText before measuring
  std::vector<int16_t> after;
};

// Makes the font, notes its face's advances, measures kText, deletes the font.
Measured Measure(const std::u16string& family, int32_t height) {
  Measured m;
  PlatFontRequest r = FontRequest(family, height);
  PlatFont font = PlatCreateFont(&r);
  EXPECT_NE(font, nullptr);
  if (!font) return m;
  RasterFace* face = font->face;
  for (char16_t c : kText) m.before.push_back(face->advancePages[c >> 8][c & 0xFF]);
  PlatSurface s = RasterCreateSurface(10, 10);
  PlatFont previous = PlatSelectFont(s, font);
  PlatTextExtent(s, kText.data(), int32_t(kText.size()), 0, nullptr, &m.width);
  PlatSelectFont(s, previous);
  PlatDeleteSurface(s);
  for (char16_t c : kText) m.after.push_back(face->advancePages[c >> 8][c & 0xFF]);
  PlatDeleteFont(font);
  return m;
}

TEST_F(AdvanceCache, AFaceMadeAgainStartsWithTheAdvancesMeasuredBefore) {
  if (!RasterFamilyInstalled(u"David CLM")) GTEST_SKIP() << "font not installed";
  Measured first = Measure(u"David CLM", 20);
  for (int16_t a : first.before) EXPECT_EQ(a, -1) << "nothing measured yet";
  ASSERT_TRUE(RasterSaveAdvanceFile());

  NextRun();
  Measured second = Measure(u"David CLM", 20);
  // Every advance is there before anything is measured, so measuring loads no glyph.
  EXPECT_EQ(second.before, first.after);
  EXPECT_EQ(second.width, first.width);

  // And they are what FreeType measures without the file.
  RasterStopAdvanceFile();
  RasterCloseIdleFaces();
  Measured unkept = Measure(u"David CLM", 20);
  EXPECT_EQ(unkept.after, first.after);
  EXPECT_EQ(unkept.width, first.width);
}

TEST_F(AdvanceCache, NothingNewWritesNothingAndSomethingNewIsAdded) {
  if (!RasterFamilyInstalled(u"David CLM")) GTEST_SKIP() << "font not installed";
  Measure(u"David CLM", 20);
  ASSERT_TRUE(RasterSaveAdvanceFile());
  EXPECT_FALSE(RasterSaveAdvanceFile()) << "a second save with nothing new";
  const std::string written = ReadAll(file_);
  const struct timespec writtenAt = ModifiedAt(file_);

  NextRun();
  Measure(u"David CLM", 20);
  EXPECT_FALSE(RasterSaveAdvanceFile()) << "a run that measures the same";
  EXPECT_TRUE(SameTime(ModifiedAt(file_), writtenAt));

  // Another size: a second face, and the first one still kept.
  Measure(u"David CLM", 26);
  ASSERT_TRUE(RasterSaveAdvanceFile());
  std::vector<AdvanceRecord> records = Records();
  ASSERT_EQ(records.size(), 2u);
  EXPECT_NE(records[0].pixelSize, records[1].pixelSize);
  EXPECT_NE(ReadAll(file_), written);
}

TEST_F(AdvanceCache, AChangedOrMissingFontFileIsNotTakenFrom) {
  const std::string font = folder_ + "/copy.otf";
  struct Case {
    const char* name;
    void (*change)(const std::string& font);
    bool taken;
  } cases[] = {
      {"unchanged: the control", [](const std::string&) {}, true},
      {"modified at another time, the same size",
       [](const std::string& f) {
         struct timespec times[2] = {{0, UTIME_OMIT}, {1600000000, 5}};
         utimensat(AT_FDCWD, f.c_str(), times, 0);
       },
       false},
      {"grown by a byte", [](const std::string& f) { std::ofstream(f, std::ios::app) << 'x'; }, false},
      {"removed", [](const std::string& f) { unlink(f.c_str()); }, false},
  };
  for (const Case& c : cases) {
    WriteAll(font, "a font file of its own");
    RasterUseAdvanceFile(file_);
    std::unique_ptr<RasterFace> first = FaceOf(font);
    RasterAdvanceSlot(first.get(), u'\u05D0') = 11;
    RasterKeepFaceAdvances(first.get());
    ASSERT_TRUE(RasterSaveAdvanceFile()) << c.name;

    c.change(font);
    RasterUseAdvanceFile(file_);
    std::unique_ptr<RasterFace> again = FaceOf(font);
    EXPECT_EQ(again->advancePages[0x05][0xD0], c.taken ? 11 : -1) << c.name;
    unlink(file_.c_str());
  }
}

TEST_F(AdvanceCache, AnotherFreeTypeSetupIsNotTakenFrom) {
  const std::string font = folder_ + "/copy.otf";
  WriteAll(font, "a font file of its own");
  const char* old = std::getenv("FREETYPE_PROPERTIES");
  const std::string saved = old ? old : "";
  unsetenv("FREETYPE_PROPERTIES");
  std::unique_ptr<RasterFace> first = FaceOf(font);
  RasterAdvanceSlot(first.get(), u'a') = 7;
  RasterKeepFaceAdvances(first.get());
  ASSERT_TRUE(RasterSaveAdvanceFile());

  // The older TrueType interpreter hints to other advances.
  setenv("FREETYPE_PROPERTIES", "truetype:interpreter-version=35", 1);
  RasterUseAdvanceFile(file_);
  EXPECT_EQ(FaceOf(font)->advancePages[0][unsigned('a')], -1);
  unsetenv("FREETYPE_PROPERTIES");
  RasterUseAdvanceFile(file_);
  EXPECT_EQ(FaceOf(font)->advancePages[0][unsigned('a')], 7) << "the same setup again";
  if (old) setenv("FREETYPE_PROPERTIES", saved.c_str(), 1);
}

TEST_F(AdvanceCache, ARefusedFileIsReplacedAtTheNextSave) {
  const std::string font = folder_ + "/copy.otf";
  WriteAll(font, "a font file of its own");
  mkdir((folder_ + "/cache").c_str(), 0700);
  WriteAll(file_, "tamrivel font advances 1\nfreetype 0.0.1\nfaces 0\n");
  RasterUseAdvanceFile(file_);
  std::unique_ptr<RasterFace> face = FaceOf(font);
  EXPECT_EQ(face->advanceStore.size(), 0u) << "nothing taken from the refused file";
  RasterAdvanceSlot(face.get(), u'a') = 7;
  RasterKeepFaceAdvances(face.get());
  ASSERT_TRUE(RasterSaveAdvanceFile());
  std::vector<AdvanceRecord> records = Records();
  ASSERT_EQ(records.size(), 1u);
  EXPECT_EQ(records[0].advances.at(u'a'), 7);
}

TEST_F(AdvanceCache, KeepsTheFacesUsedMostRecently) {
  const std::string font = folder_ + "/copy.otf";
  WriteAll(font, "a font file of its own");
  const int32_t faces = int32_t(kMaxAdvanceFaces) + 8;
  for (int32_t px = 1; px <= faces; ++px) {
    std::unique_ptr<RasterFace> face = FaceOf(font, px);
    RasterAdvanceSlot(face.get(), u'a') = int16_t(px);
    RasterKeepFaceAdvances(face.get());
  }
  ASSERT_TRUE(RasterSaveAdvanceFile());
  std::vector<AdvanceRecord> records = Records();
  ASSERT_EQ(records.size(), kMaxAdvanceFaces);
  for (size_t i = 0; i < records.size(); ++i) EXPECT_EQ(records[i].pixelSize, faces - int32_t(i));

  // A face of the file used again comes first, before those made after it.
  NextRun();
  FaceOf(font, faces - 20);
  std::unique_ptr<RasterFace> newer = FaceOf(font, 1000);
  RasterAdvanceSlot(newer.get(), u'b') = 3;
  RasterKeepFaceAdvances(newer.get());
  ASSERT_TRUE(RasterSaveAdvanceFile());
  records = Records();
  ASSERT_EQ(records.size(), kMaxAdvanceFaces);
  EXPECT_EQ(records[0].pixelSize, 1000);
  EXPECT_EQ(records[1].pixelSize, faces - 20);
  EXPECT_EQ(records[2].pixelSize, faces);
}

TEST_F(AdvanceCache, ASaveThatCannotWriteLeavesNothingBehind) {
  const std::string font = folder_ + "/copy.otf";
  WriteAll(font, "a font file of its own");
  // The cache folder's place is taken by a file: no folder, no temporary file.
  WriteAll(folder_ + "/cache", "not a folder");
  std::unique_ptr<RasterFace> face = FaceOf(font);
  RasterAdvanceSlot(face.get(), u'a') = 7;
  RasterKeepFaceAdvances(face.get());
  EXPECT_FALSE(RasterSaveAdvanceFile());
  EXPECT_EQ(ReadAll(folder_ + "/cache"), "not a folder");

  // A read-only folder: the old file stays whole, no temporary file beside it.
  unlink((folder_ + "/cache").c_str());
  ASSERT_TRUE(RasterSaveAdvanceFile());
  const std::string before = ReadAll(file_);
  RasterAdvanceSlot(face.get(), u'b') = 8;
  RasterKeepFaceAdvances(face.get());
  chmod((folder_ + "/cache").c_str(), 0500);
  bool saved = RasterSaveAdvanceFile();
  chmod((folder_ + "/cache").c_str(), 0700);
  if (geteuid() != 0) {  // root writes anyway
    EXPECT_FALSE(saved);
    EXPECT_EQ(ReadAll(file_), before);
  }
  EXPECT_EQ(std::system(("test $(ls -A '" + folder_ + "/cache' | wc -l) -eq 1").c_str()), 0);
}

}  // namespace

TEST_F(AdvanceCache, WrongAdvancesOfAWellFormedFileAreFoundAtLoadAndTheFileIsMadeAgain) {
  if (!RasterFamilyInstalled(u"David CLM")) GTEST_SKIP() << "font not installed";
  Measured first = Measure(u"David CLM", 20);
  ASSERT_TRUE(RasterSaveAdvanceFile());
  // Well formed, for the unchanged font file, but every advance zeroed: the
  // text would be drawn invisible.
  std::vector<AdvanceRecord> records = Records();
  ASSERT_FALSE(records.empty());
  for (AdvanceRecord& r : records) {
    for (auto& [unit, advance] : r.advances) advance = 0;
  }
  WriteAll(file_, FormatAdvanceRecords(records, RasterAdvanceFreeTypeSetup()));

  NextRun();
  testing::internal::CaptureStderr();
  Measured second = Measure(u"David CLM", 20);
  std::string said = testing::internal::GetCapturedStderr();
  for (int16_t a : second.before) EXPECT_EQ(a, -1) << "nothing taken from the file";
  EXPECT_EQ(second.after, first.after);
  EXPECT_EQ(second.width, first.width);
  EXPECT_NE(said.find(file_), std::string::npos) << said;

  // The next save writes what the fonts give, and the run after takes it.
  ASSERT_TRUE(RasterSaveAdvanceFile());
  NextRun();
  Measured third = Measure(u"David CLM", 20);
  EXPECT_EQ(third.before, first.after);
}

TEST_F(AdvanceCache, TemporaryFilesOfKilledSavesAreRemovedAndNothingElse) {
  const std::string cache = folder_ + "/cache";
  mkdir(cache.c_str(), 0700);
  struct Case {
    const char* name;
    const char* sentence;
    bool old;
    bool removed;
  } cases[] = {
      {"font-advances.Ab3xQz", "an old save's temporary file: removed", true, true},
      {"font-advances.Zz9kLm", "a save under way in another run: kept", false, false},
      {"font-advances.bak", "another name: kept", true, false},
      {"font-advances.Ab3xQzz", "a longer name: kept", true, false},
      {"other.Ab3xQz", "another file's name: kept", true, false},
  };
  for (const Case& c : cases) {
    const std::string path = cache + "/" + c.name;
    WriteAll(path, "left behind");
    if (c.old) {
      struct timespec times[2] = {{0, UTIME_OMIT}, {time(nullptr) - 3600, 0}};
      utimensat(AT_FDCWD, path.c_str(), times, 0);
    }
  }
  // A link with such a name is not a file a save made: it and its target stay.
  const std::string target = folder_ + "/target";
  WriteAll(target, "someone else's");
  const std::string link = cache + "/font-advances.Lk5678";
  ASSERT_EQ(symlink(target.c_str(), link.c_str()), 0);
  struct timespec times[2] = {{0, UTIME_OMIT}, {time(nullptr) - 3600, 0}};
  utimensat(AT_FDCWD, link.c_str(), times, AT_SYMLINK_NOFOLLOW);

  RasterUseAdvanceFile(file_);
  for (const Case& c : cases) {
    struct stat st;
    EXPECT_EQ(lstat((cache + "/" + c.name).c_str(), &st) != 0, c.removed) << c.name << ": " << c.sentence;
  }
  struct stat st;
  EXPECT_EQ(lstat(link.c_str(), &st), 0);
  EXPECT_EQ(ReadAll(target), "someone else's");
}

// Something other than the file at its path: the run goes on at once without
// it, says so, and a save replaces it by its name (a folder is left as it is);
// nothing outside the cache folder is touched.
TEST_F(AdvanceCache, SomethingElseAtThePathIsNeitherOpenedNorFollowed) {
  const std::string font = folder_ + "/copy.otf";
  const std::string outsideFile = folder_ + "/outside-file", outsideFolder = folder_ + "/outside-folder";
  struct Case {
    const char* name;
    int (*plant)(const std::string& path, const std::string& file, const std::string& folder);
    bool replacedAtSave;
  } cases[] = {
      {"a FIFO", [](const std::string& p, const std::string&, const std::string&) { return mkfifo(p.c_str(), 0600); },
       true},
      {"a device",
       [](const std::string& p, const std::string&, const std::string&) {
         return mknod(p.c_str(), S_IFCHR | 0600, makedev(1, 3));
       },
       true},
      {"a folder", [](const std::string& p, const std::string&, const std::string&) { return mkdir(p.c_str(), 0700); },
       false},
      {"a link to a file outside",
       [](const std::string& p, const std::string& f, const std::string&) { return symlink(f.c_str(), p.c_str()); },
       true},
      {"a link to a folder outside",
       [](const std::string& p, const std::string&, const std::string& d) { return symlink(d.c_str(), p.c_str()); },
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::system(("rm -rf '" + folder_ + "/cache' '" + outsideFolder + "'").c_str());
    mkdir((folder_ + "/cache").c_str(), 0700);
    mkdir(outsideFolder.c_str(), 0700);
    WriteAll(font, "a font file of its own");
    // The outside file holds a well-formed record that a link would hand over.
    AdvanceRecord record{font, 0, 20, false, 22, 0, {{u'a', 9}}};
    struct stat fontStat;
    stat(font.c_str(), &fontStat);
    record.fileMtimeNs = int64_t(fontStat.st_mtim.tv_sec) * 1000000000 + fontStat.st_mtim.tv_nsec;
    const std::string outsideText = FormatAdvanceRecords({record}, RasterAdvanceFreeTypeSetup());
    WriteAll(outsideFile, outsideText);
    if (c.plant(file_, outsideFile, outsideFolder) != 0) {
      std::printf("skipped %s: cannot be made here\n", c.name);
      continue;
    }
    testing::internal::CaptureStderr();
    auto start = std::chrono::steady_clock::now();
    RasterUseAdvanceFile(file_);
    std::unique_ptr<RasterFace> face = FaceOf(font);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(1));
    std::string said = testing::internal::GetCapturedStderr();
    EXPECT_NE(said.find(file_), std::string::npos) << said;
    EXPECT_EQ(face->advancePages[0][unsigned('a')], -1) << "nothing read through it";

    RasterAdvanceSlot(face.get(), u'a') = 7;
    RasterKeepFaceAdvances(face.get());
    EXPECT_EQ(RasterSaveAdvanceFile(), c.replacedAtSave);
    struct stat st;
    ASSERT_EQ(lstat(file_.c_str(), &st), 0);
    EXPECT_EQ(S_ISREG(st.st_mode), c.replacedAtSave);
    EXPECT_EQ(ReadAll(outsideFile), outsideText);
    EXPECT_EQ(std::system(("test -z \"$(ls -A '" + outsideFolder + "')\"").c_str()), 0);
    EXPECT_EQ(std::system(("test $(ls -A '" + folder_ + "/cache' | wc -l) -eq 1").c_str()), 0)
        << "no temporary file is left";
    rmdir(file_.c_str());
  }
}
