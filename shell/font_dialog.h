#pragma once
// The font dialog (template 105, "Choose Font"): the face of the reading font
// from the installed families, its size from a fixed list, and the code base
// (224 or 1488) at which the face keeps the Hebrew letters, with a preview of
// the 27 letters. OK writes the choices into the FontSpec given; Cancel leaves
// it as it was, apart from a code base of 0, which opening turns into 1488.
//
//   if (RunFontDialog(window, &Reader.stored.readingFont) == 1) GiveReadingFontToPanes();
//   FontCommand(window);   // the row of "F&ont": the dialog, then both panes

#include <cstdint>

#include "platform/drawing.h"
#include "platform/windows.h"
#include "state/reader_types.h"

// Controls of the dialog.
constexpr int FaceListId = 1001;
constexpr int PreviewId = 1002;
constexpr int CodeBase224Id = 1004;
constexpr int CodeBase1488Id = 1005;
constexpr int SizeListId = 1006;
constexpr int AllFacesId = 1007;  // "Show fonts without Hebrew letters", on a desktop

// Flags of ApplyFontChoice.
constexpr unsigned CommitChoice = 1;  // write the choices into the FontSpec
constexpr unsigned ListTouched = 2;   // check the character set of the chosen face

// One enumerated font family.
struct FaceNode {
  FaceNode* Next;
  char16_t FaceName[32];  // zero-terminated
  uint8_t CharSet;        // from the family's text metrics; 177 holds Hebrew
  uint8_t FirstOfBlock;   // 1 on the first node of each block
};
// Nodes come in zero-filled blocks of this many, handed out in order.
constexpr int FaceNodesPerBlock = 25;

struct FontDialogStateRecord {
  FaceNode* Head;
  FaceNode* Tail;
  FaceNode* NextFree;         // in the current block
  int NodesLeft;              // in the current block; 0: a new block is needed
  PlatFont PreviewFont;
  PlatFontRequest Description;  // of the preview font: only height and face are set
  FontSpec* Edited;           // being edited
  int32_t SizeShownForDefault;  // the size selected for a FontSpec of size 0
};
extern FontDialogStateRecord FontDialogState;

// Runs dialog 105 modally over `owner`: 1 after OK, 2 after Cancel (also when
// the dialog could not be made).
int RunFontDialog(PlatWindow owner, FontSpec* choice);
// The dialog's message handler.
PlatResult FontDialogProc(PlatWindow dialog, unsigned message, PlatWParam wParam, PlatLParam lParam);
// The Font command: the dialog on ReadingFont; after OK both panes take it.
void FontCommand(PlatWindow window);
// Both panes take ReadingFont and the reading of the settings (a code base may
// have come with the font), are laid out again and repainted.
void GiveReadingFontToPanes();

// Called once per installed family: 1 to go on, 0 (no memory for a block) to stop.
int AddFaceNode(const PlatFontRequest* family, const PlatTextMetrics* metrics, void* context);
// The 27 letters from code base + 26 down to code base + 0 in the preview.
void ShowPreviewLetters(PlatWindow dialog, int32_t codeBase);
// Reads both lists into the preview font's description; see the flags above.
// Flags 0 just rebuilds the preview.
void ApplyFontChoice(PlatWindow dialog, unsigned flags);
// Frees every block of nodes and clears FontDialogState, all but the preview
// font, which the dialog's destruction deletes.
void FreeFaceList();
// Places the controls for a client area of that size (a desktop has six).
void LayOutFontDialog(PlatWindow dialog, int32_t width, int32_t height);
