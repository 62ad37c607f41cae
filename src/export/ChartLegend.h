#pragma once
// The colour legend of a chart: one entry per colour its beads show, most used
// first, each with a key that the word chart and the printed pages use.
#include "model/Beads_Classes.h"

#include <QString>
#include <cstdint>
#include <unordered_map>
#include <vector>

struct TLegendEntry {
  QString Key;
  TColor Color = 0;
  std::int64_t Count = 0;
  QString Name;  // empty when the palette names no entry of exactly this colour
  QString Code;  // the maker's code when the colour came from a catalogue
};

struct TLegend {
  std::vector<TLegendEntry> Entries;
  std::int64_t Beads = 0;  // every bead but the removed ones

  // Position of the entry of this colour, -1 when the chart shows no such bead.
  int IndexOf(TColor color) const;
  std::unordered_map<TColor, int> Index;
};

// text on one line: control characters (a line break, a tab, an escape) and
// the Unicode line and paragraph separators become spaces. Names come from
// files; a word chart, a list or a printed page must not break on them.
QString OneLineText(const QString& text);

// Beads per shown colour: painted beads by their colour, base beads by the
// base colour; removed beads are not counted.
using TColorCounts = std::unordered_map<TColor, std::int64_t>;
TColorCounts CountColors(const TBeadPattern& pattern);

// Names legend entries: the first palette entry of each colour with a name
// gives it; the whole names the chart keeps replace the palette's short ones.
class TLegendNamer {
public:
  TLegendNamer() = default;
  TLegendNamer(const TColorList& palette, const TChartNames* whole);
  void Name(TLegendEntry& e) const;

private:
  void NameFromFiles(TLegendEntry& e) const;
  std::unordered_map<TColor, QString> Names;
  const TChartNames* Whole = nullptr;
};

// The legend of these counts, ordered by count descending then by "#RRGGBB",
// keyed from the palette's print identifiers where they are free; names, when
// given, supply the whole names the palette's entries hold cut short.
TLegend MakeLegend(const TColorCounts& counts, const TColorList& palette,
                   const TChartNames* names = nullptr);
TLegend MakeLegend(const TBeadPattern& pattern);

// The print identifier of the first palette entry of each colour.
using TPrintIds = std::unordered_map<TColor, QChar>;
TPrintIds PrintIdsOf(const TColorList& palette);
// Position of a one-character key in the fallback sequence, -1 for none.
int SequencePlaceOf(QChar c);
// Gives the legend's entries, in their order, their keys.
void AssignKeys(TLegend& legend, const TPrintIds& printIds);
// Whether a comes before b in a legend: more beads first, then by "#RRGGBB".
bool LegendBefore(const TLegendEntry& a, const TLegendEntry& b);

// "#RRGGBB".
QString ColorHexText(TColor color);
// "1 bead", "2 beads": n and the word for it in the singular or plural.
QString CountText(std::int64_t n, const char* one, const char* many);

// The n-th key of the fallback sequence A..Z, a..z, 0..9, AA, AB .. ZZ, then
// three letters AAA .. and so on.
QString KeyInSequence(int n);
