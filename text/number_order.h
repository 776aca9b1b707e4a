#pragma once
// Numbers inside reversed text. Right-to-left records keep their numbers in
// left-to-right order ("12.3.2024" stays as written), so reversing a record's
// units as a whole turns every number around; this puts each one back.
//
//   ReverseForDisplay(units, n);
//   KeepNumbersInReadingOrder(units, n);
//
// A number is a run of ASCII digits, with . , : / - standing between two digits.

#include <cstdint>

void KeepNumbersInReadingOrder(char16_t* units, int32_t count);
