/*
 * Stores and restores the place weaving stopped as a chart block of two little-endian 32-bit
 * numbers, row then run. AppendWeaveBlock clamps the pattern's place into the chart before writing
 * it. ReadWeaveBlock reverses the encoding and reports and drops any block whose damage, version,
 * size or numbers do not fit the chart just read.
 */
#include "model/Beads_Classes_WeaveBlock.h"

#include "model/Beads_Classes_WorkedRows.h"

#include <QtEndian>

QByteArray WeaveBlockPayload(TWeavePlace place) {
  QByteArray payload(WeaveBlockPayloadSize, '\0');
  qToLittleEndian<quint32>(quint32(place.Row), payload.data());
  qToLittleEndian<quint32>(quint32(place.Run), payload.data() + 4);
  return payload;
}

void AppendWeaveBlock(QByteArray& bytes, const TBeadPattern& pattern) {
  const std::optional<TWeavePlace>& place = pattern.WeavePlace();
  // No place, or a chart with no worked rows, writes nothing, since ClampWeavePlace would have no
  // run to point at.
  if (!place || WorkedRowCount(pattern) == 0) return;
  AppendChartBlock(bytes, WeaveBlockMark, WeaveBlockVersion,
                   WeaveBlockPayload(ClampWeavePlace(pattern, *place)));
}

std::optional<TWeavePlace> ReadWeaveBlock(const TChartBlock* block, const QString& fileName,
                                          const TBeadPattern& pattern) {
  if (!block) return std::nullopt;
  QString why = block->Damage;
  TWeavePlace place;
  if (why.isEmpty()) {
    const QByteArrayView payload = block->Payload();
    if (block->Version != WeaveBlockVersion) {
      why = QStringLiteral("its version %1 is not known").arg(block->Version);
    } else if (payload.size() != WeaveBlockPayloadSize) {
      why = QStringLiteral("it holds %1 bytes where a place takes %2")
                .arg(payload.size()).arg(WeaveBlockPayloadSize);
    } else {
      // Read as unsigned and kept only when within the chart, so no number in
      // the file can point anywhere else.
      const quint32 row = qFromLittleEndian<quint32>(payload.data());
      const quint32 run = qFromLittleEndian<quint32>(payload.data() + 4);
      // A number above INT32_MAX would turn negative as std::int32_t, so it is refused before the
      // cast; the message counts from 1 in 64 bits so that 0xFFFFFFFF + 1 does not wrap.
      if (row > quint32(INT32_MAX) || run > quint32(INT32_MAX)) {
        why = QStringLiteral("it names row %1, run %2").arg(qint64(row) + 1).arg(qint64(run) + 1);
      } else {
        place = TWeavePlace{std::int32_t(row), std::int32_t(run)};
        why = WeavePlaceFault(pattern, place);
      }
    }
  }
  if (why.isEmpty()) return place;
  ReportDamagedBlock(QStringLiteral("weave place"), fileName, why,
                     QStringLiteral("the chart opens without it"));
  return std::nullopt;
}
