// Right-to-left texts are stored reversed, with numbers kept left to right.

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "tools/bookc/storage_order.h"

namespace {

std::vector<uint8_t> Bytes(const std::string& s) { return {s.begin(), s.end()}; }

TEST(StorageOrder, Cases) {
  // Letters stand for themselves here: a b c are codes like any other.
  const struct {
    const char* logical;
    const char* stored;
  } cases[] = {
      {"", ""},
      {"abc", "cba"},
      {"a 12 b", "b 12 a"},
      {"12.5", "12.5"},
      {"x 10:30.", ".10:30 x"},
      {"1.1.2024", "1.1.2024"},
      {"3-4 x", "x 3-4"},
      {"12.", ".12"},          // a separator after the last digit is not in the number
      {"-3", "3-"},
      {"1..2", "2..1"},
      {"2024/12/18", "2024/12/18"},
      {"(a) [b] <c>", "<c> [b] (a)"},  // mirrored: ")c(" reads "(c)" drawn left to right
  };
  for (const auto& c : cases) {
    EXPECT_EQ(bookc::ToStorageOrder(Bytes(c.logical)), Bytes(c.stored)) << c.logical;
  }
  // A vowel point (code 22) written after its letter (97) is stored before it.
  EXPECT_EQ(bookc::ToStorageOrder({97, 22, 98}), (std::vector<uint8_t>{98, 22, 97}));
}

TEST(StorageOrder, TheSameStepTurnsItBack) {
  std::mt19937 random(7);
  const std::string alphabet = "0123456789.,:/- ab()[]<>";
  for (int round = 0; round < 2000; ++round) {
    std::vector<uint8_t> codes;
    for (int i = int(random() % 20); i > 0; --i) codes.push_back(uint8_t(alphabet[random() % alphabet.size()]));
    EXPECT_EQ(bookc::ToStorageOrder(bookc::ToStorageOrder(codes)), codes);
  }
}

}  // namespace
