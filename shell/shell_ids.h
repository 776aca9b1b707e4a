#pragma once
// The numbers and names the main window is known by: its class and title, the
// commands of its menus and tool bar, its resources and the repaint bits.
//
//   RepaintPanes(nullptr, RepaintUpper | EraseUpper);

#include <cstdint>

// Class and title of the main window; a second start finds the first by both.
#define READER_WINDOW_NAME u"Tamrivel (Oskendal)"

// Resources of the main window.
constexpr int MenuResourceId = 102;        // menu 102 and menu bar 102
constexpr int DesktopMenuId = 106;         // menu 102 with View, and its bar
constexpr int DesktopPlainMenuId = 107;    // the same without Follow Text: a book without links
constexpr int ToolBarBitmapId = 114;
constexpr int ToolBarImageCount = 6;
constexpr int ToolBarImageSize = 16;
constexpr int ProgramIconId = 101;
constexpr int AcceleratorTableId = 3;      // the resources hold none
constexpr int CommandBarId = 1;

// The search dialog: its template, the pattern field and the keyboard picture.
constexpr int SearchDialogId = 115;
constexpr int FontDialogId = 105;
constexpr int AboutDialogId = 103;
constexpr int PatternFieldId = 1013;
// The search dialog's desktop controls: the two search options and Find All.
constexpr int FinalLettersBoxId = 1014;
constexpr int SpellingBoxId = 1015;
constexpr int FindAllButtonId = 1016;
constexpr int KeyboardBitmapId = 119;

// Commands.
enum ReaderCommand : uint16_t {
  CmdNextLesson = 109,
  CmdPreviousLesson = 110,
  CmdChooseSection = 107,   // as CmdIndex; no menu item or button sends it
  CmdSearch = 116,
  CmdSearchAgain = 117,
  CmdIndex = 119,
  CmdReverse = 122,
  CmdBookmark = 123,
  CmdCheckForUpdates = 129,
  CmdGoMenu = 40001,        // the menu bar's "Go" button
  CmdBottomMenu = 40003,    // the menu bar's "Bottom" button
  CmdAbout = 40004,
  CmdExit = 40005,
  CmdFont = 40006,
  CmdCopy = 40007,
  CmdAppend = 40009,
  CmdSelectAll = 40040,
  CmdCopyWithSource = 40041,
  CmdCopyWithoutPoints = 40042,  // a check item: the copy holds the bare letters
  // The View menu of a desktop.
  CmdViewMenu = 40010,      // the menu bar's "View" button
  CmdZoomIn = 40011,
  CmdZoomOut = 40012,
  CmdZoomReset = 40013,
  CmdShowPoints = 40014,
  CmdNightColours = 40015,
  CmdTextMargin = 40016,
  CmdFullScreen = 40017,
  CmdFindAll = 40050,
  CmdFollowText = 40045,    // offered when the book links its notes
  // The "Bottom" items: BottomItemBase + the share code they select.
  CmdBottomNone = 401,
  CmdBottomHalf = 412,
  CmdBottomThird = 413,
  CmdBottomQuarter = 414,
  CmdBottomTwoThirds = 423,
  CmdBottomThreeQuarters = 434,
};

constexpr uint16_t BottomItemBase = 400;
constexpr uint16_t BottomItemFirst = CmdBottomNone;
constexpr uint16_t BottomItemLast = CmdBottomThreeQuarters;

// The strings of the menu bar's two buttons.
constexpr int GoStringId = 302;
constexpr int BottomStringId = 304;
constexpr int ViewStringId = 306;

// The private message by which any program may close the reader.
constexpr unsigned CloseReaderMessage = 0x3FF;

// Repaint bits of RepaintPanes and PaintPanes; all others are ignored.
enum RepaintBits : uint32_t {
  RepaintUpper = 0x1,
  RepaintLower = 0x2,
  EraseUpper = 0x100,
  RepaintBoth = 0xFF,               // both panes, the upper one not erased
  RepaintBothErased = 0x1FF,        // both panes, the upper one erased
};
