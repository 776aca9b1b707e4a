#include "shell/font_dialog.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <iterator>
#include <string>
#include <string_view>

#include "platform/controls.h"
#include "platform/heap.h"
#include "platform/message_box.h"
#include "platform/resources.h"
#include "shell/bars.h"
#include "shell/follow_text.h"
#include "shell/panes.h"
#include "shell/reader_state.h"
#include "shell/navigation.h"
#include "shell/reading_settings.h"
#include "shell/shell_ids.h"
#include "text/font_sizes.h"
#include "view/scroll.h"

FontDialogStateRecord FontDialogState;

namespace {

// The shell's set-up of the dialog: sized to the screen, the input panel down.
constexpr uint32_t FontDialogShellFlags = 30;

// The size list is FontSizeList, in its order (zoom steps through the same
// sizes); a current size below the smallest is put first.
constexpr int32_t SmallestListedSize = FontSizeList[0];
constexpr int LetterCount = 27;

// How the dialog offers its choices. A device lists its few faces as they are;
// a desktop has hundreds, many without Hebrew letters, so it lists the Hebrew
// faces unless asked for all, says what the code bases mean, shows the preview
// in the chosen face from the start and warns before applying what cannot show
// the book.
struct FontDialogLook {
  const char16_t* label224;
  const char16_t* label1488;
  bool hebrewFacesOnly;   // unless "Show fonts without Hebrew letters" is checked
  bool previewAtOpening;
  bool warnBeforeApplying;
};
constexpr FontDialogLook DeviceLook{u"224", u"5D0", false, false, false};
constexpr FontDialogLook DesktopLook{u"8-bit, letters at 224", u"Unicode (5D0)", true, true, true};

const FontDialogLook& Look() { return PlatGetSystemMetrics(PlatSmDesktop) ? DesktopLook : DeviceLook; }

constexpr const char16_t* NoHebrewLettersWarning =
    u"The font \"%s\" has no Hebrew letters: the book would show as empty boxes or "
    u"punctuation alone.\n\nUse it anyway?";
constexpr const char16_t* LettersAtUnicodeWarning =
    u"The font \"%s\" keeps its Hebrew letters at their Unicode places: with "
    u"\"8-bit, letters at 224\" the book would show other characters or boxes.\n\nUse it anyway?";

// `out` needs room for the digits and the zero. The 16 units the callers give hold any 32-bit
// value, which takes at most 11 characters with its sign.
void SizeText(int32_t size, char16_t* out) {
  char digits[16];
  std::snprintf(digits, sizeof digits, "%d", int(size));
  size_t i = 0;
  for (; digits[i]; ++i) out[i] = char16_t(digits[i]);
  out[i] = 0;
}

PlatResult ListMessage(PlatWindow dialog, int list, unsigned message, PlatWParam wParam,
                       const char16_t* text) {
  return PlatSendDialogItemMessage(dialog, list, message, wParam, reinterpret_cast<PlatLParam>(text));
}

// The selected entry's text, cut to `capacity` - 1 units; false with none selected.
bool SelectedText(PlatWindow dialog, int list, char16_t* out, size_t capacity) {
  PlatResult row = PlatSendDialogItemMessage(dialog, list, PlatLbGetCurSel, 0, 0);
  // On failure `out` is left as it was, so ApplyFontChoice goes on with the face or size it read
  // last.
  if (row < 0) return false;
  PlatResult length = PlatSendDialogItemMessage(dialog, list, PlatLbGetTextLength, PlatWParam(row), 0);
  if (length < 0) return false;
  // Read whole, then cut: an entry longer than the caller's buffer stays outside it.
  std::u16string text(size_t(length) + 1, u'\0');
  PlatSendDialogItemMessage(dialog, list, PlatLbGetText, PlatWParam(row), reinterpret_cast<PlatLParam>(text.data()));
  // With a capacity of 16, an entry of 20 units is cut to 15 and the zero. A capacity of 0 would
  // wrap the subtraction, so it must be at least 1.
  size_t n = std::min(size_t(length), capacity - 1);
  std::memcpy(out, text.data(), n * sizeof(char16_t));
  out[n] = 0;
  return true;
}

// The text as a number, each unit taken as a decimal digit.
int32_t DigitsValue(const char16_t* text) {
  int32_t value = 0;
  // "12" gives 1, then 1 * 10 + 2 = 12; empty text gives 0.
  for (; *text; ++text) value = value * 10 + (int32_t(*text) - 48);
  return value;
}

// The preview box must not keep a font that is about to go.
void DropPreviewFont(PlatWindow dialog) {
  if (!FontDialogState.PreviewFont) return;
  // A null font puts the control back on its default one; the old font may be deleted only after
  // that.
  PlatSendDialogItemMessage(dialog, PreviewId, PlatWmSetFont, 0, 0);
  PlatDeleteFont(FontDialogState.PreviewFont);
  FontDialogState.PreviewFont = nullptr;
}

bool AllFacesAsked(PlatWindow dialog) {
  return PlatIsDialogButtonChecked(dialog, AllFacesId) == PlatBstChecked;
}

bool Offered(const FaceNode* node, bool allFaces) {
  return allFaces || !Look().hebrewFacesOnly || node->CharSet == PlatHebrewCharSet;
}

void FillFaceList(PlatWindow dialog, const char16_t* faceName) {
  PlatSendDialogItemMessage(dialog, FaceListId, PlatLbResetContent, 0, 0);
  const bool allFaces = AllFacesAsked(dialog);
  for (const FaceNode* node = FontDialogState.Head; node; node = node->Next) {
    if (Offered(node, allFaces)) ListMessage(dialog, FaceListId, PlatLbAddString, 0, node->FaceName);
  }
  ListMessage(dialog, FaceListId, PlatLbSelectString, PlatWParam(-1), faceName);
}

void FillSizeList(PlatWindow dialog, const FontSpec* choice, int32_t shownSize) {
  PlatSendDialogItemMessage(dialog, SizeListId, PlatLbResetContent, 0, 0);
  char16_t text[16];
  if (choice->Size != 0 && choice->Size < SmallestListedSize) {
    SizeText(choice->Size, text);
    ListMessage(dialog, SizeListId, PlatLbAddString, 0, text);
  }
  for (int32_t size : FontSizeList) {
    SizeText(size, text);
    ListMessage(dialog, SizeListId, PlatLbAddString, 0, text);
  }
  if (shownSize != 0) {
    SizeText(shownSize, text);
    ListMessage(dialog, SizeListId, PlatLbSelectString, PlatWParam(-1), text);
  }
}

// The cell height a face is drawn at with no size given: the size the panes
// show before one is chosen.
int32_t DefaultCellHeight(PlatSurface surface, const char16_t* faceName) {
  PlatFontRequest request{};
  std::memcpy(request.faceName, faceName, sizeof request.faceName);
  request.faceName[31] = 0;
  if (request.faceName[0] == 0) request.charSet = PlatHebrewCharSet;
  PlatFont font = PlatCreateFont(&request);
  if (!font) return 0;
  PlatFont kept = PlatSelectFont(surface, font);
  PlatTextMetrics metrics{};
  const bool measured = PlatGetTextMetrics(surface, &metrics);
  PlatSelectFont(surface, kept);
  PlatDeleteFont(font);
  return measured ? metrics.height : 0;
}

const FaceNode* FindFace(const char16_t* name);

// On a desktop a stored face without Hebrew letters is still shown as chosen.
void OfferStoredFace(PlatWindow dialog, const FontSpec* choice) {
  const FaceNode* stored = FindFace(choice->FaceName);
  if (Look().hebrewFacesOnly && stored && stored->CharSet != PlatHebrewCharSet) {
    PlatCheckDialogButton(dialog, AllFacesId, PlatBstChecked);
  }
}

void InitFontDialog(PlatWindow dialog, FontSpec* choice) {
  PlatWindow owner = PlatGetParent(dialog);
  PlatSurface surface = PlatGetSurface(owner);
  InitDialogShell(dialog, FontDialogShellFlags);
  FontDialogState = FontDialogStateRecord{};
  FontDialogState.Edited = choice;
  if (choice->CodeBase == 0) choice->CodeBase = 1488;
  ShowPreviewLetters(dialog, choice->CodeBase);
  if (choice->CodeBase == 224) PlatCheckRadioButton(dialog, CodeBase224Id, CodeBase1488Id, CodeBase224Id);
  if (choice->CodeBase == 1488) PlatCheckRadioButton(dialog, CodeBase224Id, CodeBase1488Id, CodeBase1488Id);
  PlatEnumFontFamilies(surface, AddFaceNode, &FontDialogState);
  const FontDialogLook& look = Look();
  PlatSetDialogItemText(dialog, CodeBase224Id, look.label224);
  PlatSetDialogItemText(dialog, CodeBase1488Id, look.label1488);
  if (look.hebrewFacesOnly) {
    PlatShowWindow(PlatGetDialogItem(dialog, AllFacesId), PlatSwShow);
    OfferStoredFace(dialog, choice);
  }
  // A desktop shows the size the panes are drawn at when none is stored.
  int32_t shownSize = choice->Size;
  if (shownSize == 0 && look.previewAtOpening) {
    shownSize = DefaultCellHeight(surface, choice->FaceName);
    FontDialogState.SizeShownForDefault = shownSize;
  }
  PlatReleaseSurface(owner, surface);
  FillFaceList(dialog, choice->FaceName);
  FillSizeList(dialog, choice, shownSize);
  if (look.previewAtOpening) ApplyFontChoice(dialog, 0);
  PlatSetFocus(PlatGetDialogItem(dialog, FaceListId));
}

// The comparison is exact, case included; the first node with the name wins, and null means there
// is none.
const FaceNode* FindFace(const char16_t* name) {
  for (const FaceNode* node = FontDialogState.Head; node; node = node->Next) {
    if (std::u16string_view(node->FaceName) == std::u16string_view(name)) return node;
  }
  return nullptr;
}

void OnCodeBaseButton(PlatWindow dialog, int id) {
  ShowPreviewLetters(dialog, id == CodeBase224Id ? 224 : 1488);
  // Flags 0 leaves out the character set check. With ListTouched, a click on 224 while a Hebrew
  // face is selected would be switched straight back to 1488.
  ApplyFontChoice(dialog, 0);
}

// The list again with or without the faces that lack Hebrew letters, keeping
// the face chosen when it is still offered.
void OnAllFacesBox(PlatWindow dialog) {
  char16_t chosen[32] = {};
  SelectedText(dialog, FaceListId, chosen, std::size(chosen));
  FillFaceList(dialog, chosen[0] ? chosen : FontDialogState.Edited->FaceName);
  ApplyFontChoice(dialog, 0);
}

// The face OK would apply: the one chosen, else the one being edited.
std::u16string FaceToApply(PlatWindow dialog) {
  char16_t chosen[32] = {};
  if (SelectedText(dialog, FaceListId, chosen, std::size(chosen)) && chosen[0]) return chosen;
  return FontDialogState.Edited->FaceName;
}

// What makes the choice unable to show the book, if anything.
const char16_t* RiskOf(PlatWindow dialog, const std::u16string& face) {
  const FaceNode* node = FindFace(face.c_str());
  if (!node) return nullptr;  // the platform's own face, or one no longer installed
  if (node->CharSet != PlatHebrewCharSet) return NoHebrewLettersWarning;
  if (PlatIsDialogButtonChecked(dialog, CodeBase224Id) == PlatBstChecked) return LettersAtUnicodeWarning;
  return nullptr;
}

// Asks before a choice that would leave the book unreadable; true to go on.
bool ConfirmChoice(PlatWindow dialog) {
  if (!Look().warnBeforeApplying) return true;
  const std::u16string face = FaceToApply(dialog);
  const char16_t* warning = RiskOf(dialog, face);
  if (!warning) return true;
  std::u16string text(warning);
  text.replace(text.find(u"%s"), 2, face);
  return PlatMessageBox(dialog, text.c_str(), u"Choose Font", PlatMbYesNo | PlatMbIconExclamation) == PlatIdYes;
}

}  // namespace

