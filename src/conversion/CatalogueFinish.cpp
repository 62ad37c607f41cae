/*
 * Maps a catalogue colour's free-text glass and finish fields to one bead finish. CatalogueFinish
 * tests the finish field for keywords in a fixed order, so the first family that matches wins, and
 * only then looks at the glass field. TakeCatalogueFinish feeds that result into a TBeadFinishes
 * table, keyed by the colour.
 */
#include "conversion/CatalogueFinish.h"

namespace {
// Whole-word matching is not needed. "galvan" matches "Galvanized", and "plated" also matches
// "Electroplated".
bool Has(const QString& text, const char* word) { return text.contains(QLatin1String(word), Qt::CaseInsensitive); }
}  // namespace

EBeadFinish CatalogueFinish(const QString& glass, const QString& finish) {
  if (Has(finish, "matte") || Has(finish, "frosted")) return EBeadFinish::Matte;
  if (Has(finish, "silverline") || Has(finish, "silver-lined") || Has(finish, "silver lined") ||
      Has(finish, "goldline") || Has(finish, "copperline"))
    return EBeadFinish::SilverLined;
  if (Has(finish, "metallic") || Has(finish, "galvan") || Has(finish, "plating") || Has(finish, "plated"))
    return EBeadFinish::Metallic;
  // Besides the two words, a finish counts as AB only when one of its semicolon-separated parts is
  // exactly the case-sensitive "AB". This keeps "ab" inside another word from counting.
  if (Has(finish, "rainbow") || Has(finish, "aurora") || finish.split(QLatin1Char(';')).contains(QLatin1String("AB")))
    return EBeadFinish::AB;
  if (Has(finish, "luster") || Has(finish, "lustre")) return EBeadFinish::Lustre;
  // The glass field is read only when the finish names no coating. An entry such as "Transparent"
  // with an empty finish ends here.
  if (Has(glass, "transparent")) return EBeadFinish::Transparent;
  return EBeadFinish::Opaque;
}

void TakeCatalogueFinish(const TCatalogueColor& color, TBeadFinishes& finishes) {
  // An entry with neither field leaves whatever finishes already holds for this colour untouched.
  if (color.Glass.isEmpty() && color.Finish.isEmpty()) return;
  finishes.SetFinish(color.Color, CatalogueFinish(color.Glass, color.Finish));
}
