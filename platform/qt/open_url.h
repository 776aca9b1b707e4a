#pragma once
// A URL handed to the desktop's browser through xdg-open, whose own messages
// go nowhere (without a browser it prints a screenful to standard error).
//
//   if (!OpenUrlInBrowser(u"https://...")) ...   // no browser took it: say so

// False when xdg-open could not be started or ended at once with a failure.
// xdg-open either hands the URL on and ends, or runs the browser until the
// browser ends: it is waited for only briefly, and then left running.
bool OpenUrlInBrowser(const char16_t* url);