// Appends one node to the list, taking it from the current block and allocating a new block when
// that is used up. With 60 families the first two blocks are full and the third has 15 nodes left
// over. Nodes are linked in the order the families arrive.
int AddFaceNode(const PlatFontRequest* family, const PlatTextMetrics* metrics, void* context) {
  auto* state = static_cast<FontDialogStateRecord*>(context);
  if (state->NodesLeft == 0) {
    auto* block = static_cast<FaceNode*>(PlatAlloc(sizeof(FaceNode) * FaceNodesPerBlock));
    if (!block) return 0;
    // The zero fill gives each node a null Next, which is what ends the list at the last node
    // used.
    std::memset(block, 0, sizeof(FaceNode) * FaceNodesPerBlock);
    // Only the first node has the address PlatAlloc returned, so FreeFaceList needs this mark to
    // know what to free.
    block->FirstOfBlock = 1;
    state->NextFree = block;
    state->NodesLeft = FaceNodesPerBlock;
  }
  FaceNode* node = state->NextFree++;
  --state->NodesLeft;
  size_t i = 0;
  // Names are cut to 31 units, which leaves room for the zero.
  for (; i + 1 < std::size(node->FaceName) && family->faceName[i]; ++i) node->FaceName[i] = family->faceName[i];
  node->FaceName[i] = 0;
  node->CharSet = metrics ? metrics->charSet : 0;
  if (state->Tail) state->Tail->Next = node;
  else state->Head = node;
  state->Tail = node;
  return 1;
}

