#pragma once
// How forgiving a search is, beyond ignoring the points: both off by default,
// when a search finds exactly the letters typed.
//
//   SearchOptions options{FinalLetters::MatchNormal, Spelling::FullOrDefective};
//   FindPattern(text, start, pattern, &length, options);
//
// FinalLetters::MatchNormal: a final letter and its normal form are one letter
//   for the match (ך כ, ם מ, ן נ, ף פ, ץ צ).
// Spelling::FullOrDefective: a vav or yod inside a word (not its first letter)
//   may stand on one side and be missing on the other, as full and defective
//   spellings differ: כוהן finds כֹּהֵן, דיבר finds דִּבֶּר, כהן finds כּוֹהֵן.

enum class FinalLetters { Distinct, MatchNormal };
enum class Spelling { AsTyped, FullOrDefective };

struct SearchOptions {
  FinalLetters finals = FinalLetters::Distinct;
  Spelling spelling = Spelling::AsTyped;
};
