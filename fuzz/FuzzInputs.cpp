#include "FuzzInputs.h"

#include "conversion/CatalogueFinish.h"
#include "conversion/ColorCatalogue.h"
#include "conversion/LoadImage.h"
#include "conversion/ScanForm_Walk.h"
#include "model/Beads_Classes.h"
#include "model/ChartNames.h"
#include "palette/Pallet_File.h"
#include "platform/ScriptedUserInterface.h"

#include <QDir>
#include <QFile>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <optional>
#include <unistd.h>

namespace {

// The readers take file names, so every input is written to a file of its own
// kind first. The file lives as long as the process.
class TInputFile {
public:
  explicit TInputFile(const char* suffix)
      : Name(QDir::temp().filePath(QStringLiteral("glintweave-fuzz-%1%2")
                                       .arg(qint64(getpid()))
                                       .arg(QString::fromLatin1(suffix)))) {}
  ~TInputFile() { QFile::remove(Name); }
  bool Write(const std::uint8_t* data, std::size_t size) {
    std::FILE* f = std::fopen(QFile::encodeName(Name).constData(), "wb");
    if (!f) return false;
    const bool ok = std::fwrite(data, 1, size, f) == size;
    return std::fclose(f) == 0 && ok;
  }
  const QString Name;
};

// Messages go nowhere but are counted.
TScriptedUserInterface& SilentUI() {
  static TScriptedUserInterface ui;
  static bool installed = (SetUI(&ui), true);
  (void)installed;
  ui.Clear();
  ui.Answers.clear();
  return ui;
}

}  // namespace

bool FuzzPatternFileInput(const std::uint8_t* data, std::size_t size) {
  static TInputFile file(".bfp");
  TScriptedUserInterface& ui = SilentUI();
  if (!file.Write(data, size)) return true;  // not the reader's fault

  TBeadPattern pattern;
  const int width = pattern.BeadPatternWidth(), height = pattern.BeadPatternHeight();
  if (!pattern.ReadPatternFile(file.Name)) {
    // A refused file leaves the chart as it was and says why.
    return pattern.Beads().empty() && pattern.BeadPatternWidth() == width &&
           pattern.BeadPatternHeight() == height && !ui.Messages.empty();
  }
  const auto& beads = pattern.Beads();
  const std::size_t w = pattern.BeadPatternWidth();
  if (beads.size() != w * pattern.BeadPatternHeight()) return false;
  for (std::size_t i = 0; i < beads.size(); ++i)
    if (beads[i].Row != i / w || beads[i].Column != i % w) return false;
  // However the file says the chart is worked, every bead is worked once.
  if (beads.size() <= (std::size_t(1) << 16)) {
    std::vector<std::uint8_t> worked(beads.size(), 0);
    const TStitchGeometry stitch = pattern.Geometry();
    for (int n = 0; n < stitch.WorkedLineCount(); ++n)
      for (int i : stitch.WorkedLineAt(n).Beads)
        if (i < 0 || std::size_t(i) >= beads.size() || ++worked[std::size_t(i)] > 1) return false;
    // Right-angle weave's places between units are no beads to work.
    for (std::size_t i = 0; i < beads.size(); ++i)
      if (worked[i] == 0 && stitch.IsBead(int(i / w), int(i % w))) return false;
  }
  // A chart read from a file is laid out next, as its window does.
  pattern.SetIsZoom(true);
  pattern.SetZoom(1.0f);
  pattern.MakeZoomList();
  return true;
}

bool FuzzPaletteFileInput(const std::uint8_t* data, std::size_t size) {
  static TInputFile file(".pal");
  TScriptedUserInterface& ui = SilentUI();
  if (!file.Write(data, size)) return true;

  TColorList list;
  AddDefaultColors(list);
  const TColorList before = list;
  if (!OpenPalette(list, file.Name)) {
    if (ui.Messages.empty() || list.size() != before.size()) return false;
    for (std::size_t i = 0; i < list.size(); ++i)
      if (std::memcmp(&list[i], &before[i], sizeof(TColorEntry)) != 0) return false;
    return true;
  }
  // Never more entries than the file holds, every name terminated.
  if (list.size() > (size < 8 ? 0 : (size - 8) / 28)) return false;
  for (const TColorEntry& e : list)
    if (e.Name[12] != 0 || e.PrintId[1] != 0) return false;
  // What was read writes back as the same entries.
  TColorList again;
  if (!ParsePaletteBytes(PaletteFileBytes(list), again) || again.size() != list.size()) return false;
  for (std::size_t i = 0; i < list.size(); ++i)
    if (again[i].Color != list[i].Color || again[i].NameText() != list[i].NameText()) return false;
  return true;
}

