/*
 * Writes a chart's bead type, beads per gram and whole colour names as the payload of a versioned
 * block, and reads such a payload back. The writer lays down a ten-byte head and then one entry
 * per colour. The reader checks the version, the head, the bead type, the beads per gram, the
 * announced count, every entry and the final length in turn. Any failure yields no names and a
 * reason, which ReadNamesBlock reports.
 */
#include "model/Beads_Classes_NamesBlock.h"

#include <QtEndian>
#include <algorithm>
#include <cmath>

namespace {

// The head holds the bead type, a zero byte, the beads per gram and the colour count, in 1 + 1 + 4
// + 4 bytes.
constexpr int FixedSize = 10;
// A colour with three empty texts: the least an entry can take.
constexpr qsizetype LeastEntrySize = 4 + 3 * 2;

void PutText(QByteArray& out, const QString& text) {
  // Names are cut before encoding: 1000 UTF-16 units give at most 3000 bytes of UTF-8, so the
  // length always fits its two bytes.
  const QByteArray utf8 = text.left(MaxKeptNameLength).toUtf8();
  char length[2];
  qToLittleEndian<quint16>(quint16(utf8.size()), length);
  out.append(length, 2);
  out.append(utf8);
}

// Reads one text at pos; false when its length runs past the payload.
bool TakeText(QByteArrayView payload, qsizetype& pos, QString& out) {
  // Room is measured as size minus pos, so a large length cannot overflow pos before the check.
  if (payload.size() - pos < 2) return false;
  const quint16 length = qFromLittleEndian<quint16>(payload.data() + pos);
  pos += 2;
  if (payload.size() - pos < length) return false;
  out = QString::fromUtf8(payload.data() + pos, length);
  pos += length;
  return true;
}

}  // namespace

QByteArray NamesBlockPayload(const TChartNames& names) {
  QByteArray out(FixedSize, '\0');
  out[0] = char(names.BeadType);
  const double perGram = names.BeadType == EBeadType::Other ? names.OtherBeadsPerGram : 0;
  // Beads per gram are kept in thousandths, rounded and clamped: 12.3456 beads per gram is written
  // as 12346, and every other bead type writes 0.
  qToLittleEndian<quint32>(quint32(std::lround(std::clamp(perGram, 0.0, MaxBeadsPerGram) * 1000)),
                           out.data() + 2);
  qToLittleEndian<quint32>(quint32(names.Colors.size()), out.data() + 6);
  for (const auto& [color, name] : names.Colors) {
    char value[4];
    // Only the low 24 bits are written, and the reader refuses any value above them.
    qToLittleEndian<quint32>(color & 0xFFFFFFu, value);
    out.append(value, 4);
    PutText(out, name.Name);
    PutText(out, name.Code);
    PutText(out, name.Catalogue);
  }
  return out;
}

void AppendNamesBlock(QByteArray& bytes, const TChartNames& names) {
  if (names.IsDefault()) return;
  AppendChartBlock(bytes, NamesBlockMark, NamesBlockVersion, NamesBlockPayload(names));
}

std::optional<TChartNames> ParseNamesBlock(std::uint16_t version, QByteArrayView payload, QString& why) {
  if (version != NamesBlockVersion) {
    why = QStringLiteral("its version %1 is not known").arg(version);
    return std::nullopt;
  }
  if (payload.size() < FixedSize) {
    why = QStringLiteral("it is cut short");
    return std::nullopt;
  }
  TChartNames names;
  const int type = std::uint8_t(payload[0]);
  if (type > int(EBeadType::Other)) {
    why = QStringLiteral("its bead type %1 is not known").arg(type);
    return std::nullopt;
  }
  names.BeadType = EBeadType(type);
  if (names.BeadType == EBeadType::Other) {
    // A stored 12346 reads back as 12.346.
    names.OtherBeadsPerGram = qFromLittleEndian<quint32>(payload.data() + 2) / 1000.0;
    if (names.OtherBeadsPerGram < MinBeadsPerGram || names.OtherBeadsPerGram > MaxBeadsPerGram) {
      why = QStringLiteral("its beads per gram are out of range");
      return std::nullopt;
    }
  }
  const quint32 count = qFromLittleEndian<quint32>(payload.data() + 6);
  // The count is judged against the bytes really there before anything is taken.
  if (count > quint64(payload.size() - FixedSize) / LeastEntrySize) {
    why = QStringLiteral("it announces %1 colours in %2 bytes").arg(count).arg(payload.size());
    return std::nullopt;
  }
  qsizetype pos = FixedSize;
  for (quint32 i = 0; i < count; ++i) {
    if (payload.size() - pos < 4) {
      why = QStringLiteral("it is cut short");
      return std::nullopt;
    }
    const quint32 color = qFromLittleEndian<quint32>(payload.data() + pos);
    pos += 4;
    TColorName name;
    if (!TakeText(payload, pos, name.Name) || !TakeText(payload, pos, name.Code) ||
        !TakeText(payload, pos, name.Catalogue)) {
      why = QStringLiteral("a name runs past its end");
      return std::nullopt;
    }
    if (color > 0xFFFFFFu || !names.Colors.emplace(TColor(color), std::move(name)).second) {
      why = QStringLiteral("it names colour %1 wrongly or twice").arg(color, 6, 16, QLatin1Char('0'));
      return std::nullopt;
    }
  }
  // Bytes left after the last entry make the block damaged.
  if (pos != payload.size()) {
    why = QStringLiteral("it is longer than it says");
    return std::nullopt;
  }
  return names;
}

std::optional<TChartNames> ReadNamesBlock(const TChartBlock* block, const QString& fileName) {
  if (!block) return std::nullopt;
  // Damage found before parsing skips the parse and goes straight to the report.
  QString why = block->Damage;
  if (why.isEmpty()) {
    if (auto names = ParseNamesBlock(block->Version, block->Payload(), why)) return names;
  }
  ReportDamagedBlock(QStringLiteral("names block"), fileName, why,
                     QStringLiteral("the chart opens with its palette's short names"));
  return std::nullopt;
}
