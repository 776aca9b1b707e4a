#pragma once
// What a screen reader hears when a search shows a hit: the lesson's title and
// the line that holds the hit, "title: line", as Unicode letters and marks in
// reading order. Only while a screen reader listens.
//
//   AnnounceHit(pane, match.last);   // once the hit is shown in `pane`

#include <cstdint>

#include "view/text_view.h"

// `last` is the stored offset of the hit's last character.
void AnnounceHit(TextView* pane, uint32_t last);
