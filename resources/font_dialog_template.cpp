// Dialog 105, "Choose Font": the face list, the size list, the preview of the
// letters and the two code-base buttons, in dialog units, in the dialog font
// "System" 8. The dialog is sized to the screen when it opens (on a desktop, to
// the size given here) and the layout on every size change places the controls;
// these places are its first ones.

#include "resources/shell_resources.h"

namespace {

constexpr uint32_t Child = PlatWsVisible | PlatWsTabStop;

const PlatDialogItemTemplate kFontItems[] = {
    {PLAT_LISTBOX_CLASS, nullptr, 1001,
     Child | PlatWsBorder | PlatWsVScroll | PlatLbsSort | PlatLbsNotify, 0, 4, 4, 96, 100, 0},
    {PLAT_LISTBOX_CLASS, nullptr, 1006, Child | PlatWsBorder | PlatWsVScroll | PlatLbsNotify, 0,
     104, 36, 50, 68, 0},
    {PLAT_EDIT_CLASS, nullptr, 1002,
     Child | PlatWsBorder | PlatEsMultiLine | PlatEsRight | PlatEsAutoVScroll, 0, 4, 104, 150, 52, 0},
    {PLAT_BUTTON_CLASS, u"224", 1004, Child | PlatWsGroup | PlatBsAutoRadioButton, 0, 104, 14, 50, 6, 0},
    {PLAT_BUTTON_CLASS, u"5D0", 1005, Child | PlatBsAutoRadioButton, 0, 104, 25, 50, 6, 0},
    // Shown on a desktop only, where the face list offers the Hebrew faces first.
    {PLAT_BUTTON_CLASS, u"Show fonts without Hebrew letters", 1007, PlatWsTabStop | PlatBsAutoCheckBox, 0,
     4, 158, 150, 8, 0},
};

}  // namespace

const PlatDialogTemplate kFontDialog = {
    u"Choose Font",
    PlatWsPopup | PlatWsVisible | PlatWsCaption | PlatWsSysMenu,
    PlatWsExCaptionOkButton | PlatWsExCaptionCancelButton,
    // The size it opens at on a desktop; a device sizes it to its screen.
    0, 0, 310, 230,
    u"System", 8,
    kFontItems, sizeof kFontItems / sizeof kFontItems[0],
};
