#include "shell/search_options_controls.h"

#include "platform/controls.h"
#include "shell/reader_state.h"
#include "shell/shell_ids.h"

namespace {

// The rows added below the dialog's client area, in pixels.
constexpr int32_t RowHeight = 20, Gap = 4, ButtonWidth = 90, ButtonHeight = 24;
// Room for the check boxes' words.
constexpr int32_t DesktopWidth = 300;

struct OptionBox {
  int id;
  int32_t StoredValues::*option;
};
const OptionBox kBoxes[] = {
    {FinalLettersBoxId, &StoredValues::finalLettersMatch},
    {SpellingBoxId, &StoredValues::fullOrDefectiveSpelling},
};

}  // namespace

void ShowSearchOptionControls(PlatWindow dialog) {
  if (!PlatGetSystemMetrics(PlatSmDesktop)) return;
  PlatRect window{}, client{};
  PlatGetWindowRect(dialog, &window);
  PlatGetClientRect(dialog, &client);
  const int32_t width = client.right > DesktopWidth ? client.right : DesktopWidth;
  const int32_t height = client.bottom + Gap + 2 * RowHeight + 2 * Gap + ButtonHeight;
  int32_t y = client.bottom + Gap;
  for (const OptionBox& box : kBoxes) {
    PlatWindow control = PlatGetDialogItem(dialog, box.id);
    PlatMoveWindow(control, 7, y, width - 14, RowHeight, true);
    PlatCheckDialogButton(dialog, box.id, Reader.stored.*box.option ? PlatBstChecked : PlatBstUnchecked);
    PlatShowWindow(control, PlatSwShow);
    y += RowHeight;
  }
  PlatWindow findAll = PlatGetDialogItem(dialog, FindAllButtonId);
  PlatMoveWindow(findAll, width - 7 - ButtonWidth, y + Gap, ButtonWidth, ButtonHeight, true);
  PlatShowWindow(findAll, PlatSwShow);
  PlatMoveWindow(dialog, window.left, window.top, width + (window.right - window.left - client.right),
                 height + (window.bottom - window.top - client.bottom), true);
}

bool SearchOptionCommand(PlatWindow dialog, int id) {
  for (const OptionBox& box : kBoxes) {
    if (box.id != id) continue;
    Reader.stored.*box.option = PlatIsDialogButtonChecked(dialog, id) == PlatBstChecked ? 1 : 0;
    return true;
  }
  return false;
}
