#pragma once
// The keys of a long legend worked out row by row, as AssignKeys gives them,
// without a key for every row: a legend's keys follow the fallback sequence
// by position except where a palette's print identifier claims one, and those
// are few. A table of 200,000 colours asks only for the keys it shows.
#include "export/ChartLegend.h"

#include <functional>
#include <vector>

class TLegendKeys {
public:
  // The letter or digit print identifiers of the palette's colours (the
  // first entry of each colour); others never become keys.
  void SetPrintIds(const TPrintIds& printIds);
  // Places the identified colours that the legend shows: rowOf gives a
  // colour's row, -1 for none. Call again after rows move.
  void Plan(const std::function<int(TColor)>& rowOf);
  // The key of this row as AssignKeys would give it.
  QString KeyAt(int row) const;

private:
  struct TIdentified {
    TColor Color;
    QChar Id;
  };
  struct TClaimed {
    int Row;
    QString Key;
  };
  std::vector<TIdentified> FIdentified;
  std::vector<TClaimed> FClaimed;       // identified rows, by row, with their keys
  std::vector<int> FWinnerRows;         // rows whose identifier became their key, ascending
  std::vector<int> FWinnerSequence;     // the fallback places those took, ascending
  // The fallback key of the n-th row that takes one.
  QString FallbackKey(int n) const;
};