bool FuzzBitmapInput(const std::uint8_t* data, std::size_t size) {
  static TInputFile file(".bmp");
  TScriptedUserInterface& ui = SilentUI();
  if (!file.Write(data, size)) return true;

  TImageLoad reader;
  TPicture source, work;
  if (!reader.LoadBitmap(file.Name)) return reader.BitmapData().isEmpty();
  if (reader.BitmapData().size() != qsizetype(size) ||
      std::memcmp(reader.BitmapData().constData(), data, size) != 0)
    return false;
  ui.Clear();
  // Rows read where they lie in the file are taken only from pictures the
  // decoder takes too, and walk to the same beads.
  const std::optional<TBgrRows> rows = PlainBitmapRows(reader.BitmapData(), FuzzPictureCap);
  TBitmapBands bands;
  if (bands.Open(file.Name, FuzzPictureCap) != rows.has_value()) return false;
  if (!DecodePicture(reader.BitmapData(), source, work, FuzzPictureCap))
    return !rows && source.IsEmpty() && work.IsEmpty() && ui.Messages.size() == 1;
  if (source.IsEmpty() || work.Width() != source.Width() || work.Height() != source.Height() ||
      qint64(source.Width()) * source.Height() * 4 > FuzzPictureCap)
    return false;
  if (rows) {
    TWalkSettings settings;
    settings.BeadSize = 22;
    settings.ConvertStyle = BPpeyote;
    settings.Converting = true;
    TPicture picture;
    picture.Assign(source.Image());
    ConvertedBeads decoded, direct, streamed;
    WalkCells(picture, settings, decoded);
    WalkCells(*rows, settings, direct);
    if (WalkCells(bands, settings, streamed).Failed) return false;
    if (decoded.size() != direct.size() || decoded.size() != streamed.size()) return false;
    for (std::size_t i = 0; i < decoded.size(); ++i)
      if (decoded[i].Color != direct[i].Color || decoded[i].Color != streamed[i].Color) return false;
  }

  // Then the walk over what was decoded, in two styles that reach past the edges.
  for (EPattern style : {BPbrick, BPpeyote}) {
    TPicture picture;
    picture.Assign(source.Image());
    TWalkSettings settings;
    settings.BeadSize = 22;
    settings.ConvertStyle = style;
    settings.Converting = true;
    settings.OutlineBeads = true;
    ConvertedBeads beads;
    const TWalkResult r = WalkCells(picture, settings, beads);
    if (!beads.empty() && beads.size() != std::size_t(r.Rows) * std::size_t(r.Columns)) return false;
  }
  return true;
}

bool FuzzCatalogueInput(const std::uint8_t* data, std::size_t size) {
  static TInputFile file(".csv");
  if (!file.Write(data, size)) return true;

  const TCatalogue catalogue = ReadCatalogue(file.Name);
  // A refusal names the file and keeps no colours.
  if (!catalogue) return catalogue.Colors.empty() && catalogue.Error.contains(file.Name);
  // Never more colours than the file has lines after its header, nor fields
  // longer than the file.
  const std::size_t lines = std::count(data, data + size, std::uint8_t('\n')) +
                            std::count(data, data + size, std::uint8_t('\r')) + 1;
  if (catalogue.Colors.size() >= lines) return false;
  TChartNames names;
  TBeadFinishes finishes;
  for (const TCatalogueColor& c : catalogue.Colors) {
    for (const QString* field : {&c.Code, &c.Name, &c.Glass, &c.Finish})
      if (std::size_t(field->size()) > size) return false;
    if ((c.Color >> 24) != 0 || EntryName(c).isEmpty()) return false;
    // What a conversion keeps of each colour.
    NoteCatalogueColor(names, c);
    TakeCatalogueFinish(c, finishes);
  }
  return true;
}
