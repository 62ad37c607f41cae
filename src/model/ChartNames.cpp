#include "model/ChartNames.h"

// Beads per gram of each type. Beads are sold by weight; these are the
// rounded counts bead makers and sellers publish for their own beads, which
// vary by a few percent with finish and lot (hence the spare beads):
//   Cylinder 11/0  about 200  Miyuki's Delica 11/0 (about 5,200 in a 26 g pack)
//   Cylinder 10/0  about 110  Miyuki's Delica 10/0
//   Round 15/0     about 270  Miyuki and Toho 15/0 seed beads
//   Round 11/0     about 105  Miyuki and Toho 11/0 seed beads
//   Round 8/0      about 35   Miyuki and Toho 8/0 seed beads
//   Round 6/0      about 13   Miyuki and Toho 6/0 seed beads
const std::array<TBeadTypeInfo, 7>& BeadTypes() {
  static const std::array<TBeadTypeInfo, 7> types = {{
      {EBeadType::Cylinder11, "Cylinder 11/0", 200},
      {EBeadType::Cylinder10, "Cylinder 10/0", 110},
      {EBeadType::Round15, "Round 15/0", 270},
      {EBeadType::Round11, "Round 11/0", 105},
      {EBeadType::Round8, "Round 8/0", 35},
      {EBeadType::Round6, "Round 6/0", 13},
      {EBeadType::Other, "Other", 0},
  }};
  return types;
}

QString BeadTypeName(EBeadType type) {
  for (const TBeadTypeInfo& t : BeadTypes())
    if (t.Type == type) return QString::fromLatin1(t.Name);
  return {};
}

std::optional<EBeadType> BeadTypeNamed(const QString& name) {
  const QString wanted = name.simplified();
  for (const TBeadTypeInfo& t : BeadTypes())
    if (wanted.compare(QLatin1String(t.Name), Qt::CaseInsensitive) == 0) return t.Type;
  return std::nullopt;
}

double TypicalBeadsPerGram(EBeadType type) {
  for (const TBeadTypeInfo& t : BeadTypes())
    if (t.Type == type) return t.BeadsPerGram;
  return 0;
}

QString TChartNames::ShownName(TColor color, const QString& shortName) const {
  const TColorName* whole = Find(color);
  if (!whole || whole->Name.isEmpty()) return shortName;
  if (shortName.isEmpty() || ShortNameOf(whole->Name).startsWith(shortName)) return whole->Name;
  return shortName;
}

QString ShortNameOf(const QString& whole) {
  return QString::fromLatin1(whole.toLatin1().left(MaxShortNameLength)).trimmed();
}
