#pragma once
// Runs the whole reader on the headless platform as a person would use it: the
// steps given are delivered one by one from inside the reader's own loop, each
// when the loop has nothing else to do, and the reader then exits through its
// Exit command, saving its state. A first run (no font stored) opens the font
// dialog before the steps; it is cancelled first, as a person closing it would,
// unless `keepFontDialog` is set.
//
//   RunReader({[] { PlatTestKey(PlatVkRight); },
//              [] { EXPECT_EQ(Reader.stored.lesson, 3); }});
//
// Lessons of a known length replace the book's for paging tests:
//
//   InstallLesson(1, 60);   // lesson 1: a title and 59 one-line paragraphs

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "platform/platform.h"

struct TextView;

// Runs ReaderMain with the steps and then the Exit command; returns its exit code.
using Steps = std::vector<std::function<void()>>;
int RunReader(const Steps& steps, bool exitAtEnd = true, bool keepFontDialog = false);

// Replaces lesson n with `lines` short records of one line each.
void InstallLesson(int n, int lines);
// Replaces lesson n with these records (style, BookCode text), then the end byte.
struct FixtureRecord {
  uint8_t style;
  std::string text;
};
void InstallLessonRecords(int n, const std::vector<FixtureRecord>& records);
void InstallLessons(int lines);
// Replaces content n (a lesson, or IndexLessonNumber for the index) with `text`.
void InstallContent(int n, const std::vector<uint8_t>& text);

// The lesson text as LoadLesson gives it, to compare with a pane's.
std::vector<uint8_t> LessonBytes(int n);
// The bytes a pane shows, up to and including the final 0 style byte.
std::vector<uint8_t> PaneBytes(const TextView* pane);

// A pixel (0x00RRGGBB) of the surface both panes draw on.
uint32_t SurfacePixel(int32_t x, int32_t y);

// A registry number under the per-book key, or the fallback.
uint32_t StoredNumber(const char16_t* name, uint32_t fallback = 0xDEADBEEF);
void StoreNumber(const char16_t* name, uint32_t value);
void StoreSharedNumber(const char16_t* name, uint32_t value);
