/*
 * Maps a paging move on a list shown ten entries at a time to the new first shown position, works
 * out from that position which paging buttons apply, and builds the page label; MaxFirstShown is
 * the upper bound that both the move and the button logic use.
 */
#include "palette/Pallet_Paging.h"

#include <algorithm>

int MaxFirstShown(int entryCount) { return std::max(entryCount - SlotsPerPage, SlotsPerPage); }

int MoveFirstShown(int firstShown, int entryCount, TPageMove move) {
  long long first = firstShown;  // no overflow near the ends of int
  switch (move) {
    case TPageMove::First: first = 0; break;
    case TPageMove::BackTen: first -= 10; break;
    case TPageMove::BackOne: first -= 1; break;
    case TPageMove::ForwardOne: first += 1; break;
    case TPageMove::ForwardTen: first += 10; break;
    case TPageMove::Last: first = (long long)entryCount - SlotsPerPage; break;
    case TPageMove::Stay: break;
  }
  // The move is applied in long long and then clamped to 0..MaxFirstShown, so firstShown 5 in 12
  // entries moved ForwardTen gives 15, which is clamped to MaxFirstShown(12) = max(2, 10) = 10.
  return int(std::clamp<long long>(first, 0, MaxFirstShown(entryCount)));
}

TPageButtons PageButtons(int firstShown, int entryCount) {
  const int maxFirst = MaxFirstShown(entryCount);
  TPageButtons b;
  if (firstShown <= 0) {
    if (entryCount <= SlotsPerPage) return b;
    b.Down1 = true;
    b.Down10 = maxFirst - 10 > 0;
    b.Last = true;
  } else if (firstShown < 10) {
    b.First = b.Up1 = true;
    if (firstShown + 10 >= entryCount) return b;
    b.Down1 = true;
    b.Down10 = maxFirst - 10 >= firstShown;
    b.Last = true;
  } else {
    b.First = b.Up1 = b.Up10 = true;
    if (firstShown == maxFirst) return b;
    b.Down1 = b.Last = true;
    b.Down10 = !(maxFirst - 10 < firstShown);
  }
  return b;
}

QString PageInfoText(int firstShown, int entryCount) {
  // The last number is capped at entryCount, so first 20 of 25 reads "Viewing Colors 21 through 25
  // of 25".
  const long long last = std::min<long long>(entryCount, (long long)firstShown + SlotsPerPage);
  return QStringLiteral("Viewing Colors ") + QString::number(firstShown + 1) +
         QStringLiteral(" through ") + QString::number(last) + QStringLiteral(" of ") +
         QString::number(entryCount);
}
