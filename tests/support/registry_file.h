#pragma once
// Helpers for tests of the registry file: write this test's file as a person would
// (by replacing it), read it back as text or parsed.
//
//   WriteRegistryFile("Windows Registry Editor Version 5.00\n\n[HKEY_CURRENT_USER\\A]\n");
//   RegistryData data = ParsedRegistryFile();
//   const RegValue* v = FindStoredValue(data, "HKEY_CURRENT_USER\\A", "Name");

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/store/reg_format.h"
#include "platform/testing.h"

inline std::string RegistryFilePath() { return PlatTestStoreFolder() + "/registry.reg"; }

// Replaces the file through a rename, as editors do, so the store sees a new file.
inline void WriteRegistryFile(const std::string& text) {
  std::string temporary = RegistryFilePath() + ".test";
  {
    std::ofstream out(temporary, std::ios::binary);
    out << text;
  }
  std::rename(temporary.c_str(), RegistryFilePath().c_str());
}

inline std::string ReadTextFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

inline std::string RegistryFileText() { return ReadTextFile(RegistryFilePath()); }

// The file parsed; an empty registry when it is missing or does not parse.
inline RegistryData ParsedRegistryFile(std::string* error = nullptr) {
  RegistryData data;
  std::string message;
  if (!ParseRegistryText(RegistryFileText(), &data, &message)) data = RegistryData{};
  if (error) *error = message;
  return data;
}

inline const RegValue* FindStoredValue(const RegistryData& data, const std::string& key,
                                       const std::string& name) {
  for (const RegKeyData& k : data.keys) {
    if (FoldRegistryName(k.path) != FoldRegistryName(key)) continue;
    for (const RegValue& v : k.values)
      if (FoldRegistryName(v.name) == FoldRegistryName(name)) return &v;
  }
  return nullptr;
}
