#pragma once
// Tells a screen reader the note that came to the lower pane's top after a
// follow or a jump: its first record (the number and the bold lead words) as
// speech reads the pane, spoken at once wherever the focus is. Nothing while
// no screen reader listens.
//
//   const NoteAtTop before = NoteAtLowerTop(chapter);
//   ... the lower pane moves ...
//   AnnounceNewNoteAtTop(chapter, before);   // only if another note is on top

#include <cstdint>
#include <optional>

#include "content/note_links.h"

// The record offset of the note at the lower pane's top (the last note that
// starts at or above its top line), or none above the first note.
using NoteAtTop = std::optional<uint16_t>;
[[nodiscard]] NoteAtTop NoteAtLowerTop(const ChapterLinks& chapter);

// Announces the note now at the lower pane's top when it is not `before`.
void AnnounceNewNoteAtTop(const ChapterLinks& chapter, NoteAtTop before);
