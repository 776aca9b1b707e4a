#pragma once
// A decompressed lesson: records of a style byte, a parameter byte and a
// 0-terminated BookCode text, ended by a 0 style byte. Text offsets count bytes
// from the first byte of the buffer, headers included.
//
//   uint32_t at = 0;
//   LessonRecord record;
//   while (NextLessonRecord(text, &at, &record)) {
//     if (record.isRule) ... else ... record.text, record.textOffset
//   }
//
// Style byte: AND 7 = 7 a rule; else AND 0x1F the font key. AND 0x60 the
// alignment (0x60 taken as left). 0x80 a blank line after.
// Parameter of a text: AND 0x3F the indent, >> 6 the hanging count.
// Parameter of a rule: its length (see RuleLength).

#include <cstdint>

#include "text/book_code.h"

typedef uint8_t LessonText;

struct LessonRecord {
  uint8_t style;
  uint8_t parameter;
  const BookCode* text;  // 0-terminated, inside the lesson
  uint32_t offset;       // of the style byte
  uint32_t textOffset;   // of the first text byte: offset + 2
  uint32_t textLength;   // bytes before the terminating 0
  bool isRule;
};

// Reads the record at *offset; on success moves *offset to the next record and
// returns true. Returns false at the final 0.
bool NextLessonRecord(const LessonText* text, uint32_t* offset, LessonRecord* record);

constexpr uint8_t StyleRuleMask = 0x07;
constexpr uint8_t StyleFontKeyMask = 0x1F;
constexpr uint8_t StyleAlignMask = 0x60;
constexpr uint8_t StyleAlignLeft = 0x00;
constexpr uint8_t StyleAlignRight = 0x20;
constexpr uint8_t StyleAlignCentre = 0x40;
constexpr uint8_t StyleBlankLineAfter = 0x80;
constexpr uint8_t KeyPlain = 0x01;
constexpr uint8_t KeySmaller = 0x02;
constexpr uint8_t KeyLarger = 0x04;
constexpr uint8_t KeyBold = 0x08;
constexpr uint8_t KeyStoredReversed = 0x10;
constexpr uint8_t TitleStyle = 0xDC;
constexpr uint8_t SubtitleStyle = 0xD1;

inline bool IsRuleStyle(uint8_t style) { return (style & StyleRuleMask) == StyleRuleMask; }
inline uint8_t FontKeyOf(uint8_t style) { return style & StyleFontKeyMask; }
// 0x00 left, 0x20 right, 0x40 centred; 0x60 counts as left.
inline uint8_t AlignmentOf(uint8_t style) {
  uint8_t a = style & StyleAlignMask;
  return a == StyleAlignMask ? StyleAlignLeft : a;
}
inline bool HasBlankLineAfter(uint8_t style) { return (style & StyleBlankLineAfter) != 0; }
inline bool IsBlueKey(uint8_t key) { return (key & (KeyLarger | KeyBold)) == (KeyLarger | KeyBold); }
inline int IndentOf(uint8_t parameter) { return parameter & 0x3F; }
inline int HangingCountOf(uint8_t parameter) { return parameter >> 6; }

// A rule's length in pixels for a pane `width` wide: 0 none, 1..160 pixels,
// 161..255 (p - 160) * 2 percent of the width; never more than the width.
int RuleLength(uint8_t parameter, int width);
