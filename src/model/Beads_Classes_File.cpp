// The pattern file: a 32-byte header of sixteen little-endian words, then one
// 10-byte record per bead in row-major order (model/Beads_Classes_Records.h).
#include "model/Beads_Classes.h"
#include "model/Beads_Classes_Blocks.h"
#include "model/Beads_Classes_NamesBlock.h"
#include "model/Beads_Classes_PaletteBlock.h"
#include "model/Beads_Classes_FinishBlock.h"
#include "model/Beads_Classes_HeaderLimits.h"
#include "model/Beads_Classes_Records.h"
#include "model/Beads_Classes_WeaveBlock.h"
#include "model/Beads_Classes_WorkingBlock.h"
#include "platform/BoundedRead.h"
#include "platform/Guard.h"
#include "platform/Memory.h"
#include "platform/SaveFile.h"

#include <QDir>
#include <QFile>
#include <QStringList>
#include <QtEndian>
#include <algorithm>

namespace {
constexpr int HeaderSize = 32;
constexpr quint16 VersionMark = 0x1000;

quint16 Word(const uchar* p) { return quint16(p[0] | (p[1] << 8)); }
void PutWord(uchar* p, unsigned v) {
  p[0] = uchar(v & 0xFF);
  p[1] = uchar((v >> 8) & 0xFF);
}

void ShowFileReadFailure() { UI().ShowMessage(QStringLiteral("File Read Failure.")); }

// Brings value within [low, high]; notes "the WHAT of VALUE as NEAREST" when
// it moves.
int WithinRange(int value, int low, int high, const char* what, QStringList& moved) {
  const int nearest = std::clamp(value, low, high);
  if (nearest != value) moved << QStringLiteral("the %1 of %2 as %3").arg(QLatin1String(what)).arg(value).arg(nearest);
  return nearest;
}

// A right-angle weave chart as read: a stored size that is no whole number
// of units is kept as it is (its last units drawn and worked cut short), and
// what a file holds in a place between units is no bead and is dropped;
// both are said by the file's name.
void SettleRawPlaces(std::vector<StoredBead>& beads, const TStitchGeometry& stitch, TColor base,
                     const QString& fileName) {
  const QString name = QDir::toNativeSeparators(fileName);
  if (!TStitchGeometry::FitsRaw(stitch.Width(), stitch.Height()))
    UI().ShowMessage(QStringLiteral("The right-angle weave chart in %1 has %2 columns and %3 rows, which is no whole "
                                    "number of units (U by V units take U + 1 columns and 2V + 1 rows); its beads are "
                                    "kept as they are.")
                         .arg(name).arg(stitch.Width()).arg(stitch.Height()));
  int dropped = 0;
  for (StoredBead& b : beads) {
    if (stitch.IsBead(b.Row, b.Column) || (b.State == BeadBase && b.Color == base)) continue;
    ++dropped;
    b.State = BeadBase;
    b.Color = base;
  }
  if (dropped > 0)
    UI().ShowMessage(QStringLiteral("The right-angle weave chart in %1 holds colours in places between its units, "
                                    "where there are no beads (%2 %3); they are left out.")
                         .arg(name).arg(dropped).arg(dropped == 1 ? QStringLiteral("place") : QStringLiteral("places")));
}
}  // namespace

