#pragma once
// The reader's two registry keys and the typed accessors through which every other
// part of the reader reaches them. Each accessor opens the key, works and closes it.
// A buffer returned here comes from AllocOrAbort; the caller frees it with PlatFree.
//
//   uint32_t size = ReadSettingDword(u"FontSize", 0);
//   WriteSettingDword(u"Lesson", 7);
//   char16_t* face = ReadSettingString(u"FontName");   // none when absent
//   ... PlatFree(face);

#include <cstdint>

// The per-book key, where every accessor below works except ReadKeyDword.
inline constexpr const char16_t* PerBookKey = u"Software\\Brindlewood\\Tamrivel (Oskendal)";
// The maker's shared key, read only at start.
inline constexpr const char16_t* SharedKey = u"software\\Brindlewood";

// A REG_DWORD value as it is; any other type is read as UTF-16 decimal digits up to
// the first zero unit (each unit counts as unit - '0', with no check). The fallback
// when the key or value is missing or cannot be read.
uint32_t ReadKeyDword(const char16_t* keyPath, const char16_t* name, uint32_t fallback);
uint32_t ReadSettingDword(const char16_t* name, uint32_t fallback);
bool WriteSettingDword(const char16_t* name, uint32_t value);

// The longest module path the reader stores as "Program Path", in units.
inline constexpr int ModulePathUnits = 260;

// The stored text, always zero-terminated within the buffer; none when absent.
char16_t* ReadSettingString(const char16_t* name);
bool WriteSettingString(const char16_t* name, const char16_t* text);

// Exactly the stored bytes; none when absent.
uint8_t* ReadSettingBytes(const char16_t* name);
// The same with their size; on failure returns fallback and leaves *size alone.
uint8_t* ReadSettingBytesSized(const char16_t* name, uint8_t* fallback, uint32_t* size);
bool WriteSettingBytes(const char16_t* name, const void* bytes, uint32_t length);

// Zero-terminated bytes, stored with their terminator.
bool WriteSettingByteString(const char16_t* name, const uint8_t* bytes);
// Copies a stored byte string up to its first zero, at most capacity - 1 bytes,
// and terminates it. Leaves the destination alone when the value is absent or
// begins with a zero.
void ReadSettingByteString(const char16_t* name, uint8_t* destination, uint32_t capacity);
