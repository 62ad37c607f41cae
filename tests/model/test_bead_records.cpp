/*
 * Builds rows of bead records byte by byte, without the reader's help, and checks MakeBeadRow
 * against them. A sound row must give back every field it holds. A single byte changed in any one
 * record must, on its own, decide whether the row is refused, which MakeBeadRow shows by a
 * non-zero result.
 */
#include "model/Beads_Classes_Records.h"

#include <gtest/gtest.h>
#include <vector>

namespace {

// Records of one row, each bead painted in a colour of its own.
std::vector<unsigned char> Row(int width, unsigned row) {
  std::vector<unsigned char> d(std::size_t(width) * BeadRecordSize);
  for (int c = 0; c < width; ++c) {
    unsigned char* r = d.data() + std::size_t(c) * BeadRecordSize;
    // Each column gets a colour of its own, column 1 being 0x20406, so a bead read from the wrong
    // record shows at once.
    const unsigned colour = 0x10203u * unsigned(c + 1);
    const unsigned state = c % 3 == 0 ? BeadPainted : c % 3 == 1 ? BeadBase : BeadRemoved;
    // Byte 0 holds the colour's low byte and byte 1 the mark, which is LastBeadRecordMark only on
    // the row's last record; word 1 carries the colour's upper 16 bits, and every word is stored
    // low byte first.
    const unsigned words[5] = {(colour & 0xFF) | (c + 1 == width ? LastBeadRecordMark : BeadRecordMark) << 8,
                               colour >> 8, state, row, unsigned(c)};
    for (int w = 0; w < 5; ++w) {
      r[2 * w] = (unsigned char)(words[w] & 0xFF);
      r[2 * w + 1] = (unsigned char)(words[w] >> 8);
    }
  }
  return d;
}

TEST(BeadRecords, EveryFieldOfEveryBeadIsMadeAndTheColumnIsLeft) {
  for (int width : {1, 2, 5, 8}) {
    const auto d = Row(width, 0x1234);
    std::vector<StoredBead> beads(static_cast<std::size_t>(width));
    // Column is preset to 77 so that the check below shows MakeBeadRow leaves it as it was.
    for (auto& b : beads) b.Column = 77;
    EXPECT_EQ(MakeBeadRow(d.data(), beads.data(), width, 0x1234, BP2DropPeyote), 0u) << width;
    for (int c = 0; c < width; ++c) {
      const StoredBead& b = beads[std::size_t(c)];
      EXPECT_EQ(b.Color, 0x10203u * unsigned(c + 1) & 0xFFFFFF) << width << " " << c;
      EXPECT_EQ(b.State, c % 3 == 0 ? BeadPainted : c % 3 == 1 ? BeadBase : BeadRemoved) << c;
      EXPECT_EQ(b.Style, BP2DropPeyote) << c;
      EXPECT_EQ(b.Row, 0x1234) << c;
      EXPECT_EQ(b.Column, 77) << c;
    }
  }
}

// One byte changed in one record, at every position of a row whose beads are
// made in pairs and one alone: whether the row is refused.
struct Change {
  const char* Name;
  int Offset;
  unsigned char Value;
  bool Sound;
};

TEST(BeadRecords, AFlawInAnyRecordIsFoundWhereverItSits) {
  // Offsets follow Row's layout: 1 is the mark, 4 and 5 the state, 6 and 7 the row, 8 and 9 the
  // column, while 0 and 3 are colour bytes, which no value refuses.
  const Change changes[] = {
      {"other mark", 1, 0x34, false},     {"last mark anywhere", 1, LastBeadRecordMark, true},
      {"zero mark", 1, 0x00, false},      {"state 1", 4, 1, false},
      {"state 2", 4, 2, false},           {"state 5", 4, 5, false},
      {"state 0xFF", 4, 0xFF, false},     {"removed", 4, BeadRemoved, true},
      {"row low byte", 6, 0x35, false},   {"row high byte", 7, 0x13, false},
      {"column", 8, 0x40, false},         {"column high byte", 9, 0x01, false},
      {"colour", 0, 0xEE, true},          {"colour high", 3, 0xEE, true},
      {"state high byte", 5, 0x01, true},
  };
  const int width = 5;
  for (const Change& change : changes) {
    for (int c = 0; c < width; ++c) {
      auto d = Row(width, 0x1234);
      d[std::size_t(c * BeadRecordSize + change.Offset)] = change.Value;
      std::vector<StoredBead> beads(static_cast<std::size_t>(width));
      // A zero result means the row was accepted, so it must match Sound.
      EXPECT_EQ(MakeBeadRow(d.data(), beads.data(), width, 0x1234, BPsquare) == 0, change.Sound)
          << change.Name << " in column " << c;
    }
  }
}

}  // namespace
