// Dialog 115, the search dialog: a label, the pattern field and the keyboard
// picture (bitmap 119), in dialog units, in the dialog font "System" 8.

#include "resources/shell_resources.h"

namespace {

constexpr int NoId = -1;
constexpr int PatternField = 1013;
constexpr int FinalLettersBox = 1014;
constexpr int SpellingBox = 1015;
constexpr int FindAllButton = 1016;
constexpr int KeyboardBitmap = 119;

const PlatDialogItemTemplate kSearchItems[] = {
    {PLAT_STATIC_CLASS, u"Search", NoId, PlatWsVisible | PlatSsCenter | PlatSsNoPrefix, 0,
     7, 7, 112, 8, 0},
    {PLAT_EDIT_CLASS, u"", PatternField,
     PlatWsVisible | PlatWsBorder | PlatWsTabStop | PlatEsRight | PlatEsAutoHScroll |
         PlatEsStoredOrder,
     0,
     7, 21, 112, 43, 0},
    // The picture takes the bitmap's own size in pixels.
    {PLAT_STATIC_CLASS, nullptr, NoId, PlatWsVisible | PlatSsBitmap, 0, 7, 71, 154, 95,
     KeyboardBitmap},
    // Shown on a desktop only, below the keyboard: how forgiving the search is,
    // and every hit at once.
    {PLAT_BUTTON_CLASS, u"Final letters match normal ones", FinalLettersBox, PlatWsTabStop | PlatBsAutoCheckBox,
     0, 7, 131, 112, 10, 0},
    {PLAT_BUTTON_CLASS, u"Full or defective spelling", SpellingBox, PlatWsTabStop | PlatBsAutoCheckBox, 0, 7, 143,
     112, 10, 0},
    {PLAT_BUTTON_CLASS, u"Find All", FindAllButton, PlatWsTabStop | PlatBsPushButton, 0, 7, 155, 50, 14, 0},
};

}  // namespace

const PlatDialogTemplate kSearchDialog = {
    u"Tamrivel (Oskendal)",
    PlatWsPopup | PlatWsVisible | PlatWsCaption | PlatWsSysMenu,
    PlatWsExCaptionOkButton,
    0, 0, 126, 131,
    u"System", 8,
    kSearchItems, sizeof kSearchItems / sizeof kSearchItems[0],
};