bool TBeadPattern::ReadPatternFile(const QString& fileName) {
  // A chart is a regular file: a device, a pipe or a folder is refused by name.
  QFile file;
  QString why;
  if (!OpenRegularFile(file, fileName, why)) {
    ShowSystemError(why);
    return false;
  }
  // 1. The header. Everything after it is read only as far as the header
  //    justifies, so a device or a pipe that never ends costs nothing more.
  uchar h[HeaderSize];
  const qint64 got = ReadUpTo(file, reinterpret_cast<char*>(h), HeaderSize);
  if (file.error() != QFileDevice::NoError) {
    ShowSystemError(ReadFailureText(fileName, file.errorString()));
    return false;
  }
  if (got < HeaderSize) {
    if (got >= 2 && Word(h) != VersionMark)
      UI().ShowMessage(QStringLiteral("Wrong version or incompatable file."));
    else
      ShowFileReadFailure();
    return false;
  }
  if (Word(h) != VersionMark) {
    UI().ShowMessage(QStringLiteral("Wrong version or incompatable file."));
    return false;
  }
  const int style = h[2];
  const int height = Word(h + 4), width = Word(h + 6);
  QStringList moved;
  const int slackTop = WithinRange(Word(h + 8), MinBeadGap, MaxBeadGap, "row gap", moved);
  const int slackSide = WithinRange(Word(h + 10), MinBeadGap, MaxBeadGap, "column gap", moved);
  const int top = WithinRange(Word(h + 12), MinGridOrigin, MaxGridOrigin, "grid's top", moved);
  const int left = WithinRange(Word(h + 14), MinGridOrigin, MaxGridOrigin, "grid's left", moved);
  const quint64 count = quint64(Word(h + 16)) | (quint64(Word(h + 18)) << 16);
  const TColor baseColor = TColor(Word(h + 20)) | (TColor(Word(h + 22)) << 16);
  const TColor background = TColor(Word(h + 24)) | (TColor(Word(h + 26)) << 16);
  const int beadWidth = Word(h + 28), beadHeight = Word(h + 30);

  // The rest of the program relies on a full grid in row-major order that it can
  // lay out; anything else is refused before the chart is touched. A regular
  // file too short for its records is refused before anything is allocated.
  const bool headerSound = IsValidPattern(style) && count == quint64(width) * quint64(height) &&
                           LayoutFits(EPattern(style), width, height, 1.0f, slackTop, slackSide, top, left);
  const qint64 fileSize = RegularFileSize(file);
  if (!headerSound || (fileSize >= 0 && quint64(fileSize - HeaderSize) / BeadRecordSize < count)) {
    ShowFileReadFailure();
    return false;
  }

  // 2. Exactly width x height records, read in pieces of whole rows straight
  //    into a store sized from the header. Each record is checked without a
  //    branch and a piece is refused as a whole, which keeps the loop tight.
  std::vector<StoredBead> beads;
  beads.reserve(static_cast<std::size_t>(count));
  AdviseHugePages(beads.data(), beads.capacity() * sizeof(StoredBead));
  constexpr int PieceRecords = 6554;  // about 64 KiB of records
  const int pieceRows = std::max(1, PieceRecords / std::max(width, 1));
  const std::size_t pieceBeads = std::size_t(std::min(pieceRows, height)) * std::size_t(width);
  std::vector<uchar> piece(pieceBeads * BeadRecordSize);
  // Beads are made in a small buffer that stays in the processor's cache and
  // then join the store in one copy: wide writes, not a handful per bead.
  // The column and the empty place are the same in every piece and are set once.
  std::vector<StoredBead> made(pieceBeads);
  for (std::size_t i = 0; i < pieceBeads; ++i) made[i].Column = std::uint16_t(i % std::size_t(width));
  int lastPercent = -1;
  for (int firstRow = 0; firstRow < height; firstRow += pieceRows) {
    const int rows = std::min(pieceRows, height - firstRow);
    const qint64 want = qint64(rows) * width * BeadRecordSize;
    if (ReadUpTo(file, reinterpret_cast<char*>(piece.data()), want) != want) {
      if (file.error() != QFileDevice::NoError)
        ShowSystemError(ReadFailureText(fileName, file.errorString()));
      else
        ShowFileReadFailure();
      return false;
    }
    const uchar* p = piece.data();
    StoredBead* out = made.data();
    unsigned bad = 0;
    for (int row = firstRow; row < firstRow + rows; ++row, p += std::size_t(width) * BeadRecordSize) {
      bad |= MakeBeadRow(p, out, width, unsigned(row), EPattern(style));
      out += width;
    }
    beads.insert(beads.end(), made.data(), out);
    if (bad) {
      ShowFileReadFailure();
      return false;
    }
    if (FProgressHandle) {
      const int percent = int(qint64(firstRow + rows) * 100 / height);
      if (percent != lastPercent) {
        lastPercent = percent;
        FProgressHandle->Progress(percent);
      }
      // The user gave up on a long read: the chart stays as it was.
      if (FProgressHandle->CancelRequested()) return false;
    }
  }
  if (!moved.isEmpty())
    UI().ShowMessage(QStringLiteral("%1 gives a placement beyond what can be set; it reads %2.")
                         .arg(QDir::toNativeSeparators(fileName), moved.join(QStringLiteral(", "))));
  // 3. The blocks after the records, each read no further than its own header
  //    allows: bytes that are not ours cost ten bytes. A damaged block is
  //    reported and left out; the beads open all the same.
  //    Blocks of a later version are stepped over; what could not be read is
  //    said by name now, before a save could write the chart without it.
  static constexpr TBlockMark OwnBlocks[] = {PaletteBlockMark, WeaveBlockMark, NamesBlockMark, FinishBlockMark,
                                             WorkingBlockMark};
  const TChartTail tail = ReadChartTail(file, OwnBlocks);
  const TChartBlocks& blocks = tail.Blocks;
  ReportUnreadTail(tail, fileName);
  std::optional<TColorList> palette = ReadPaletteBlock(FindChartBlock(blocks, PaletteBlockMark), fileName);
  TBeadFinishes finishes = ReadFinishBlock(FindChartBlock(blocks, FinishBlockMark), fileName);
  std::optional<TChartNames> names = ReadNamesBlock(FindChartBlock(blocks, NamesBlockMark), fileName);
  const EWorked worked = ReadWorkingBlock(FindChartBlock(blocks, WorkingBlockMark), fileName, EPattern(style), int(width));

  FBeadPattern = EPattern(style);
  FWorked = worked;
  FBeadPatternHeight = std::uint16_t(height);
  FBeadPatternWidth = std::uint16_t(width);
  FBeadSlackTop = std::uint16_t(slackTop);
  FBeadSlackSide = std::uint16_t(slackSide);
  FBeadPatternTop = std::uint16_t(top);
  FBeadPatternLeft = std::uint16_t(left);
  FBaseBeadColor = baseColor;
  FBaseBeadMade = false;
  SetBackGround(background);
  SetBeadWidth(std::uint16_t(beadWidth));
  SetBeadHeight(std::uint16_t(beadHeight));
  FBeads = std::move(beads);
  if (palette) *FColorList = std::move(*palette);
  FFinishes = std::move(finishes);
  // Checked against the beads just taken, so it is read last.
  FWeavePlace = ReadWeaveBlock(FindChartBlock(blocks, WeaveBlockMark), fileName, *this);
  FNames = names ? std::move(*names) : TChartNames();
  // Herringbone goes in pairs of columns; a file with one over keeps it, its
  // last column a pair on its own.
  if (IsHerringbone(FBeadPattern) && width % 2 == 1)
    UI().ShowMessage(QStringLiteral("The herringbone chart in %1 has %2 columns, where herringbone is worked in "
                                    "pairs; its last column is shown as extra beads.")
                         .arg(QDir::toNativeSeparators(fileName)).arg(width));
  if (IsRaw(FBeadPattern)) SettleRawPlaces(FBeads, Geometry(), FBaseBeadColor, fileName);
  // Placed by the file's bead size and gaps until the relayout.
  RememberLayout();
  FHintStale = true;
  NotifyReplaced();
  return true;
}

