#include "shell/pattern_screen_reader.h"

#include <algorithm>

#include "platform/controls.h"
#include "platform/heap.h"
#include "platform/windows.h"
#include "shell/reading_settings.h"
#include "text/display_map.h"

namespace {

// The pattern is kept in stored order: read reversed, it comes in reading order.
constexpr Reading kSpokenPattern = {CodeBaseUnicode, ReadingOrder::Reversed, PointsShown::Yes};
constexpr int FieldCapacity = 64;

}  // namespace

void TellPatternToScreenReader(PlatWindow field) {
  if (!field || !PlatGetSystemMetrics(PlatSmScreenReader)) return;
  char16_t typed[FieldCapacity + 1] = {};
  const int32_t length = std::max(0, PlatGetWindowText(field, typed, FieldCapacity + 1));
  uint32_t start = 0, end = 0;
  PlatSendMessage(field, PlatEmGetSel, PlatWParam(&start), PlatLParam(&end));
  // The field shows the stored order, or under a reversed display its mirror,
  // which is the reading order already.
  const Reading reading = ReadingFromSettings();
  const bool fieldInReadingOrder = ReversesUnits(reading);
  if (fieldInReadingOrder) ReverseForDisplay(typed, length);
  const SearchPattern pattern = MapFromDisplay(typed, reading.codeBase);
  const int32_t count = int32_t(pattern.Length());
  char16_t* spoken = MapToDisplay(kSpokenPattern, pattern.codes, nullptr, count, nullptr);
  if (!spoken) return;
  auto toReading = [&](uint32_t at) {
    const int32_t boundary = std::min(int32_t(at), length);
    return fieldInReadingOrder ? boundary : length - boundary;
  };
  PlatSetAccessibleField(field, u"Search pattern", spoken, toReading(end), toReading(start), toReading(end));
  PlatFree(spoken);
}
