#pragma once
// Whether bytes another program offers as RTF are an RTF document: "{\rtf"
// after any white space, groups that close in order, the first group closed
// last, and only white space or zero bytes after it.
//
//   if (IsRtfDocument(offered)) ... keep it for an Append

#include <string_view>

[[nodiscard]] bool IsRtfDocument(std::string_view bytes);
