/*
 * Constant data only; the null item table and the count of 0 belong together.
 */
#include "resources/index_dialog_template.h"

const PlatDialogTemplate kIndexDialogTemplate = {
    u"Choose Section",
    PlatWsVisible | PlatWsPopup | PlatWsCaption | PlatWsSysMenu,
    PlatWsExCaptionOkButton,
    0, 0, 160, 160,
    u"System", 8,
    nullptr, 0,
};
