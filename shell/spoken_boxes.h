#pragma once
// Where a screen reader finds the letters of a pane on the screen: the boxes
// the pane draws its characters in (view/character_boxes.h), each given to the
// units of the spoken text that stand for it, a letter with its marks.
//
//   const std::vector<PlatCharacterBox> boxes =
//       SpokenBoxes(lesson, spoken, recordUnits, ShownCharacterBoxes(pane));
//
// The spoken text holds, record by record, one letter or sign with its marks
// for each character of the record that is no point (the space that joins a
// continuation to its paragraph left out). Where a record's count differs
// (a sign spoken as two letters), its boxes are spread over its letters in
// proportion.

#include <cstdint>
#include <string_view>
#include <vector>

#include "content/lesson_text.h"
#include "platform/windows.h"
#include "view/character_boxes.h"

// `recordUnits`: the first unit of each record's line in `spoken`, record by
// record, then the text's end.
[[nodiscard]] std::vector<PlatCharacterBox> SpokenBoxes(const LessonText* lesson, std::u16string_view spoken,
                                                        const std::vector<int32_t>& recordUnits,
                                                        const std::vector<CharacterBox>& shown);
