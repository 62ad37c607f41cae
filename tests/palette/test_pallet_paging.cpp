// Paging through a palette: where each move lands, the buttons it leaves on,
// and the page label.
#include "palette/Pallet_Paging.h"

#include <gtest/gtest.h>

namespace {

// One paging case: with Count entries and From as the first shown index, applying Move should
// leave To as the first shown index.
struct TMoveCase {
  int Count, From;
  TPageMove Move;
  int To;
};

// A page shows ten entries, and the last first position is Count - 10, never below 0: 25 entries
// give 15, 15 give 5, 3 give 0. Moves clamp to 0..last. BackTen from 3 lands on 0, and ForwardTen
// from 10 with 25 entries lands on 15. With 500000 entries, the last first position is 499990.
TEST(PalletPaging, MovesLandWithinTheList) {
  const TMoveCase cases[] = {
      {25, 0, TPageMove::ForwardTen, 10},  {25, 10, TPageMove::ForwardTen, 15},
      {25, 0, TPageMove::Last, 15},        {25, 15, TPageMove::ForwardOne, 15},
      {25, 3, TPageMove::BackTen, 0},      {25, 12, TPageMove::BackOne, 11},
      {15, 0, TPageMove::Last, 5},         {15, 5, TPageMove::Stay, 5},
      {3, 0, TPageMove::Last, 0},          {0, 0, TPageMove::Last, 0},
      {0, 0, TPageMove::ForwardTen, 10},   // the floor of 10 on the largest first position
      {500000, 0, TPageMove::Last, 499990}, {500000, 499990, TPageMove::ForwardTen, 499990},
      {14, 4, TPageMove::First, 0},
  };
  // On failure, the message names the count, the start and the move as a number.
  for (const TMoveCase& c : cases)
    EXPECT_EQ(MoveFirstShown(c.From, c.Count, c.Move), c.To)
        << c.Count << " entries from " << c.From << " move " << int(c.Move);
}

struct TButtonCase {
  int Count, First;
  TPageButtons On;
};

// Back buttons (First, Up1) need First > 0, and Up10 needs First >= 10. Down1 and Last need First
// < Count - 10, and Down10 needs First + 10 <= Count - 10. For 25 entries at 5: 15 <= 15, so
// Down10 is on. At 6: 16 > 15, so it is off. With 40 entries at 21: 31 > 30, so it is off.
TEST(PalletPaging, ButtonsFollowThePosition) {
  // First, Up10, Up1, Down1, Down10, Last
  const TButtonCase cases[] = {
      {10, 0, {false, false, false, false, false, false}},
      {0, 0, {false, false, false, false, false, false}},
      {11, 0, {false, false, false, true, false, true}},
      {15, 0, {false, false, false, true, false, true}},
      {25, 0, {false, false, false, true, true, true}},
      {15, 5, {true, false, true, false, false, false}},
      {25, 5, {true, false, true, true, true, true}},
      {25, 6, {true, false, true, true, false, true}},
      {25, 10, {true, true, true, true, false, true}},
      {25, 15, {true, true, true, false, false, false}},
      {40, 10, {true, true, true, true, true, true}},
      {40, 21, {true, true, true, true, false, true}},
  };
  for (const TButtonCase& c : cases)
    EXPECT_TRUE(PageButtons(c.First, c.Count) == c.On) << c.Count << " entries at " << c.First;
}

// The shown range runs from First + 1 to min(First + 10, Count). For example, 15 of 25 shows 16
// through 25. With no entries, the text reads 1 through 0.
TEST(PalletPaging, LabelNamesTheShownRange) {
  const struct { int First, Count; const char* Text; } cases[] = {
      {0, 25, "Viewing Colors 1 through 10 of 25"},
      {15, 25, "Viewing Colors 16 through 25 of 25"},
      {0, 0, "Viewing Colors 1 through 0 of 0"},
      {1, 11, "Viewing Colors 2 through 11 of 11"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(PageInfoText(c.First, c.Count), QString::fromLatin1(c.Text));
}

}  // namespace
