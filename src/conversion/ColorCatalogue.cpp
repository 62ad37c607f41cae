/*
 * Turns a palette source into a list of TCatalogueColor, or into an Error that names the source.
 * ReadCatalogue picks the reader: the built-in Delica resource, a CSV by its ending, or anything
 * else as a palette file. It refuses oversized files before parsing. The CSV reader splits records
 * with NextRecord and locates the columns by header name. EntryName and NoteCatalogueColor later
 * turn a chosen colour into the name a chart keeps.
 */
#include "conversion/ColorCatalogue.h"

#include "conversion/ColorScience.h"
#include "model/Beads_Classes.h"
#include "palette/Pallet_File.h"
#include "platform/BoundedRead.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>

namespace {

// Far above any bead maker's range, far below what would hurt to read.
constexpr qint64 MaxCatalogueBytes = qint64(8) << 20;
// The CSV reader stops with an error when a file would exceed this many colours, rather than
// truncating it.
constexpr std::size_t MaxCatalogueColors = 65536;

QString Named(const QString& name, const QString& text) {
  return QStringLiteral("%1: %2").arg(QDir::toNativeSeparators(name), text);
}

TCatalogue Failed(const QString& name, const QString& text) {
  TCatalogue c;
  c.Error = Named(name, text);
  return c;
}

// One CSV record from text at pos: fields with quotes ("" inside quotes is a
// quote); pos moves past the record's line end.
QStringList NextRecord(const QString& text, qsizetype& pos, bool& badQuotes) {
  QStringList fields;
  QString field;
  bool quoted = false, wasQuoted = false;
  while (pos < text.size()) {
    const QChar ch = text[pos++];
    if (quoted) {
      if (ch == QLatin1Char('"')) {
        if (pos < text.size() && text[pos] == QLatin1Char('"')) {
          field += ch;
          ++pos;
        } else {
          quoted = false;
        }
      } else {
        field += ch;
      }
    } else if (ch == QLatin1Char('"') && field.isEmpty() && !wasQuoted) {
      quoted = wasQuoted = true;
    } else if (ch == QLatin1Char(',')) {
      // Unquoted fields lose their surrounding spaces, while quoted fields keep theirs exactly.
      fields << (wasQuoted ? field : field.trimmed());
      field.clear();
      wasQuoted = false;
    } else if (ch == QLatin1Char('\n')) {
      break;
    } else if (ch != QLatin1Char('\r')) {
      field += ch;
    }
  }
  // badQuotes is only ever set here, never cleared. The caller checks it after each record and
  // stops at the first unclosed quote.
  if (quoted) badQuotes = true;
  fields << (wasQuoted ? field : field.trimmed());
  return fields;
}

bool ParseHex(QString text, TColor& color) {
  text = text.trimmed();
  if (text.startsWith(QLatin1Char('#'))) text.remove(0, 1);
  if (text.size() != 6) return false;
  bool ok = false;
  // toUInt with base 16 fails on any non-hex character. Together with the six-character check,
  // this gives a value of at most 0xFFFFFF. For example, "#FF8000" splits into 255, 128, 0.
  const unsigned v = text.toUInt(&ok, 16);
  if (!ok) return false;
  color = MakeColor((v >> 16) & 0xFF, (v >> 8) & 0xFF, v & 0xFF);
  return true;
}

}  // namespace

TCatalogue ReadCatalogueCsv(const QByteArray& bytes, const QString& name) {
  const QString text = QString::fromUtf8(bytes);
  qsizetype pos = 0;
  bool badQuotes = false;
  QStringList header = NextRecord(text, pos, badQuotes);
  // A UTF-8 byte-order mark survives decoding as U+FEFF at the front of the first header, so it is
  // removed before the names are compared.
  if (!header.isEmpty() && header[0].startsWith(QChar(0xFEFF))) header[0].remove(0, 1);
  int code = -1, label = -1, hex = -1, glass = -1, finish = -1;
  for (int i = 0; i < header.size(); ++i) {
    const QString h = header[i].trimmed().toLower();
    // Header names are matched without regard to case or spaces. When a name repeats, the first
    // such column is used.
    if (h == QLatin1String("code") && code < 0) code = i;
    else if (h == QLatin1String("name") && label < 0) label = i;
    else if (h == QLatin1String("hex") && hex < 0) hex = i;
    else if (h == QLatin1String("glass") && glass < 0) glass = i;
    else if (h == QLatin1String("finish") && finish < 0) finish = i;
  }
  if (code < 0 || label < 0 || hex < 0)
    return Failed(name, QStringLiteral("the first line must name the columns code, name and hex."));

  // Colours remember their catalogue by its title, not the place it was read from.
  const QString title = name == QLatin1String(DelicaCatalogueName) ? QString::fromLatin1(DelicaCatalogueTitle)
                                                                   : QFileInfo(name).completeBaseName();
  TCatalogue out;
  // line counts records rather than physical lines, so a quoted field holding a newline makes
  // later line numbers in messages run low.
  int line = 1;
  while (pos < text.size()) {
    ++line;
    const QStringList fields = NextRecord(text, pos, badQuotes);
    if (badQuotes) return Failed(name, QStringLiteral("line %1 has a quote that is never closed.").arg(line));
    // A blank line decodes to a single empty field and is skipped instead of failing the
    // column-count check.
    if (fields.size() == 1 && fields[0].isEmpty()) continue;  // blank line
    if (fields.size() <= std::max({code, label, hex}))
      return Failed(name, QStringLiteral("line %1 has too few columns.").arg(line));
    TCatalogueColor c;
    if (!ParseHex(fields[hex], c.Color))
      return Failed(name, QStringLiteral("line %1: \"%2\" is not a colour #RRGGBB.").arg(line).arg(fields[hex]));
    c.Code = fields[code];
    c.Name = fields[label];
    // Glass and finish are optional per record: a row too short to reach them simply leaves them
    // empty.
    if (glass >= 0 && glass < fields.size()) c.Glass = fields[glass];
    if (finish >= 0 && finish < fields.size()) c.Finish = fields[finish];
    c.Catalogue = title;
    // Checked before the push, so at most MaxCatalogueColors are ever held.
    if (out.Colors.size() >= MaxCatalogueColors)
      return Failed(name, QStringLiteral("more than %1 colours.").arg(MaxCatalogueColors));
    out.Colors.push_back(std::move(c));
  }
  if (out.Colors.empty()) return Failed(name, QStringLiteral("holds no colours."));
  return out;
}

