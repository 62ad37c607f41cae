/*
 * Encodes how a chart is worked as a block of two little-endian 16-bit numbers, the way and a
 * rope's beads around, and reads it back against the chart's style and width. Only ropes and round
 * charts are written. Reading falls back to flat, after ReportDamagedBlock, whenever the block is
 * damaged or names a way the style cannot take.
 */
#include "model/Beads_Classes_WorkingBlock.h"

#include <QtEndian>

QByteArray WorkingBlockPayload(EWorked worked, int ropeAround) {
  QByteArray payload(WorkingBlockPayloadSize, '\0');
  qToLittleEndian<quint16>(quint16(worked), payload.data());
  qToLittleEndian<quint16>(quint16(ropeAround), payload.data() + 2);
  return payload;
}

void AppendWorkingBlock(QByteArray& bytes, const TBeadPattern& pattern) {
  const TStitchGeometry stitch = pattern.Geometry();
  // A rope is always worked round; its block says how many beads around.
  if (IsRope(stitch.Style()))
    AppendChartBlock(bytes, WorkingBlockMark, WorkingBlockVersion,
                     WorkingBlockPayload(EWorked::Round, stitch.Width()));
  else if (stitch.Round())
    AppendChartBlock(bytes, WorkingBlockMark, WorkingBlockVersion,
                     WorkingBlockPayload(stitch.Twisted() ? EWorked::Twisted : EWorked::Round));
}

EWorked ReadWorkingBlock(const TChartBlock* block, const QString& fileName, EPattern style,
                         int width) {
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
      // Checks run in order: a known way, twisted only for herringbone, then for a rope a matching
      // width, otherwise a zero second field and a stitch that can be worked round.
      if (way != quint16(EWorked::Round) && way != quint16(EWorked::Twisted))
        why = QStringLiteral("it names way of working %1, which is not known").arg(way);
      else if (way == quint16(EWorked::Twisted) && !IsHerringbone(style))
        why = QStringLiteral("only a herringbone tube is worked twisted");
      else if (IsRope(style)) {
        // The rope's beads around are its chart's width; the block only confirms it.
        if (reserved != width)
          why = QStringLiteral("it names %1 beads around for a rope %2 around").arg(reserved).arg(width);
        else
          return EWorked::Flat;
      } else if (reserved != 0)
        why = QStringLiteral("it names %1 beads around for a chart that is not a rope").arg(reserved);
      else if (!CanWorkInRound(style))
        why = QStringLiteral("this stitch cannot be worked in the round");
      else
        worked = EWorked(way);
    }
  }
  if (why.isEmpty()) return worked;
  // The fallback message differs for a rope, whose beads around come from its width whatever the
  // block said.
  ReportDamagedBlock(QStringLiteral("way of working"), fileName, why,
                     IsRope(style) ? QStringLiteral("the rope keeps the beads around of its width")
                                   : QStringLiteral("the chart opens flat"));
  return EWorked::Flat;
}
