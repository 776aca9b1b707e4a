// Dialog 115, the search dialog: a label, the pattern field and the keyboard
// picture (bitmap 119), in dialog units, in the dialog font "System" 8.

#include "resources/shell_resources.h"

namespace {

constexpr int NoId = -1;
constexpr int PatternField = 1013;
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
