// Dialog 103, the About box: the product's title in the caption, the logo
// (bitmap 113), the version, the maker's notice and the link to the maker's
// site, in dialog units, in the dialog font "System" 8.

#include "resources/shell_resources.h"

namespace {

constexpr int NoId = -1;
constexpr int LinkButton = 1025;
constexpr int LogoBitmap = 113;

const PlatDialogItemTemplate kAboutItems[] = {
    {PLAT_STATIC_CLASS, u"", NoId, PlatWsVisible | PlatSsNoPrefix, 0, 7, 7, 81, 8, 0},
    {PLAT_STATIC_CLASS, nullptr, NoId, PlatWsVisible | PlatSsBitmap, 0, 88, 7, 47, 20, LogoBitmap},
    {PLAT_STATIC_CLASS, u"Version 1.84a", NoId, PlatWsVisible | PlatSsNoPrefix, 0, 7, 24, 45, 8, 0},
    {PLAT_STATIC_CLASS, u"Brindlewood Books", NoId, PlatWsVisible | PlatSsNoPrefix, 0, 7, 41, 80, 8, 0},
    {PLAT_BUTTON_CLASS, u"brindlewood.example", LinkButton, PlatWsVisible | PlatWsTabStop | PlatBsOwnerDraw, 0,
     7, 58, 100, 8, 0},
};

}  // namespace

const PlatDialogTemplate kAboutDialog = {
    u"Tamrivel (Oskendal)",
    PlatWsPopup | PlatWsVisible | PlatWsCaption | PlatWsSysMenu,
    PlatWsExCaptionOkButton,
    0, 0, 130, 85,
    u"System", 8,
    kAboutItems, sizeof kAboutItems / sizeof kAboutItems[0],
};
