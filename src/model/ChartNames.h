#pragma once
// What a chart knows of its beads beyond the palette's short entries: each
// colour's whole name (a palette entry holds twelve characters), its code and
// the catalogue it came from, and the kind of bead the chart is woven in,
// which turns bead counts into grams.
#include "platform/Colors.h"

#include <QString>
#include <array>
#include <cstdint>
#include <map>
#include <optional>

enum class EBeadType : std::uint8_t {
  Cylinder11 = 0,
  Cylinder10 = 1,
  Round15 = 2,
  Round11 = 3,
  Round8 = 4,
  Round6 = 5,
  Other = 6,
};

struct TBeadTypeInfo {
  EBeadType Type;
  const char* Name;      // as menus and the command line show it
  double BeadsPerGram;   // 0 for Other: the user types it in
};

// Every bead type, in the order the Bead Type dialog lists them.
const std::array<TBeadTypeInfo, 7>& BeadTypes();
QString BeadTypeName(EBeadType type);
// The type of this name, case and blanks aside; nothing for an unknown name.
std::optional<EBeadType> BeadTypeNamed(const QString& name);
// The table's beads per gram (0 for Other).
double TypicalBeadsPerGram(EBeadType type);
// Beads per gram a user may type in for Other.
inline constexpr double MinBeadsPerGram = 0.01;
inline constexpr double MaxBeadsPerGram = 100000;

// What a palette entry's name field keeps of a name: its first twelve
// characters, in Latin-1.
inline constexpr int MaxShortNameLength = 12;
QString ShortNameOf(const QString& whole);

struct TColorName {
  QString Name;       // the whole name
  QString Code;       // the maker's code; empty when none
  QString Catalogue;  // the catalogue it came from; empty when none
  bool operator==(const TColorName&) const = default;
};

struct TChartNames {
  // Keyed by colour value, as beads keep colours; ordered so a file is
  // written the same way every time.
  std::map<TColor, TColorName> Colors;
  EBeadType BeadType = EBeadType::Cylinder11;
  double OtherBeadsPerGram = 0;  // the typed-in figure for Other

  // A chart that keeps nothing beyond its palette: it needs no block.
  bool IsDefault() const { return Colors.empty() && BeadType == EBeadType::Cylinder11; }
  double BeadsPerGram() const {
    return BeadType == EBeadType::Other ? OtherBeadsPerGram : TypicalBeadsPerGram(BeadType);
  }
  const TColorName* Find(TColor color) const {
    const auto it = Colors.find(color & 0xFFFFFFu);
    return it == Colors.end() ? nullptr : &it->second;
  }
  // The name to show for a colour whose palette entry is named shortName: the
  // whole name when shortName is its beginning (the entry holds it cut
  // short); shortName when the user named the entry afresh.
  QString ShownName(TColor color, const QString& shortName) const;
  bool operator==(const TChartNames&) const = default;
};
