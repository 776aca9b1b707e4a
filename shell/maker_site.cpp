#include "shell/maker_site.h"

#include <cstdio>
#include <string>

#include "platform/desktop.h"
#include "platform/message_box.h"
#include "shell/shell_ids.h"
#include "settings/key_text.h"
#include "settings/registry_settings.h"

namespace {

constexpr char16_t HttpsScheme[] = u"https://";

bool KeptAsIs(char16_t c) {
  return (c >= u'0' && c <= u'9') || (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') || c == u'.' ||
         c == u'/';
}

bool Append(char16_t* out, size_t* length, size_t capacity, const char16_t* text) {
  size_t n = 0;
  while (text[n]) ++n;
  // The extra 1 is the terminator, so a capacity of 200 holds at most 199 units of text.
  if (*length + n + 1 > capacity) return false;
  for (size_t i = 0; i < n; ++i) out[*length + i] = text[i];
  *length += n;
  out[*length] = 0;
  return true;
}

}  // namespace

bool AppendQueryEncoded(char16_t* out, size_t* length, size_t capacity, const char16_t* text) {
  const size_t start = *length;
  for (const char16_t* c = text; *c; ++c) {
    char16_t piece[8] = {};
    if (*c == u' ') {
      piece[0] = u'+';
    } else if (KeptAsIs(*c)) {
      piece[0] = *c;
    } else {
      char hex[8];
      // "(" is 0x28 and gives "%28". A 16-bit unit can need four digits, as 0x20AC gives "%20AC",
      // which still fits in both small buffers.
      std::snprintf(hex, sizeof hex, "%%%.2X", unsigned(*c));
      for (size_t i = 0; hex[i]; ++i) piece[i] = char16_t(hex[i]);
    }
    // Pieces already added for this text are cut off again, so the caller never sees half of it.
    if (!Append(out, length, capacity, piece)) {
      *length = start;
      out[start] = 0;
      return false;
    }
  }
  return true;
}

bool BuildUpdateUrl(const char16_t* prefix, char16_t* out, size_t capacity) {
  if (!out || capacity == 0) return false;
  size_t length = 0;
  out[0] = 0;
  bool built = Append(out, &length, capacity, prefix) &&
               AppendQueryEncoded(out, &length, capacity, ProductPath) &&
               Append(out, &length, capacity, VersionSuffix);
  // A prefix that fitted before a later part failed is wiped as well.
  if (!built) out[0] = 0;
  return built;
}

bool IsOpenableUrl(const char16_t* url) {
  if (!url) return false;
  size_t i = 0;
  for (; HttpsScheme[i]; ++i) {
    if (url[i] != HttpsScheme[i]) return false;
  }
  if (!url[i]) return false;  // a scheme with no address
  for (; url[i]; ++i) {
    if (url[i] <= 0x20 || url[i] == 0x7F) return false;
  }
  return true;
}

void OpenUrl(PlatWindow window, const char16_t* url) {
  if (!IsOpenableUrl(url) || PlatOpenUrl(window, url)) return;
  // The message's text can be selected, so the address can be copied.
  std::u16string text = NoBrowserMessage;
  text += url;
  PlatMessageBox(window, text.c_str(), READER_WINDOW_NAME, PlatMbOk | PlatMbIconExclamation);
}

void OpenMakerSite(PlatWindow window) {
  char16_t url[UpdateUrlCapacity];
  ReadKeyText(SharedKey, u"MakerSiteUrl", DefaultMakerSiteUrl, url, UpdateUrlCapacity);
  OpenUrl(window, url);
}

void CheckForUpdates(PlatWindow window) {
  char16_t prefix[UpdateUrlCapacity];
  ReadKeyText(SharedKey, u"UpdateUrlPrefix", DefaultUpdateUrlPrefix, prefix, UpdateUrlCapacity);
  char16_t url[UpdateUrlCapacity] = {};
  if (BuildUpdateUrl(prefix, url, UpdateUrlCapacity)) OpenUrl(window, url);
}
