#pragma once
// The embedded resources: one table generated at build time from binary files
// (the book's content resources, bitmaps) and one written in C++ (templates,
// menus, strings). Each entry is found by type and number.

#include <cstdint>

struct PlatResourceRec {
  int type;
  int id;
  const void* data;
  uint32_t size;
  bool loadable;
};

extern const PlatResourceRec kBinaryResources[];
extern const int kBinaryResourceCount;
extern const PlatResourceRec kTableResources[];
extern const int kTableResourceCount;
