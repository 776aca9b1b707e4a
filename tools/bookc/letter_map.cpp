// The letter clusters of UnicodeTable: every letter code is taken apart into
// (letter, dagesh, dot, vowel point) once, and both directions of the mapping
// look codes up in that one list, so they cannot disagree with the table.

#include "tools/bookc/letter_map.h"

#include <array>

#include "text/book_code.h"
#include "tools/bookc/utf8.h"

namespace bookc {
namespace {

constexpr char32_t Alef = 0x05D0;
constexpr char32_t Tav = 0x05EA;
constexpr char32_t Shin = 0x05E9;
constexpr char32_t Dagesh = 0x05BC;
constexpr char32_t ShinDot = 0x05C1;
constexpr char32_t SinDot = 0x05C2;

const char* const LetterNames[HebrewLetterCount] = {
    "alef", "bet", "gimel", "dalet", "he", "vav", "zayin", "het", "tet",
    "yod", "final kaf", "kaf", "lamed", "final mem", "mem", "final nun", "nun", "samekh",
    "ayin", "final pe", "pe", "final tsadi", "tsadi", "qof", "resh", "shin", "tav"};

bool IsLetter(char32_t c) { return c >= Alef && c <= Tav; }

bool IsVowelMark(char32_t c) { return (c >= 0x05B0 && c <= 0x05B9) || c == 0x05BB; }

// Points and other combining marks of the Hebrew block: anything here after a
// letter belongs to it, even the ones the code cannot hold.
bool IsHebrewMark(char32_t c) {
  return (c >= 0x0591 && c <= 0x05BD) || c == 0x05BF || c == 0x05C1 || c == 0x05C2 ||
         c == 0x05C4 || c == 0x05C5 || c == 0x05C7;
}

// The canonical decompositions of the presentation forms U+FB2A..U+FB4B:
// letter and up to two marks; a letter of 0 marks an unassigned position.
struct Decomposition {
  char32_t letter;
  char32_t marks[2];
};
constexpr char32_t FirstForm = 0xFB2A;
constexpr char32_t LastForm = 0xFB4B;
const Decomposition Forms[LastForm - FirstForm + 1] = {
    {0x05E9, {ShinDot, 0}},       {0x05E9, {SinDot, 0}},        // FB2A FB2B
    {0x05E9, {Dagesh, ShinDot}},  {0x05E9, {Dagesh, SinDot}},   // FB2C FB2D
    {0x05D0, {0x05B7, 0}},        {0x05D0, {0x05B8, 0}},        // FB2E FB2F
    {0x05D0, {Dagesh, 0}},        {0x05D1, {Dagesh, 0}},        // FB30 FB31
    {0x05D2, {Dagesh, 0}},        {0x05D3, {Dagesh, 0}},        // FB32 FB33
    {0x05D4, {Dagesh, 0}},        {0x05D5, {Dagesh, 0}},        // FB34 FB35
    {0x05D6, {Dagesh, 0}},        {0, {0, 0}},                  // FB36 FB37
    {0x05D8, {Dagesh, 0}},        {0x05D9, {Dagesh, 0}},        // FB38 FB39
    {0x05DA, {Dagesh, 0}},        {0x05DB, {Dagesh, 0}},        // FB3A FB3B
    {0x05DC, {Dagesh, 0}},        {0, {0, 0}},                  // FB3C FB3D
    {0x05DE, {Dagesh, 0}},        {0, {0, 0}},                  // FB3E FB3F
    {0x05E0, {Dagesh, 0}},        {0x05E1, {Dagesh, 0}},        // FB40 FB41
    {0, {0, 0}},                  {0x05E3, {Dagesh, 0}},        // FB42 FB43
    {0x05E4, {Dagesh, 0}},        {0, {0, 0}},                  // FB44 FB45
    {0x05E6, {Dagesh, 0}},        {0x05E7, {Dagesh, 0}},        // FB46 FB47
    {0x05E8, {Dagesh, 0}},        {0x05E9, {Dagesh, 0}},        // FB48 FB49
    {0x05EA, {Dagesh, 0}},        {0x05D5, {0x05B9, 0}},        // FB4A FB4B
};

const Decomposition* FormOf(char32_t c) {
  if (c < FirstForm || c > LastForm) return nullptr;
  const Decomposition* d = &Forms[c - FirstForm];
  return d->letter ? d : nullptr;
}

// One letter code of the table, taken apart.
struct Cluster {
  char32_t letter = 0;
  bool dagesh = false;
  char32_t dot = 0;    // ShinDot, SinDot or 0
  char32_t vowel = 0;  // a vowel mark absorbed into the code, or 0
  uint8_t code = 0;
};

void AddMark(Cluster* cluster, char32_t mark) {
  if (mark == Dagesh) cluster->dagesh = true;
  else if (mark == ShinDot || mark == SinDot) cluster->dot = mark;
  else if (mark) cluster->vowel = mark;
}

void AddUnit(Cluster* cluster, char32_t unit) {
  if (const Decomposition* d = FormOf(unit)) {
    cluster->letter = d->letter;
    AddMark(cluster, d->marks[0]);
    AddMark(cluster, d->marks[1]);
  } else if (IsLetter(unit)) {
    cluster->letter = unit;
  } else {
    AddMark(cluster, unit);
  }
}

struct Tables {
  std::vector<Cluster> clusters;           // every code whose text holds a letter
  std::array<char32_t, 256> vowelOf{};     // vowel point codes -> mark
  std::array<uint8_t, 0x10> codeOfVowel{}; // mark - 0x05B0 -> code
};

Tables BuildTables() {
  Tables t;
  for (int code = FirstTableCode; code <= LastTableCode; ++code) {
    const UnicodePair& pair = UnicodeFor(BookCode(code));
    if (pair.first < 0x0590) continue;  // ASCII
    Cluster c;
    c.code = uint8_t(code);
    AddUnit(&c, pair.first);
    if (pair.second) AddUnit(&c, pair.second);
    if (c.letter) {
      t.clusters.push_back(c);
    } else {
      t.vowelOf[code] = c.vowel;
      t.codeOfVowel[c.vowel - 0x05B0] = uint8_t(code);
    }
  }
  return t;
}

const Tables& TheTables() {
  static const Tables tables = BuildTables();
  return tables;
}

const Cluster* FindCluster(char32_t letter, bool dagesh, char32_t dot, char32_t vowel) {
  for (const Cluster& c : TheTables().clusters) {
    if (c.letter == letter && c.dagesh == dagesh && c.dot == dot && c.vowel == vowel) return &c;
  }
  return nullptr;
}

std::string Named(char32_t c) {
  std::string name = CodePointName(c);
  if (IsLetter(c)) name += std::string(" (") + LetterNames[c - Alef] + ")";
  return name;
}

bool Fail(MapFailure* failure, size_t index, std::string message) {
  failure->index = index;
  failure->message = std::move(message);
  return false;
}

std::string WhyNotRepresentable(char32_t c) {
  std::string why = CodePointName(c) + " is not representable";
  if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z')) {
    why += ": ASCII letters are not (their codes hold the Hebrew letters)";
  } else if (c == 0x05BE) {
    why += " (maqaf): write '-'";
  } else if (c == 0x05F3) {
    why += " (geresh): write '\\''";
  } else if (c == 0x05F4) {
    why += " (gershayim): write '\"'";
  } else if (c == 0x05C7) {
    why += " (qamats qatan): write qamats U+05B8";
  } else if (c == 0x05BA) {
    why += " (holam haser for vav): write holam U+05B9";
  } else if (c == 0x05BD) {
    why += " (meteg)";
  } else if (c >= 0x0591 && c <= 0x05AF) {
    why += " (cantillation mark)";
  } else if (c < 0x20) {
    why += " (control character)";
  }
  return why;
}

// One letter and the marks after it, from text[at] on. Stores the index just
// past the cluster in *next.
bool MapCluster(std::u32string_view text, size_t at, size_t* next, std::vector<uint8_t>* codes,
                MapFailure* failure) {
  char32_t letter = text[at];
  bool dagesh = false;
  char32_t dot = 0;
  size_t dageshAt = at;
  std::vector<char32_t> vowels;
  std::vector<size_t> vowelAt;

  auto addMark = [&](char32_t mark, size_t index) -> bool {
    if (mark == Dagesh) {
      if (dagesh) return Fail(failure, index, "dagesh U+05BC given twice on one letter");
      dagesh = true;
      dageshAt = index;
    } else if (mark == ShinDot || mark == SinDot) {
      if (letter != Shin) {
        return Fail(failure, index, CodePointName(mark) + " (shin or sin dot) on " +
                                        Named(letter) + ": only shin carries it");
      }
      if (dot) return Fail(failure, index, "two shin/sin dots on one shin");
      dot = mark;
    } else if (IsVowelMark(mark)) {
      vowels.push_back(mark);
      vowelAt.push_back(index);
    } else {
      return Fail(failure, index, WhyNotRepresentable(mark));
    }
    return true;
  };

  if (const Decomposition* form = FormOf(letter)) {
    letter = form->letter;
    for (char32_t mark : form->marks) {
      if (mark && !addMark(mark, at)) return false;
    }
  }
  size_t i = at + 1;
  for (; i < text.size() && IsHebrewMark(text[i]); ++i) {
    if (!addMark(text[i], i)) return false;
  }

  // A code that absorbs one of the vowel points wins (final kaf with qamats
  // or sheva, lamed or vav with holam); the first such point is taken.
  const Cluster* cluster = nullptr;
  size_t absorbed = vowels.size();
  for (size_t v = 0; v < vowels.size() && !cluster; ++v) {
    cluster = FindCluster(letter, dagesh, dot, vowels[v]);
    if (cluster) absorbed = v;
  }
  if (!cluster) cluster = FindCluster(letter, dagesh, dot, 0);
  if (!cluster) {
    return Fail(failure, dageshAt,
                "dagesh on " + Named(letter) + " is not representable: write the letter without it");
  }
  codes->push_back(cluster->code);
  for (size_t v = 0; v < vowels.size(); ++v) {
    if (v != absorbed) codes->push_back(TheTables().codeOfVowel[vowels[v] - 0x05B0]);
  }
  *next = i;
  return true;
}

}  // namespace

