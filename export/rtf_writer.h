#pragma once
// The lesson's plain text as an RTF document (for fonts with Unicode code base).
//
//   char* body = BuildRtf(plainText);                       // caller frees
//   uint32_t d = strlen(body);
//   uint32_t size = RtfDocumentSize(existing, e, d);        // e = 0: a new document
//   char* doc = <size bytes>;
//   WriteRtfDocument(doc, existing, e, body, d);            // 0-terminated
//
// Everything beyond printable ASCII is a decimal Unicode escape "\uN", so the
// bytes are plain ASCII; Hebrew presentation forms are written as the escapes of
// their canonical decompositions.

#include <cstdint>

extern const char RtfDocumentHeader[];
extern const char RtfAppendSeparator[];
extern const char RtfLineBreak[];
extern const char RtfDocumentEnd[];

// A key and up to three replacement code points (0 ends a shorter row).
struct DecompositionRow {
  char16_t key;
  char16_t replacement[3];
};

// Ended by a row whose key is 0.
extern const DecompositionRow DecompositionTable[];

// The row for `code`, or none; codes up to 1514 are never looked up.
const DecompositionRow* FindDecomposition(char16_t code);

// A new 0-terminated RTF body for the 0-terminated UTF-16 text (AllocOrAbort;
// none once the run is ending).
char* BuildRtf(const char16_t* text);

// With `out` none: the bytes to reserve for the body, terminator included, never
// below what writing needs. With `out`: writes the body and its 0 and returns
// the bytes written, the 0 not counted.
uint32_t WriteRtfBody(const char16_t* text, char* out);

// The bytes to allocate for the document: header + body + end for a copy, or
// the existing document's bytes + separator + body + end for an append.
uint32_t RtfDocumentSize(const char* existing, uint32_t existingLength, uint32_t bodyLength);

// Writes the document and its 0; returns the bytes written, the 0 not counted.
// Appending keeps the existing bytes without their trailing white space and one
// closing brace, then the separator; an existing document with nothing left
// after trimming is treated as no document, so a fresh header is written.
uint32_t WriteRtfDocument(char* out, const char* existing, uint32_t existingLength,
                          const char* body, uint32_t bodyLength);
