#include "export/speakable_text.h"

#include <cstdint>

namespace {

// What each character of U+FB1D..U+FB4F stands for, by its offset from
// U+FB1D: up to three letters and marks; none keeps the character (the varika
// U+FB1E, the unassigned places).
struct Decomposition {
  char16_t units[3];
};

constexpr char16_t kFirst = 0xFB1D;
const Decomposition kForms[] = {
    {{0x05D9, 0x05B4}},          // FB1D yod with hiriq
    {{}},                        // FB1E varika: a mark of its own
    {{0x05F2, 0x05B7}},          // FB1F yod yod patah
    {{0x05E2}},                  // FB20 wide ayin
    {{0x05D0}},                  // FB21 wide alef
    {{0x05D3}},                  // FB22 wide dalet
    {{0x05D4}},                  // FB23 wide he
    {{0x05DB}},                  // FB24 wide kaf
    {{0x05DC}},                  // FB25 wide lamed
    {{0x05DD}},                  // FB26 wide final mem
    {{0x05E8}},                  // FB27 wide resh
    {{0x05EA}},                  // FB28 wide tav
    {{u'+'}},                    // FB29 alternative plus sign
    {{0x05E9, 0x05C1}},          // FB2A shin with shin dot
    {{0x05E9, 0x05C2}},          // FB2B shin with sin dot
    {{0x05E9, 0x05BC, 0x05C1}},  // FB2C shin with dagesh and shin dot
    {{0x05E9, 0x05BC, 0x05C2}},  // FB2D shin with dagesh and sin dot
    {{0x05D0, 0x05B7}},          // FB2E alef with patah
    {{0x05D0, 0x05B8}},          // FB2F alef with qamats
    {{0x05D0, 0x05BC}},          // FB30 alef with mapiq
    {{0x05D1, 0x05BC}},          // FB31 bet with dagesh
    {{0x05D2, 0x05BC}},          // FB32 gimel with dagesh
    {{0x05D3, 0x05BC}},          // FB33 dalet with dagesh
    {{0x05D4, 0x05BC}},          // FB34 he with mapiq
    {{0x05D5, 0x05BC}},          // FB35 vav with dagesh
    {{0x05D6, 0x05BC}},          // FB36 zayin with dagesh
    {{}},                        // FB37 unassigned
    {{0x05D8, 0x05BC}},          // FB38 tet with dagesh
    {{0x05D9, 0x05BC}},          // FB39 yod with dagesh
    {{0x05DA, 0x05BC}},          // FB3A final kaf with dagesh
    {{0x05DB, 0x05BC}},          // FB3B kaf with dagesh
    {{0x05DC, 0x05BC}},          // FB3C lamed with dagesh
    {{}},                        // FB3D unassigned
    {{0x05DE, 0x05BC}},          // FB3E mem with dagesh
    {{}},                        // FB3F unassigned
    {{0x05E0, 0x05BC}},          // FB40 nun with dagesh
    {{0x05E1, 0x05BC}},          // FB41 samekh with dagesh
    {{}},                        // FB42 unassigned
    {{0x05E3, 0x05BC}},          // FB43 final pe with dagesh
    {{0x05E4, 0x05BC}},          // FB44 pe with dagesh
    {{}},                        // FB45 unassigned
    {{0x05E6, 0x05BC}},          // FB46 tsadi with dagesh
    {{0x05E7, 0x05BC}},          // FB47 qof with dagesh
    {{0x05E8, 0x05BC}},          // FB48 resh with dagesh
    {{0x05E9, 0x05BC}},          // FB49 shin with dagesh
    {{0x05EA, 0x05BC}},          // FB4A tav with dagesh
    {{0x05D5, 0x05B9}},          // FB4B vav with holam
    {{0x05D1, 0x05BF}},          // FB4C bet with rafe
    {{0x05DB, 0x05BF}},          // FB4D kaf with rafe
    {{0x05E4, 0x05BF}},          // FB4E pe with rafe
    {{0x05D0, 0x05DC}},          // FB4F alef lamed ligature
};
constexpr char16_t kLast = char16_t(kFirst + sizeof kForms / sizeof kForms[0] - 1);
static_assert(kLast == 0xFB4F);

}  // namespace

std::u16string SpeakableText(std::u16string_view plain) {
  std::u16string out;
  out.reserve(plain.size() + plain.size() / 4);
  for (char16_t unit : plain) {
    const Decomposition* form = unit >= kFirst && unit <= kLast ? &kForms[unit - kFirst] : nullptr;
    if (!form || form->units[0] == 0) {
      out += unit;
      continue;
    }
    for (char16_t part : form->units) {
      if (part) out += part;
    }
  }
  return out;
}