bool TextToBookCode(std::u32string_view text, std::vector<uint8_t>* codes, MapFailure* failure) {
  size_t i = 0;
  while (i < text.size()) {
    const char32_t c = text[i];
    if (IsLetter(c) || FormOf(c)) {
      if (!MapCluster(text, i, &i, codes, failure)) return false;
      continue;
    }
    if (IsHebrewMark(c)) {
      if (c == Dagesh || c == ShinDot || c == SinDot || IsVowelMark(c)) {
        return Fail(failure, i, CodePointName(c) + " has no letter before it");
      }
      return Fail(failure, i, WhyNotRepresentable(c));
    }
    const bool ascii = (c >= 32 && c <= 64) || (c >= 91 && c <= 96);
    const bool latin1 = c >= 124 && c <= 255;
    if (!ascii && !latin1) return Fail(failure, i, WhyNotRepresentable(c));
    codes->push_back(uint8_t(c));
    ++i;
  }
  return true;
}

bool BookCodeToText(const std::vector<uint8_t>& codes, std::u32string* text, size_t* badIndex) {
  const Tables& t = TheTables();
  for (size_t i = 0; i < codes.size(); ++i) {
    const uint8_t code = codes[i];
    if (code < FirstTableCode) {
      *badIndex = i;
      return false;
    }
    if (code > LastTableCode || UnicodeFor(code).first < 0x0590) {
      text->push_back(code);
      continue;
    }
    if (t.vowelOf[code]) {
      text->push_back(t.vowelOf[code]);
      continue;
    }
    for (const Cluster& c : t.clusters) {
      if (c.code != code) continue;
      text->push_back(c.letter);
      if (c.dagesh) text->push_back(Dagesh);
      if (c.dot) text->push_back(c.dot);
      if (c.vowel) text->push_back(c.vowel);
      break;
    }
  }
  return true;
}

bool IsHebrewCode(uint8_t code) {
  return (code >= 16 && code <= 31) || (code >= 65 && code <= 90) || (code >= 97 && code <= 123);
}

}  // namespace bookc
