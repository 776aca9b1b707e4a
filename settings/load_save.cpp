/*
 * Carries the reader's state from one run to the next: loading fills AppState and PaneState from
 * stored values or defaults, and saving writes them back as one batch, releases what the run holds
 * and posts the quit message. Two flags join these halves: RunEnding lets the save happen once,
 * and SettingsLoaded keeps a run that never finished loading from writing.
 */
#include "settings/load_save.h"

#include <cstring>
#include <initializer_list>

#include "platform/platform.h"
#include "settings/app_state.h"
#include "settings/index_icons.h"
#include "settings/registry_settings.h"
#include "settings/stored_bookmarks.h"
#include "view/text_view.h"

namespace {

bool ValidBottomSection(int32_t code) {
  switch (code) {
    case BottomNone:
    case BottomHalf:
    case BottomThird:
    case BottomQuarter:
    case BottomTwoThirds:
    case BottomThreeQuarters:
      return true;
    default:
      return false;
  }
}

void WriteProgramPath() {
  char16_t path[ModulePathUnits + 1];
  if (PlatModuleFileName(AppState.Instance, path, ModulePathUnits + 1) > 0)
    WriteSettingString(u"Program Path", path);
}

void ReadFontName() {
  char16_t* face = ReadSettingString(u"FontName");
  if (!face) return;
  // An empty stored name leaves the current face as it is.
  if (face[0] != 0) {
    size_t units = 0;
    while (units < 31 && face[units] != 0) ++units;
    // At most 31 units are copied, so the zero lands at index 31 at the latest.
    std::memcpy(AppState.ReadingFont.FaceName, face, units * sizeof(char16_t));
    AppState.ReadingFont.FaceName[units] = 0;
  }
  PlatFree(face);
}

}  // namespace

void LoadSettings() {
  WriteProgramPath();
  ReadFontName();
  ReadSettingByteString(u"SearchString", AppState.SearchString, sizeof AppState.SearchString);
  AppState.ReadingFont.Size = int32_t(ReadSettingDword(u"FontSize", 0));
  AppState.ReadingFont.CodeBase = int32_t(ReadSettingDword(u"FontAsciiBase", 1488));
  AppState.LastPosition = uint16_t(ReadSettingDword(u"LastPosition", 0));
  AppState.Flags = ReadSettingDword(u"Flags", DefaultFlags);
  AppState.Lesson = uint16_t(ReadSettingDword(u"Lesson", 0));
  LoadIndexIcons();
  // Only the six codes of the Bottom menu are shares; any other (a units digit of
  // 0, a lower pane taller than both) is taken as one half.
  int32_t bottom = int32_t(ReadSettingDword(u"BottomSection", DefaultBottomSection));
  PaneState.BottomSection = ValidBottomSection(bottom) ? bottom : DefaultBottomSection;
  PaneState.BottomSectionLastPosition = uint16_t(ReadSettingDword(u"BottomSectionLastPosition", 0));
  // Drops bookmarks already in memory before the stored ones are read.
  FreeBookmarks();
  LoadBookmarks();
  // A shortage during loading may have ended the run through AllocOrAbort; the settings then do
  // not count as loaded.
  SettingsLoaded = !RunEnding;
}

bool SaveStateAndQuit() {
  // A repeated call reports success without knowing how the first save went.
  if (RunEnding) return true;
  // Set before any other work, so that an allocation failing during the save returns none from
  // AllocOrAbort instead of entering here again.
  RunEnding = true;
  // Stopped before the settings were loaded (memory ran out while starting, or in
  // a second copy that only reads the shared key): what is in memory is not what
  // the user had, so nothing is written over the stored values.
  bool save = SettingsLoaded;
  DeleteIndexIcons();
  if (save) PlatRegBeginBatch();
  // Here and below, an empty or zero value is skipped and the stored one stays: with Lesson 0 the
  // previously saved lesson is kept.
  if (save && AppState.SearchString[0] != 0) WriteSettingByteString(u"SearchString", AppState.SearchString);
  if (save && AppState.ReadingFont.FaceName[0] != 0)
    WriteSettingString(u"FontName", AppState.ReadingFont.FaceName);
  if (save && AppState.ReadingFont.Size != 0)
    WriteSettingDword(u"FontSize", uint32_t(AppState.ReadingFont.Size));
  if (save && AppState.ReadingFont.CodeBase != 0)
    WriteSettingDword(u"FontAsciiBase", uint32_t(AppState.ReadingFont.CodeBase));
  // Reads the pane itself, so it must come before ReleaseRunState destroys the panes.
  if (save && AppState.UpperView) WriteSettingDword(u"LastPosition", AppState.UpperView->TopLine);
  if (save) WriteSettingDword(u"Flags", AppState.Flags);
  if (save && AppState.Lesson != 0) WriteSettingDword(u"Lesson", AppState.Lesson);
  if (save) WriteSettingDword(u"BottomSection", uint32_t(PaneState.BottomSection));
  if (save && PaneState.LowerView)
    WriteSettingDword(u"BottomSectionLastPosition", PaneState.LowerView->TopLine);
  if (save) SaveBookmarks();
  // The batch is ended only if it was begun; a run that had nothing to save counts as saved.
  bool saved = !save || PlatRegEndBatch() == PlatRegOk;
  ReleaseRunState();
  PlatPostQuitMessage(0);
  return saved;
}

void ReleaseRunState() {
  // SaveStateAndQuit has already done this once by now, so deleting twice must be harmless.
  DeleteIndexIcons();
  // Loops over the addresses of the two pointers, so each can be cleared once its pane is gone.
  for (TextView** pane : {&AppState.UpperView, &PaneState.LowerView}) {
    if (!*pane) continue;
    // ActiveView is a second pointer to one of these panes and would dangle after the destruction.
    if (PaneState.ActiveView == *pane) PaneState.ActiveView = nullptr;
    DestroyTextView(*pane, true);
    *pane = nullptr;
  }
  FreeBookmarks();
}
