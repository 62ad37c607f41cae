#pragma once
// A catalogue colour's bead finish, read from the catalogue's glass and
// finish fields ("Transparent", "Frosted (Matte); Galvanized", ...).
#include "conversion/ColorCatalogue.h"
#include "model/BeadFinish.h"

// The finish the glass and finish fields describe. Matte wins over any
// coating (it takes the sharp highlight away), then a lined hole, a metal
// coat, a rainbow, a lustre; plain glass is transparent or opaque.
EBeadFinish CatalogueFinish(const QString& glass, const QString& finish);
// Sets in finishes the finish of color's catalogue entry; colours without
// catalogue fields stay opaque.
void TakeCatalogueFinish(const TCatalogueColor& color, TBeadFinishes& finishes);
