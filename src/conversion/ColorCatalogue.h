#pragma once
// The colours a chart may be restricted to: a palette file (.pal), a catalogue
// CSV whose header names its columns (code, name, hex and any others), or the
// Miyuki Delica 11/0 catalogue that ships with the program.
#include "platform/Colors.h"

#include <QByteArray>
#include <QString>
#include <vector>

struct TCatalogueColor {
  TColor Color = 0;
  QString Code;  // empty for palette files
  QString Name;
  QString Glass, Finish;  // a catalogue's glass and finish fields, where it has them
  QString Catalogue;  // the catalogue's own name; empty for palette files
};

// A colour of no catalogue: no code, no name.
inline TCatalogueColor FreeColor(TColor color) {
  TCatalogueColor c;
  c.Color = color;
  return c;
}

struct TCatalogue {
  std::vector<TCatalogueColor> Colors;
  QString Error;  // names the file; empty on success
  explicit operator bool() const { return Error.isEmpty(); }
};

// The name --palette takes for the shipped catalogue.
inline const char* const DelicaCatalogueName = "delica";

// Reads a palette file, a catalogue CSV (by its .csv ending) or, for
// "delica", the shipped catalogue. Files larger than any catalogue needs are
// refused before they are read.
TCatalogue ReadCatalogue(const QString& source);
TCatalogue ReadCatalogueCsv(const QByteArray& bytes, const QString& name);
TCatalogue ReadPaletteColors(const QByteArray& bytes, const QString& name);
TCatalogue DelicaCatalogue();

// The name a chart's palette entry gets: code and name, or "#RRGGBB".
QString EntryName(const TCatalogueColor& color);

// The title the shipped catalogue's colours carry.
inline const char* const DelicaCatalogueTitle = "Miyuki Delica 11/0";
struct TChartNames;
// Keeps what a chart made from this colour should know of it: its whole
// name, code and catalogue when the palette entry cannot hold them, and the
// bead type its catalogue is made of.
void NoteCatalogueColor(TChartNames& names, const TCatalogueColor& color);