void ShowPreviewLetters(PlatWindow dialog, int32_t codeBase) {
  char16_t letters[LetterCount + 1];
  // For code base 1488 the units run from 1514 at index 0 down to 1488 at index 26; for 224 they
  // run from 250 down to 224.
  for (int i = 0; i < LetterCount; ++i) letters[i] = char16_t(codeBase + (LetterCount - 1 - i));
  letters[LetterCount] = 0;
  PlatSetDialogItemText(dialog, PreviewId, letters);
}

void ApplyFontChoice(PlatWindow dialog, unsigned flags) {
  FontDialogStateRecord& state = FontDialogState;
  PlatFontRequest& description = state.Description;
  SelectedText(dialog, FaceListId, description.faceName, std::size(description.faceName));
  char16_t sizeText[16];
  if (SelectedText(dialog, SizeListId, sizeText, std::size(sizeText))) description.height = DigitsValue(sizeText);
  DropPreviewFont(dialog);
  if ((flags & ListTouched) && description.faceName[0] && state.Head) {
    const FaceNode* face = FindFace(description.faceName);
    if (face && face->CharSet == PlatHebrewCharSet &&
        PlatIsDialogButtonChecked(dialog, CodeBase1488Id) != PlatBstChecked) {
      PlatCheckDialogButton(dialog, CodeBase224Id, PlatBstUnchecked);
      PlatCheckDialogButton(dialog, CodeBase1488Id, PlatBstChecked);
      if (!(flags & CommitChoice)) ShowPreviewLetters(dialog, 1488);
    }
  }
  if (flags & CommitChoice) {
    FontSpec* choice = state.Edited;
    // The size shown for "none stored" stays none unless another is chosen.
    const bool defaultKept = choice->Size == 0 && description.height == state.SizeShownForDefault;
    if (description.height != 0 && !defaultKept) choice->Size = description.height;
    if (PlatIsDialogButtonChecked(dialog, CodeBase224Id) == PlatBstChecked) choice->CodeBase = 224;
    else if (PlatIsDialogButtonChecked(dialog, CodeBase1488Id) == PlatBstChecked) choice->CodeBase = 1488;
    if (description.faceName[0]) std::memcpy(choice->FaceName, description.faceName, sizeof choice->FaceName);
    return;
  }
  state.PreviewFont = PlatCreateFont(&description);
  PlatSendDialogItemMessage(dialog, PreviewId, PlatWmSetFont, reinterpret_cast<PlatWParam>(state.PreviewFont), 1);
}

