#pragma once
// The maker's site and the update check: URLs handed to the desktop's browser.
// The update query names the product and its version:
//
//   <UpdateUrlPrefix>Brindlewood/Tamrivel+%28Oskendal%29&v=1.84a
//
// Both URLs are settings of the shared key, "MakerSiteUrl" and
// "UpdateUrlPrefix", so a distributor can point them at a real site.
//
//   CheckForUpdates(Reader.windows.main);   // the row of "Check For &Updates"
//   OpenMakerSite(link);                    // the About box's link

#include <cstddef>

#include "platform/handles.h"

// Units of the buffer the update URL is built in, its terminator included.
constexpr size_t UpdateUrlCapacity = 200;

inline constexpr const char16_t* ProductPath = u"Brindlewood/Tamrivel (Oskendal)";
inline constexpr const char16_t* VersionSuffix = u"&v=1.84a";
inline constexpr const char16_t* DefaultMakerSiteUrl = u"https://brindlewood.example/";
inline constexpr const char16_t* DefaultUpdateUrlPrefix =
    u"https://brindlewood.example/cgi-bin/upgrade?p=arm/";

// Appends `text` to `out` (holding `length` units of `capacity`) encoded for a
// query: a space becomes "+", digits, letters A to Z and a to z, "." and "/"
// stay, anything else becomes "%" and its code in upper-case hexadecimal, at
// least two digits. False, with `out` unchanged, when it would not fit.
bool AppendQueryEncoded(char16_t* out, size_t* length, size_t capacity, const char16_t* text);
// Prefix, encoded product path and version into `out`; false (nothing built)
// when the whole URL and its terminator do not fit in `capacity` units.
bool BuildUpdateUrl(const char16_t* prefix, char16_t* out, size_t capacity);
// Whether OpenUrl hands a URL on: an https:// address with no space or control
// character in it.
bool IsOpenableUrl(const char16_t* url);

// The start of the message shown, owned by the window, when no browser takes
// the URL; the URL follows it.
inline constexpr const char16_t* NoBrowserMessage =
    u"No web browser could be started to open this address:\n\n";

// Asks the desktop to open the URL; when no browser takes it, says so in a
// message box that gives the address. A refused URL says nothing.
void OpenUrl(PlatWindow window, const char16_t* url);
void OpenMakerSite(PlatWindow window);
void CheckForUpdates(PlatWindow window);