TCatalogue ReadPaletteColors(const QByteArray& bytes, const QString& name) {
  TColorList list;
  if (!ParsePaletteBytes(bytes, list)) return Failed(name, QStringLiteral("Not a Palette File"));
  TCatalogue out;
  for (const TColorEntry& e : list) {
    if (!e.HasColor) continue;
    TCatalogueColor c;
    // Only the RGB bits are kept. Palette entries carry no code, glass, finish or catalogue title.
    c.Color = e.Color & 0xFFFFFFu;
    c.Name = e.NameText();
    out.Colors.push_back(std::move(c));
  }
  if (out.Colors.empty()) return Failed(name, QStringLiteral("holds no colours."));
  return out;
}

TCatalogue DelicaCatalogue() {
  // Registers the compiled-in resource so that the ":/catalogues" path can be opened.
  Q_INIT_RESOURCE(catalogues);
  QFile file(QStringLiteral(":/catalogues/delica-11-0.csv"));
  if (!file.open(QIODevice::ReadOnly)) return Failed(QString::fromLatin1(DelicaCatalogueName), file.errorString());
  return ReadCatalogueCsv(file.readAll(), QString::fromLatin1(DelicaCatalogueName));
}

TCatalogue ReadCatalogue(const QString& source) {
  if (source == QLatin1String(DelicaCatalogueName)) return DelicaCatalogue();
  // A pipe or a device is refused by name at once, never waited on.
  QFile file;
  QString why;
  if (!OpenRegularFile(file, source, why)) {
    TCatalogue refused;
    refused.Error = why;
    return refused;
  }
  // Refusing by reported size avoids reading a huge file. The read below still takes one byte over
  // the limit, which catches a file that grew after the size was taken.
  if (file.size() > MaxCatalogueBytes)
    return Failed(source, QStringLiteral("too large for a palette or catalogue."));
  const QByteArray bytes = file.read(MaxCatalogueBytes + 1);
  if (file.error() != QFileDevice::NoError) return Failed(source, file.errorString());
  if (bytes.size() > MaxCatalogueBytes)
    return Failed(source, QStringLiteral("too large for a palette or catalogue."));
  // Only the ending decides the format: any name not ending in ".csv" goes to the palette-file
  // parser.
  if (source.endsWith(QLatin1String(".csv"), Qt::CaseInsensitive)) return ReadCatalogueCsv(bytes, source);
  return ReadPaletteColors(bytes, source);
}

QString EntryName(const TCatalogueColor& color) {
  QString name = color.Code;
  // Code and name are joined with one space only when both exist. Code "DB-10" and name "Black"
  // give "DB-10 Black", and a colour with neither falls back to its hex name.
  if (!color.Name.isEmpty()) name += (name.isEmpty() ? QString() : QStringLiteral(" ")) + color.Name;
  return name.isEmpty() ? HexName(color.Color) : name;
}

void NoteCatalogueColor(TChartNames& names, const TCatalogueColor& color) {
  // Only colours carrying the shipped catalogue's title set the bead type; other catalogues leave
  // it as it was.
  if (color.Catalogue == QLatin1String(DelicaCatalogueTitle)) names.BeadType = EBeadType::Cylinder11;
  const QString whole = EntryName(color);
  // A name the palette entry holds whole, with no code to keep, needs nothing more.
  if (color.Code.isEmpty() && ShortNameOf(whole) == whole) return;
  // The alpha bits are masked off so that the entry is keyed by RGB alone.
  names.Colors[color.Color & 0xFFFFFFu] = TColorName{whole, color.Code, color.Catalogue};
}
