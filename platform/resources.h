#pragma once
// Resources of the executable, by type and number.
// One concept of the platform interface; platform/platform.h includes them all.

#include <cstdint>

#include "platform/handles.h"

// Resources, embedded into the executable at build time and found by type and
// number. The bytes are read-only and live for the whole run.

enum PlatResourceType : int {
  PlatResBitmap = 2,
  PlatResIcon = 3,
  PlatResMenu = 4,
  PlatResDialog = 5,
  PlatResString = 6,
  PlatResRawData = 10,
  PlatResMenuBar = 240,  // the shell's menu bar description
};

// An icon drawn at several sizes: icon `id` is the one the window names, and
// icon PlatIconAtSize(id, n), where present, the same art at n x n pixels.
constexpr int PlatIconAtSize(int id, int size) { return id * 10000 + size; }

// The resource of that type and number, or none.
PlatResource PlatFindResource(int type, int id);
// Its size in bytes (0 for none).
uint32_t PlatResourceSize(PlatResource resource);
// Its bytes in place, or none when the resource cannot be loaded.
const void* PlatLoadResource(PlatResource resource);
