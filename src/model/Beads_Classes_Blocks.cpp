#include "model/Beads_Classes_Blocks.h"

#include "platform/BoundedRead.h"
#include "platform/UserInterface.h"

#include <QBuffer>
#include <QDir>
#include <QtEndian>
#include <algorithm>
#include <cstring>

namespace {

constexpr TBlockMark PaletteMark = BlockMark("GWPL");
constexpr quint64 PaletteEntrySize = 28;
constexpr quint64 PaletteMaxEntries = 16'000'000;

bool IsOurs(const QByteArray& head) { return head.size() >= 2 && head[0] == 'G' && head[1] == 'W'; }

}  // namespace

QByteArrayView TChartBlock::Payload() const {
  return QByteArrayView(Bytes).sliced(std::min<qsizetype>(Bytes.size(), ChartBlockHeaderSize));
}

void AppendChartBlock(QByteArray& bytes, TBlockMark mark, std::uint16_t version,
                      QByteArrayView payload) {
  char head[ChartBlockHeaderSize];
  std::memcpy(head, mark.data(), 4);
  qToLittleEndian<quint16>(version, head + 4);
  qToLittleEndian<quint32>(quint32(payload.size()), head + 6);
  bytes.append(head, ChartBlockHeaderSize);
  bytes.append(payload);
}

TChartBlocks ReadChartBlocks(QIODevice& device) {
  TChartBlocks blocks;
  for (int n = 0; n < ChartBlockMaxCount; ++n) {
    QByteArray head = ReadAtMost(device, ChartBlockHeaderSize);
    if (head.isEmpty()) break;
    if (!IsOurs(head) || head.size() < 4) {
      // Someone else's bytes straight after the records were always passed
      // over; after a block of ours they mean that block ran on.
      if (!blocks.empty()) blocks.back().Damage = QStringLiteral("it is longer than it says");
      break;
    }
    TChartBlock block;
    std::memcpy(block.Mark.data(), head.constData(), 4);
    block.Bytes = head;
    if (head.size() < ChartBlockHeaderSize) {
      block.Damage = QStringLiteral("it is cut short");
      blocks.push_back(std::move(block));
      break;
    }
    block.Version = qFromLittleEndian<quint16>(head.constData() + 4);
    const quint32 count = qFromLittleEndian<quint32>(head.constData() + 6);
    const bool palette = block.Mark == PaletteMark;
    if (palette ? count > PaletteMaxEntries : count > ChartBlockMaxLength) {
      block.Damage = palette ? QStringLiteral("it announces %1 colours").arg(count)
                             : QStringLiteral("it announces %1 bytes").arg(count);
      blocks.push_back(std::move(block));
      break;
    }
    const qint64 length = palette ? qint64(count * PaletteEntrySize) : qint64(count);
    block.Bytes += ReadAtMost(device, length);
    if (block.Bytes.size() - ChartBlockHeaderSize < length) {
      block.Damage = QStringLiteral("it is cut short");
      blocks.push_back(std::move(block));
      break;
    }
    blocks.push_back(std::move(block));
  }
  return blocks;
}

TChartBlocks SplitChartBlocks(QByteArrayView tail) {
  QByteArray bytes = tail.toByteArray();
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::ReadOnly);
  return ReadChartBlocks(buffer);
}

const TChartBlock* FindChartBlock(const TChartBlocks& blocks, TBlockMark mark) {
  for (const TChartBlock& b : blocks)
    if (b.Mark == mark) return &b;
  return nullptr;
}

void ReportDamagedBlock(const QString& what, const QString& fileName, const QString& why,
                        const QString& outcome) {
  UI().ShowMessage(QStringLiteral("The %1 kept in %2 is damaged (%3); %4.")
                       .arg(what, QDir::toNativeSeparators(fileName), why, outcome));
}