void FreeFaceList() {
  // A block is freed once the walk has left it: its nodes' links are read first.
  FaceNode* block = nullptr;
  for (FaceNode* node = FontDialogState.Head; node;) {
    FaceNode* next = node->Next;
    // With 60 families, the first block is freed on reaching node 26, the second on reaching node
    // 51, and the third after the loop.
    if (node->FirstOfBlock) {
      PlatFree(block);
      block = node;
    }
    node = next;
  }
  PlatFree(block);
  // The preview font stays for the dialog's destruction to delete: forgetting
  // it here would leak it on every Cancel after a list was touched.
  PlatFont preview = FontDialogState.PreviewFont;
  FontDialogState = FontDialogStateRecord{};
  FontDialogState.PreviewFont = preview;
}

void LayOutFontDialog(PlatWindow dialog, int32_t width, int32_t height) {
  const int32_t c = width - 14, d = 2 * c / 3, e = height - 14, f = 2 * e / 3;
  struct Place {
    int id;
    int32_t x, y, w, h;
  };
  const Place devicePlaces[] = {
      {FaceListId, 7, 7, d - 7, f - 7},
      {SizeListId, d + 7, 59, c - d, f - 59},
      {PreviewId, 7, f, c, e - f},
      {CodeBase224Id, d + 7, 24, c - d, 10},
      {CodeBase1488Id, d + 7, 41, c - d, 10},
  };
  // A desktop's labels are words in its own font: the code bases stand above
  // the sizes, Unicode first, and the box for all faces under the face list.
  const Place desktopPlaces[] = {
      {FaceListId, 7, 7, d - 7, f - 31},
      {AllFacesId, 7, f - 22, d - 7, 18},
      {SizeListId, d + 7, 53, c - d, f - 57},
      {PreviewId, 7, f, c, e - f},
      {CodeBase1488Id, d + 7, 7, c - d, 18},
      {CodeBase224Id, d + 7, 29, c - d, 18},
  };
  auto place = [dialog](const Place& p) {
    if (PlatWindow control = PlatGetDialogItem(dialog, p.id)) PlatMoveWindow(control, p.x, p.y, p.w, p.h, true);
  };
  if (Look().hebrewFacesOnly) {
    for (const Place& p : desktopPlaces) place(p);
  } else {
    for (const Place& p : devicePlaces) place(p);
  }
}

