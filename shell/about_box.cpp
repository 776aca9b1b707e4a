#include "shell/about_box.h"

#include <cstring>
#include <string_view>

#include "platform/drawing.h"
#include "platform/message_box.h"
#include "platform/resources.h"
#include "shell/maker_site.h"
#include "shell/reader_state.h"
#include "shell/shell_ids.h"

PlatFont LinkFont = nullptr;

namespace {

// The most of the link's text read for measuring and drawing it.
constexpr int LinkTextLimit = 100;
constexpr int32_t PointsPerInch = 72;
constexpr int32_t LinkPoints = 10;
constexpr PlatColour LinkBlue = 0x00FF0000;
constexpr uint32_t ResizeAndShow = PlatSwpNoMove | PlatSwpNoZOrder | PlatSwpShowWindow;

void CloseAboutBox(PlatWindow dialog, int result) {
  PlatEndDialog(dialog, result);
  if (!LinkFont) return;
  // The link lets go of the font before it is deleted.
  PlatSendDialogItemMessage(dialog, LinkButtonId, PlatWmSetFont, 0, 0);
  PlatDeleteFont(LinkFont);
  LinkFont = nullptr;
}

int MatchFamily(const PlatFontRequest* family, const PlatTextMetrics*, void* context) {
  auto* wanted = static_cast<const char16_t**>(context);
  if (std::u16string_view(family->faceName) != std::u16string_view(*wanted)) return 1;
  *wanted = nullptr;  // found
  return 0;
}

// Whether a family of that name is installed: asking for a missing one would
// make the platform report it each time the box opens.
bool FamilyInstalled(PlatSurface surface, const char16_t* name) {
  const char16_t* wanted = name;
  PlatEnumFontFamilies(surface, MatchFamily, &wanted);
  return wanted == nullptr;
}

}  // namespace

PlatFont MakeLinkFont(PlatWindow dialog) {
  PlatWindow link = PlatGetDialogItem(dialog, LinkButtonId);
  if (!link) return nullptr;
  PlatSurface surface = PlatGetSurface(link);
  // The control's own font has no description to copy here: all fields start at 0.
  PlatFontRequest description{};
  description.underline = true;
  // Tahoma when the link has no face; where Tahoma is not installed the
  // platform's own face stands in.
  if (description.faceName[0] == 0 && FamilyInstalled(surface, u"Tahoma")) {
    std::memcpy(description.faceName, u"Tahoma", sizeof u"Tahoma");
  }
  if (description.height == 0) description.height = -(PlatPixelsPerInch(surface) * LinkPoints) / PointsPerInch;
  description.weight = PlatWeightHeavy;
  PlatFont font = PlatCreateFont(&description);
  if (!font) {
    PlatReleaseSurface(link, surface);
    return nullptr;
  }
  PlatFont old = PlatSelectFont(surface, font);
  char16_t text[LinkTextLimit + 1] = {};
  int length = PlatGetWindowText(link, text, LinkTextLimit + 1);
  PlatSendMessage(link, PlatWmSetFont, reinterpret_cast<PlatWParam>(font), 1);
  int32_t width = 0;
  PlatTextMetrics metrics{};
  PlatTextExtent(surface, text, length, 0, nullptr, &width);
  PlatGetTextMetrics(surface, &metrics);
  PlatSetWindowPos(link, 0, 0, width + 2 * PlatGetSystemMetrics(PlatSmCxEdge),
                   metrics.height + 2 * PlatGetSystemMetrics(PlatSmCyEdge), ResizeAndShow);
  PlatSelectFont(surface, old);
  PlatReleaseSurface(link, surface);
  return font;
}

void DrawLinkButton(PlatWindow dialog, int id, const PlatDrawItem* item) {
  if (!item || !item->surface) return;
  char16_t text[LinkTextLimit + 1] = {};
  int length = PlatGetDialogItemText(dialog, id, text, LinkTextLimit + 1);
  PlatSurface s = item->surface;
  PlatSetTextColour(s, LinkBlue);
  PlatSetBackMode(s, PlatTransparent);
  PlatSetBackColour(s, PlatRgb(255, 255, 255));
  auto* font = reinterpret_cast<PlatFont>(PlatSendDialogItemMessage(dialog, id, PlatWmGetFont, 0, 0));
  PlatFont old = font ? PlatSelectFont(s, font) : nullptr;
  PlatDrawTextAt(s, PlatGetSystemMetrics(PlatSmCxEdge) / 2, 0, &item->area, text, length);
  if (font) PlatSelectFont(s, old);
}

PlatResult AboutDialogProc(PlatWindow dialog, unsigned message, PlatWParam wParam, PlatLParam lParam) {
  switch (message) {
    case PlatWmInitDialog:
      LinkFont = MakeLinkFont(dialog);
      return 0;
    case PlatWmDrawItem:
      DrawLinkButton(dialog, int(wParam), reinterpret_cast<const PlatDrawItem*>(lParam));
      return 0;
    case PlatWmCommand:
      switch (PlatLowWord(wParam)) {
        case PlatIdOk:
        case PlatIdCancel:
          CloseAboutBox(dialog, PlatLowWord(wParam));
          return 1;
        case LinkButtonId:
          OpenMakerSite(PlatGetDialogItem(dialog, LinkButtonId));
          return 0;
        default:
          return 0;
      }
    default:
      return 0;
  }
}

void RunAboutBox(PlatWindow owner) {
  PlatResource resource = PlatFindResource(PlatResDialog, AboutDialogId);
  const auto* dialogTemplate = static_cast<const PlatDialogTemplate*>(PlatLoadResource(resource));
  if (dialogTemplate) PlatDialogBox(Reader.windows.instance, dialogTemplate, owner, AboutDialogProc, 0);
  // However the box ended, no font is left behind.
  if (LinkFont) PlatDeleteFont(LinkFont);
  LinkFont = nullptr;
}
