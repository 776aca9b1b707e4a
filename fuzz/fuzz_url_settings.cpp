// Fuzzes the two URL settings of the shared key, "MakerSiteUrl" and
// "UpdateUrlPrefix", as a settings file may hold them (any type, any bytes):
// reading them never overruns the buffers, and what reaches the desktop's
// browser is always one https:// address without a space or control character.

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/registry.h"
#include "platform/testing.h"
#include "settings/key_text.h"
#include "settings/registry_settings.h"
#include "shell/maker_site.h"

namespace {

void Store(const char16_t* name, uint32_t type, const uint8_t* data, size_t size) {
  PlatRegKey key;
  if (PlatRegCreateKey(SharedKey, &key) != PlatRegOk) std::abort();
  PlatRegSetValue(key, name, type, data, uint32_t(size));
  PlatRegCloseKey(key);
}

// What the browser would be handed: checked on its own, not with the reader's test.
void CheckOpenable(const char16_t* url, size_t capacity) {
  size_t length = 0;
  while (length < capacity && url[length]) ++length;
  if (length == capacity) std::abort();  // no terminator within the buffer
  if (!IsOpenableUrl(url)) return;
  const std::u16string text(url, length);
  if (text.compare(0, 8, u"https://") != 0 || text.size() == 8) std::abort();
  for (char16_t c : text)
    if (c <= 0x20 || c == 0x7F) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static bool reset = [] {
    PlatTestResetStore();
    return true;
  }();
  (void)reset;
  if (size < 2) return 0;
  // The first byte: both values' types (text, bytes or number); the second: where
  // the input splits between the two values.
  const uint32_t types[] = {PlatRegText, PlatRegBytes, PlatRegDword};
  const uint32_t siteType = types[data[0] % 3], prefixType = types[(data[0] / 3) % 3];
  size_t split = 2 + (size - 2) * data[1] / 255;
  Store(u"MakerSiteUrl", siteType, data + 2, split - 2);
  Store(u"UpdateUrlPrefix", prefixType, data + split, size - split);

  char16_t site[UpdateUrlCapacity + 1];
  site[UpdateUrlCapacity] = 0x7777;  // a unit past the buffer, never written
  ReadKeyText(SharedKey, u"MakerSiteUrl", DefaultMakerSiteUrl, site, UpdateUrlCapacity);
  if (site[UpdateUrlCapacity] != 0x7777) std::abort();
  CheckOpenable(site, UpdateUrlCapacity);

  char16_t prefix[UpdateUrlCapacity];
  ReadKeyText(SharedKey, u"UpdateUrlPrefix", DefaultUpdateUrlPrefix, prefix, UpdateUrlCapacity);
  char16_t url[UpdateUrlCapacity + 1];
  url[UpdateUrlCapacity] = 0x7777;
  if (BuildUpdateUrl(prefix, url, UpdateUrlCapacity)) {
    if (url[UpdateUrlCapacity] != 0x7777) std::abort();
    CheckOpenable(url, UpdateUrlCapacity);
  } else if (url[0] != 0) {
    std::abort();  // nothing built is an empty URL
  }
  return 0;
}
