#pragma once
// The book's content resources: lesson n is raw-data resource 1000 + n (1001 to
// 1010), the index is 32767 (n = 31767). Each holds a big-endian container:
//
//   resource:  u16 block length, u16 (unused), u16 (unused), block
//   block:     u16 compressed length, u16 uncompressed length, compressed bytes
//
// and the compressed bytes follow the PalmDoc token rules (see UnCompress).
//
//   LoadError error = LoadOk;
//   LessonText* text = LoadLesson(3, &error);   // none on failure, and why
//   ...
//   PlatFree(text);

#include <cstdint>

#include "content/lesson_text.h"

constexpr int IndexLessonNumber = 31767;
constexpr int ContentResourceBase = 1000;
constexpr int ResourceHeaderSize = 6;
constexpr int BlockHeaderSize = 4;

// Zero bytes after the decompressed text: the terminator at index
// uncompressed length, and enough more that a walker over a stream cut short
// (no final 0, or a last text with no 0) still stops inside the buffer. The
// index needs the most: an entry cut right after its style byte reads a level,
// a title terminator, a 2-byte id and the next style byte from the padding.
constexpr uint32_t LessonPaddingBytes = 8;

// Why a lesson could not be had. Nothing here shows a message: for a buffer
// error the shell shows one.
enum LoadError : int {
  LoadOk = 0,
  LoadErrorNoResource = 1,
  LoadErrorNoData = 2,    // size 0, cannot be loaded, or no memory
  LoadErrorBadHeader = 3, // block length below 5 or compressed length 0
  LoadErrorBadBlock = 4,  // no descriptor, uncompressed length 0, or no data
  LoadErrorBuffer = 5,    // the compressed data does not fill the output exactly
};

struct CompressedBlock {
  const uint8_t* data;
  uint32_t compressedLength;
  uint32_t uncompressedLength;
};

// Lesson n decompressed into a new buffer the caller frees with PlatFree, or
// none. n below 1 returns none and stores no code.
LessonText* LoadLesson(int n, LoadError* error);

// Decodes the block that follows a resource header; `length` is how many bytes
// of the block are there.
LessonText* DecodeContentBlock(const uint8_t* block, uint32_t length, LoadError* error);

// Decodes one block into a new buffer of uncompressed length + padding bytes.
LessonText* UnCompress(const CompressedBlock* block, LoadError* error);
