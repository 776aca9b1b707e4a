#pragma once
// Every value the reader keeps under its per-book key, as one record whose
// members hold the defaults: a StoredValues{} is what a first start reads, and
// a value missing from the store, or refused by its row's check, keeps the
// member's default. settings/stored_settings.h says how each member is stored.
//
//   StoredValues stored;
//   LoadStoredSettings(stored, module);
//   if (stored.showPoints) ...
//
// A new stored value is one member here (its default beside it) and one row in
// settings/stored_settings.cpp.

#include <cstdint>

#include "state/bookmark_list.h"
#include "state/reader_types.h"

// Where a font keeps the first Hebrew letter until one is chosen: Unicode's.
constexpr int32_t DefaultCodeBase = 1488;
// The room kept between the text and a pane's sides until one is chosen: the
// platform's (none without a window, some on a desktop).
constexpr int32_t TextMarginFromPlatform = -1;
// Night colours not stored yet: the first run follows the desktop's preference.
constexpr int32_t NightColoursFromDesktop = -1;
// Follow Text until it is chosen: on on a desktop, off on the device.
constexpr int32_t FollowTextFromPlatform = -1;

struct StoredValues {
  // The last search pattern, BookCode bytes ended by a 0.
  uint8_t searchString[34] = {};
  // The reading font; no face name yet: the first start asks for one.
  FontSpec readingFont = {{}, 0, DefaultCodeBase};
  uint16_t lastPosition = 0;  // top line at which the upper pane opens
  uint32_t flags = DefaultFlags;
  uint16_t lesson = 0;  // 0: none yet, the first start opens lesson 1
  int32_t bottomSection = DefaultBottomSection;
  uint16_t bottomSectionLastPosition = 0;  // top line at which the lower pane opens
  // In the search field, the letter keys of a Latin keyboard layout type the
  // Hebrew letters of the standard Israeli layout.
  int32_t latinTypesHebrew = 1;
  // The reading comfort of the View menu: the vowel points and letter dots
  // drawn, the night palette on the screen, the room kept between the text and
  // the pane's sides in pixels (TextMarginFromPlatform until one is chosen).
  // Night colours follow the desktop's preference until they are stored.
  int32_t showPoints = 1;
  int32_t nightColours = NightColoursFromDesktop;
  int32_t textMargin = TextMarginFromPlatform;
  // The lower pane follows the upper one (when the book links its notes).
  int32_t followText = FollowTextFromPlatform;
  // Copy puts the bare letters on the clipboard, without points and dots.
  int32_t copyWithoutPoints = 0;
  // The reference line of Copy with Source: %b the book's title, %c the
  // chapter's, %p the passage's number; a field without a value is left out
  // with the text before it.
  char16_t quoteFormat[48] = u"%b, %c, %p";
  // How forgiving a search is (search/search_options.h): final letters as
  // normal ones, and full or defective spelling; both off, a search finds the
  // letters typed.
  int32_t finalLettersMatch = 0;
  int32_t fullOrDefectiveSpelling = 0;
  BookmarkList bookmarks;
  PaneSize windowSize = {0, 0};  // the client size to open at (0: the platform's)
};
