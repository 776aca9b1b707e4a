#pragma once
// The text interface's answers over one part of what the reader told a screen
// reader (PlatSetAccessibleText and the calls beside it), shared by the
// accessible field and the accessible panes. Each takes the part as found now
// (none once the window or the part is gone) and answers as for empty text.
//
//   const AccessiblePart* p = PartOf(window, part);
//   QString shown = PartText(p, start, end);
//   int caret = PartCursor(p);

#include <QString>

#include "platform/platform.h"
#include "platform/window_system/window_system.h"

// The part's record, or none while the window or the part is gone.
[[nodiscard]] const AccessiblePart* PartOf(PlatWindow window, int part);

// The part's one selection (index 0), else 0..0.
void PartSelection(const AccessiblePart* p, int index, int* start, int* end);
[[nodiscard]] int PartSelectionCount(const AccessiblePart* p);
// The caret: the first unit shown.
[[nodiscard]] int PartCursor(const AccessiblePart* p);
// Units start..end of the text, clamped to it; end < 0 is the text's end.
[[nodiscard]] QString PartText(const AccessiblePart* p, int start, int end);
[[nodiscard]] int PartCharacterCount(const AccessiblePart* p);
