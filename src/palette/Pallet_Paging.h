#pragma once
// Paging through a palette ten entries at a time: where a move lands, which
// paging buttons it leaves enabled and what the page label says. Shared by the
// palette editor and the colour chooser; no widgets.
#include <QString>

enum class TPageMove { First, BackTen, BackOne, ForwardOne, ForwardTen, Last, Stay };

// Paging button states, in the order of the button column.
struct TPageButtons {
  bool First = false, Up10 = false, Up1 = false, Down1 = false, Down10 = false, Last = false;
  bool operator==(const TPageButtons&) const = default;
};

constexpr int SlotsPerPage = 10;

// The largest first position a move may land on: ten before the end, but at least 10.
int MaxFirstShown(int entryCount);
// The first position shown after move from firstShown in a list of entryCount entries.
int MoveFirstShown(int firstShown, int entryCount, TPageMove move);
// The paging buttons enabled with firstShown in a list of entryCount entries.
TPageButtons PageButtons(int firstShown, int entryCount);
// "Viewing Colors a through b of n".
QString PageInfoText(int firstShown, int entryCount);
