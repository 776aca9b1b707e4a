// Fetching a content resource and unpacking its container.

#include <algorithm>

#include "content/content_resource.h"
#include "platform/resources.h"

namespace {

uint32_t BigEndian16(const uint8_t* p) { return (uint32_t(p[0]) << 8) | p[1]; }

void Report(LoadError* error, LoadError code) {
  if (error) *error = code;
}

}  // namespace

LessonText* LoadLesson(int n, LoadError* error) {
  if (n < 1) return nullptr;
  const int id = static_cast<uint16_t>(ContentResourceBase + n);
  PlatResource resource = PlatFindResource(PlatResRawData, id);
  if (!resource) {
    Report(error, LoadErrorNoResource);
    return nullptr;
  }
  const uint32_t size = PlatResourceSize(resource);
  if (size == 0) {
    Report(error, LoadErrorNoData);
    return nullptr;
  }
  const uint8_t* bytes = static_cast<const uint8_t*>(PlatLoadResource(resource));
  if (!bytes) {
    Report(error, LoadErrorNoData);
    return nullptr;
  }
  // A resource too short for its own header has no usable block.
  if (size < ResourceHeaderSize) {
    Report(error, LoadErrorBadHeader);
    return nullptr;
  }
  // The header's length is trusted only as far as the resource reaches.
  const uint32_t length = std::min(BigEndian16(bytes), size - ResourceHeaderSize);
  return DecodeContentBlock(bytes + ResourceHeaderSize, length, error);
}

LessonText* DecodeContentBlock(const uint8_t* block, uint32_t length, LoadError* error) {
  if (length < 5) {
    Report(error, LoadErrorBadHeader);
    return nullptr;
  }
  const uint32_t compressed = BigEndian16(block);
  if (compressed == 0) {
    Report(error, LoadErrorBadHeader);
    return nullptr;
  }
  // Compressed bytes the block does not hold are never read: the decoder then
  // runs out of data and reports a buffer error.
  CompressedBlock descriptor = {block + BlockHeaderSize,
                                std::min(compressed, length - BlockHeaderSize),
                                BigEndian16(block + 2)};
  return UnCompress(&descriptor, error);
}
