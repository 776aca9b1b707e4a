#include "tests/shell/reader_fixture.h"

#include <gtest/gtest.h>

#include "content/content_resource.h"
#include "content/lesson_text.h"
#include "platform/raster/surface.h"
#include "platform/testing.h"
#include "platform/window_system/headless.h"
#include "settings/registry_settings.h"
#include "shell/panes.h"
#include "shell/reader_main.h"
#include "shell/reader_state.h"
#include "shell/shell_ids.h"
#include "view/text_view.h"

namespace {

// Keeps only the low 16 bits, so the lengths written with it must stay below 65536.
void PutBigEndian16(std::vector<uint8_t>& out, uint32_t value) {
  out.push_back(uint8_t(value >> 8));
  out.push_back(uint8_t(value));
}

// Literal runs of at most 8 bytes: a valid compressed stream for any bytes.
std::vector<uint8_t> AsLiteralRuns(const std::vector<uint8_t>& bytes) {
  // Each run is a count byte from 1 to 8 followed by that many bytes: 20 bytes become runs of 8, 8
  // and 4, which makes 23 bytes.
  std::vector<uint8_t> out;
  for (size_t at = 0; at < bytes.size(); at += 8) {
    size_t run = std::min<size_t>(8, bytes.size() - at);
    out.push_back(uint8_t(run));
    out.insert(out.end(), bytes.begin() + long(at), bytes.begin() + long(at + run));
  }
  return out;
}

}  // namespace

int RunReader(const Steps& steps, bool exitAtEnd, bool keepFontDialog) {
  if (!keepFontDialog) {
    PlatTestScript([] {
      if (PlatTestForeground() != Reader.windows.main) PlatTestClick(PlatIdCancel);
    });
  }
  for (const auto& step : steps) PlatTestScript(step);
  if (exitAtEnd) PlatTestScript([] { PlatTestCommand(CmdExit); });
  return ReaderMain(nullptr, nullptr, PlatSwShowNormal);
}

void InstallLesson(int n, int lines) {
  // A centred title, then one short right-aligned paragraph per line.
  std::vector<FixtureRecord> records = {{0xDC, "abc"}};
  // The first letter runs through 20 values, so neighbouring paragraphs differ.
  for (int i = 1; i < lines; ++i) records.push_back({0x31, {char('a' + i % 20), 'l', 'm'}});
  InstallLessonRecords(n, records);
}

void InstallLessonRecords(int n, const std::vector<FixtureRecord>& records) {
  // Each record is its style, a 0, the text and a closing 0; a last 0 in the style position ends
  // the lesson. The title above becomes DC 00 61 62 63 00.
  std::vector<uint8_t> text;
  for (const FixtureRecord& record : records) {
    text.push_back(record.style);
    text.push_back(0);
    text.insert(text.end(), record.text.begin(), record.text.end());
    text.push_back(0);
  }
  text.push_back(0);
  InstallContent(n, text);
}

void InstallContent(int n, const std::vector<uint8_t>& text) {
  std::vector<uint8_t> compressed = AsLiteralRuns(text);
  std::vector<uint8_t> resource;
  // The header is five 16-bit numbers. For 20 bytes of text they are 23 + BlockHeaderSize, 0, 0,
  // 23 and 20.
  PutBigEndian16(resource, uint32_t(compressed.size() + BlockHeaderSize));
  PutBigEndian16(resource, 0);
  PutBigEndian16(resource, 0);
  PutBigEndian16(resource, uint32_t(compressed.size()));
  PutBigEndian16(resource, uint32_t(text.size()));
  resource.insert(resource.end(), compressed.begin(), compressed.end());
  PlatTestSetResource(PlatResRawData, ContentResourceBase + n, resource.data(),
                      uint32_t(resource.size()));
}

void InstallLessons(int lines) {
  for (int n = 1; n <= 10; ++n) InstallLesson(n, lines);
}

namespace {
std::vector<uint8_t> RecordBytes(const LessonText* text) {
  std::vector<uint8_t> out;
  if (!text) return out;
  uint32_t at = 0;
  // The empty loop only moves the offset on. It stops at the final 0 style byte, which the + 1
  // below includes.
  for (LessonRecord r; NextLessonRecord(text, &at, &r);) {}
  out.assign(text, text + at + 1);
  return out;
}
}  // namespace

std::vector<uint8_t> LessonBytes(int n) {
  LessonText* text = LoadLesson(n, nullptr);
  // Copied out before the lesson is freed on the next line.
  std::vector<uint8_t> out = RecordBytes(text);
  PlatFree(text);
  return out;
}

std::vector<uint8_t> PaneBytes(const TextView* pane) {
  return pane ? RecordBytes(pane->Text) : std::vector<uint8_t>{};
}

uint32_t StoredNumber(const char16_t* name, uint32_t fallback) {
  return ReadSettingDword(name, fallback);
}

void StoreNumber(const char16_t* name, uint32_t value) { WriteSettingDword(name, value); }

void StoreSharedNumber(const char16_t* name, uint32_t value) {
  PlatRegKey key;
  // A failed ASSERT leaves only this function; the calling test carries on.
  ASSERT_EQ(PlatRegCreateKey(SharedKey, &key), PlatRegOk);
  PlatRegSetValue(key, name, PlatRegDword, &value, sizeof value);
  PlatRegCloseKey(key);
}

uint32_t SurfacePixel(int32_t x, int32_t y) { return RasterPixel(PaneSurface(), x, y); }
