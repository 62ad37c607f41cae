/*
 * Maps finishes to and from their names and keeps finishes per colour. Names follows the
 * enumeration's order, so a finish's value indexes it; lookup by name ignores case.
 */
#include "model/BeadFinish.h"

namespace {
const char* const Names[BeadFinishCount] = {"Opaque",       "Transparent", "Matte", "Metallic",
                                            "Silver-lined", "Lustre",      "AB"};
}  // namespace

QString FinishName(EBeadFinish finish) {
  const int i = int(finish);
  return IsValidFinish(i) ? QString::fromLatin1(Names[i]) : QString();
}

QStringList FinishNames() {
  QStringList names;
  for (const char* n : Names) names << QString::fromLatin1(n);
  return names;
}

std::optional<EBeadFinish> FinishNamed(const QString& name) {
  for (int i = 0; i < BeadFinishCount; ++i)
    if (name.compare(QLatin1String(Names[i]), Qt::CaseInsensitive) == 0) return EBeadFinish(i);
  return std::nullopt;
}

void TBeadFinishes::SetFinish(TColor color, EBeadFinish finish) {
  // Keys on the low 24 bits, as Finish looks up; opaque is kept as no entry.
  color &= 0xFFFFFFu;
  if (finish == EBeadFinish::Opaque) Entries_.erase(color);
  else Entries_[color] = finish;
}
