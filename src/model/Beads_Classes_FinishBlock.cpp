/*
 * Writes and reads the bead-finishes block. AppendFinishBlock packs each listed colour as a 4-byte
 * little-endian value and a finish byte, then passes the payload to AppendChartBlock.
 * ParseFinishBlock checks, in order, the damage text, the version, the payload length and then
 * each entry, and refuses the whole block at the first fault. ReadFinishBlock turns a missing or
 * refused block into an empty set of finishes, naming the file when it refuses.
 */
#include "model/Beads_Classes_FinishBlock.h"

#include <QtEndian>

void AppendFinishBlock(QByteArray& bytes, const TBeadFinishes& finishes) {
  if (finishes.IsEmpty()) return;
  // One entry per listed colour; the colour is masked to 24 bits, so a colour with bits above them
  // is written as its low three bytes.
  QByteArray payload(qsizetype(finishes.Entries().size()) * FinishEntrySize, '\0');
  char* out = payload.data();
  for (const auto& [color, finish] : finishes.Entries()) {
    qToLittleEndian<quint32>(color & 0xFFFFFFu, out);
    out[4] = char(finish);
    out += FinishEntrySize;
  }
  AppendChartBlock(bytes, FinishBlockMark, FinishBlockVersion, payload);
}

std::optional<TBeadFinishes> ParseFinishBlock(const TChartBlock& block, QString& why) {
  if (!block.Damage.isEmpty()) {
    why = block.Damage;
    return std::nullopt;
  }
  if (block.Version != FinishBlockVersion) {
    why = QStringLiteral("its version %1 is not known").arg(block.Version);
    return std::nullopt;
  }
  const QByteArrayView payload = block.Payload();
  // A partial entry refuses the block, for example 12 bytes leave 2 over after two 5-byte entries.
  if (payload.size() % FinishEntrySize != 0) {
    why = QStringLiteral("its %1 bytes are no whole number of entries").arg(payload.size());
    return std::nullopt;
  }
  TBeadFinishes read;
  for (qsizetype at = 0; at < payload.size(); at += FinishEntrySize) {
    const quint32 color = qFromLittleEndian<quint32>(payload.data() + at);
    // Read through uint8_t so a byte of 0xFF gives 255, not a negative number.
    const int finish = std::uint8_t(payload[at + 4]);
    if (color > 0xFFFFFFu) {
      why = QStringLiteral("it holds a colour value %1 beyond any colour").arg(color);
      return std::nullopt;
    }
    // Opaque is never written and a colour is listed once: anything else is
    // damage, never a choice between two readings.
    if (!IsValidFinish(finish) || finish == int(EBeadFinish::Opaque)) {
      why = QStringLiteral("it holds a finish %1 that is not known").arg(finish);
      return std::nullopt;
    }
    // Finish answers Opaque for a colour not yet set, and opaque entries are refused above, so any
    // other answer means this colour came earlier in the payload.
    if (read.Finish(color) != EBeadFinish::Opaque) {
      why = QStringLiteral("it lists the colour %1 twice").arg(color, 6, 16, QLatin1Char('0'));
      return std::nullopt;
    }
    read.SetFinish(color, EBeadFinish(finish));
  }
  return read;
}

TBeadFinishes ReadFinishBlock(const TChartBlock* block, const QString& fileName) {
  if (!block) return {};
  QString why;
  // A refused block is reported and the chart opens with every bead opaque rather than failing.
  if (std::optional<TBeadFinishes> read = ParseFinishBlock(*block, why)) return std::move(*read);
  ReportDamagedBlock(QStringLiteral("bead finishes"), fileName, why,
                     QStringLiteral("the beads open opaque"));
  return {};
}
