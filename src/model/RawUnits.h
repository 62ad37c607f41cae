#pragma once
// A right-angle weave chart is sized in units: the units across and up that
// a new chart can have (its store then U + 1 columns by 2V + 1 rows, within
// the 600 the new-pattern dialog offers), and the words every place that
// refuses another size uses.
#include <QString>

constexpr int MaxRawUnitsAcross = 599, MaxRawUnitsUp = 299;
constexpr bool FitsRawUnits(int across, int up) {
  return across >= 1 && across <= MaxRawUnitsAcross && up >= 1 && up <= MaxRawUnitsUp;
}
// "a right-angle weave chart has 1 to 599 units across and 1 to 299 up"
QString RawUnitsLimit();
// "Units across ( 1 to 599 )" and "Units up ( 1 to 299 )": the size fields'
// captions while right-angle weave is chosen.
QString RawUnitsAcrossCaption();
QString RawUnitsUpCaption();
