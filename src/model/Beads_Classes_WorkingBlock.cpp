#include "model/Beads_Classes_WorkingBlock.h"

#include <QtEndian>

QByteArray WorkingBlockPayload(EWorked worked) {
  QByteArray payload(WorkingBlockPayloadSize, '\0');
  qToLittleEndian<quint16>(quint16(worked), payload.data());
  return payload;
}

void AppendWorkingBlock(QByteArray& bytes, const TBeadPattern& pattern) {
  if (!pattern.Geometry().Round()) return;
  AppendChartBlock(bytes, WorkingBlockMark, WorkingBlockVersion, WorkingBlockPayload(EWorked::Round));
}

EWorked ReadWorkingBlock(const TChartBlock* block, const QString& fileName, EPattern style) {
  if (!block) return EWorked::Flat;
  QString why = block->Damage;
  EWorked worked = EWorked::Flat;
  if (why.isEmpty()) {
    const QByteArrayView payload = block->Payload();
    if (block->Version != WorkingBlockVersion) {
      why = QStringLiteral("its version %1 is not known").arg(block->Version);
    } else if (payload.size() != WorkingBlockPayloadSize) {
      why = QStringLiteral("it holds %1 bytes where the way of working takes %2")
                .arg(payload.size()).arg(WorkingBlockPayloadSize);
    } else {
      const quint16 way = qFromLittleEndian<quint16>(payload.data());
      const quint16 reserved = qFromLittleEndian<quint16>(payload.data() + 2);
      if (way != quint16(EWorked::Round))
        why = QStringLiteral("it names way of working %1, which is not known").arg(way);
      else if (reserved != 0)
        why = QStringLiteral("it names %1 beads around for a chart that is not a rope").arg(reserved);
      else if (!CanWorkInRound(style))
        why = QStringLiteral("this stitch cannot be worked in the round");
      else
        worked = EWorked::Round;
    }
  }
  if (why.isEmpty()) return worked;
  ReportDamagedBlock(QStringLiteral("way of working"), fileName, why,
                     QStringLiteral("the chart opens flat"));
  return EWorked::Flat;
}