void TBeadPattern::PutFileHeader(uchar* h) const {
  const std::size_t count = FBeads.size();
  PutWord(h, VersionMark);
  PutWord(h + 2, FBeadPattern);
  PutWord(h + 4, FBeadPatternHeight);
  PutWord(h + 6, FBeadPatternWidth);
  PutWord(h + 8, FBeadSlackTop);
  PutWord(h + 10, FBeadSlackSide);
  PutWord(h + 12, FBeadPatternTop);
  PutWord(h + 14, FBeadPatternLeft);
  PutWord(h + 16, unsigned(count & 0xFFFF));
  PutWord(h + 18, unsigned((count >> 16) & 0xFFFF));
  PutWord(h + 20, FBaseBeadColor & 0xFFFF);
  PutWord(h + 22, (FBaseBeadColor >> 16) & 0xFF);
  PutWord(h + 24, FBackGround & 0xFFFF);
  PutWord(h + 26, (FBackGround >> 16) & 0xFF);
  PutWord(h + 28, FBeadWidth);
  PutWord(h + 30, FBeadHeight);
}

void TBeadPattern::AppendFileBlocks(QByteArray& data) const {
  // The blocks after the records, in this order; each is left out when it
  // would hold nothing, so a chart that needs none is written as always.
  AppendPaletteBlock(data, *FColorList);
  AppendWeaveBlock(data, *this);
  AppendNamesBlock(data, FNames);
  AppendFinishBlock(data, FFinishes);
  AppendWorkingBlock(data, *this);
}

QByteArray TBeadPattern::PatternFileBytes() const {
  const std::size_t count = FBeads.size();
  QByteArray data;
  // Room for the palette block too, so appending it moves nothing.
  data.reserve(qsizetype(HeaderSize + count * BeadRecordSize) + PaletteBlockSize(*FColorList));
  data.resize(qsizetype(HeaderSize + count * BeadRecordSize));
  auto* h = reinterpret_cast<uchar*>(data.data());
  PutFileHeader(h);
  uchar* p = h + HeaderSize;
  // The places between right-angle weave's units are written as base beads
  // whatever they hold (a flat chart turned round keeps its last column's
  // colours until it is turned back).
  const TStitchGeometry stitch = Geometry();
  StoredBead between;
  between.Color = FBaseBeadColor;
  between.State = BeadBase;
  for (std::size_t i = 0; i < count; ++i, p += BeadRecordSize) {
    const StoredBead& b = stitch.IsBead(FBeads[i].Row, FBeads[i].Column) ? FBeads[i] : between;
    p[0] = uchar(b.Color & 0xFF);
    p[1] = i + 1 == count ? LastBeadRecordMark : BeadRecordMark;
    PutWord(p + 2, (b.Color >> 8) & 0xFFFF);
    PutWord(p + 4, b.State);
    PutWord(p + 6, FBeads[i].Row);
    PutWord(p + 8, FBeads[i].Column);
  }
  AppendFileBlocks(data);
  return data;
}

std::size_t TBeadPattern::FileFingerprint() const {
  // The beads as they lie in memory (every field the records take, and the
  // style, which they do not: a false change costs a look, never a miss; a
  // bead has no padding), then the header and the blocks as the file has them.
  const std::size_t beads =
      qHashBits(FBeads.data(), FBeads.size() * sizeof(StoredBead), std::size_t(0x9E3779B97F4A7C15ull));
  QByteArray rest(HeaderSize, '\0');
  PutFileHeader(reinterpret_cast<uchar*>(rest.data()));
  AppendFileBlocks(rest);
  return qHashBits(rest.constData(), std::size_t(rest.size()), beads);
}

bool TBeadPattern::WritePatternFile(const QString& fileName) {
  const TSaveResult saved = SaveBytes(fileName, PatternFileBytes());
  if (!saved) ShowSystemError(saved.Message);
  return saved.Ok;
}