PlatResult FontDialogProc(PlatWindow dialog, unsigned message, PlatWParam wParam, PlatLParam lParam) {
  switch (message) {
    case PlatWmInitDialog:
      InitFontDialog(dialog, reinterpret_cast<FontSpec*>(lParam));
      return 0;  // the focus is set
    case PlatWmCommand:
      switch (PlatLowWord(wParam)) {
        case PlatIdOk:
          if (!ConfirmChoice(dialog)) return 1;
          ApplyFontChoice(dialog, CommitChoice);
          FreeFaceList();
          PlatEndDialog(dialog, PlatIdOk);
          return 1;
        case PlatIdCancel:
          FreeFaceList();
          PlatEndDialog(dialog, PlatIdCancel);
          return 1;
        case FaceListId:
        case SizeListId:
          ApplyFontChoice(dialog, ListTouched);
          return 0;
        case CodeBase224Id:
        case CodeBase1488Id:
          OnCodeBaseButton(dialog, PlatLowWord(wParam));
          return 0;
        case AllFacesId:
          OnAllFacesBox(dialog);
          return 0;
        default:
          return 0;
      }
    case PlatWmSize:
      LayOutFontDialog(dialog, PlatLowWord(uintptr_t(lParam)), PlatHighWord(uintptr_t(lParam)));
      return 0;
    case PlatWmActivate:
      if (PlatLowWord(wParam) == PlatWaActive && Reader.windows.taskBar) PlatShowWindow(Reader.windows.taskBar, PlatSwHide);
      return 0;
    case PlatWmDestroy:
      if (FontDialogState.PreviewFont) PlatDeleteFont(FontDialogState.PreviewFont);
      FontDialogState.PreviewFont = nullptr;
      return 1;
    default:
      return 0;
  }
}

int RunFontDialog(PlatWindow owner, FontSpec* choice) {
  PlatResource resource = PlatFindResource(PlatResDialog, FontDialogId);
  const auto* dialogTemplate = static_cast<const PlatDialogTemplate*>(PlatLoadResource(resource));
  PlatResult result = -1;
  if (dialogTemplate) {
    result = PlatDialogBox(Reader.windows.instance, dialogTemplate, owner, FontDialogProc,
                           reinterpret_cast<PlatLParam>(choice));
  }
  // A dialog that ended any other way (it could not be made, the run ended)
  // chose nothing.
  if (result != PlatIdOk) FreeFaceList();
  return result == PlatIdOk ? PlatIdOk : PlatIdCancel;
}

void GiveReadingFontToPanes() {
  const Reading reading = ReadingFromSettings();
  const LowerPaneState before = LowerPaneStateNow();
  SetViewFont(Reader.panes.upper, &Reader.stored.readingFont, reading);
  SetViewFont(Reader.panes.lower, &Reader.stored.readingFont, reading);
  if (const uint32_t bits = FollowAfterRelayout(before)) RepaintPanes(nullptr, bits);
}

void FontCommand(PlatWindow window) {
  if (RunFontDialog(window, &Reader.stored.readingFont) != PlatIdOk) return;
  GiveReadingFontToPanes();
  // A new code base may let Reverse act, or stop it.
  UpdateReverseCheck(window, CheckMode::Set);
}
