#pragma once
// A chart's palette in its pattern file: a block after the last bead record,
// which a reader that takes the header's count of records never reaches.
//
//   offset 0   4   the mark 'G' 'W' 'P' 'L'
//   offset 4   2   version, 1 (little-endian)
//   offset 6   4   entry count n (little-endian)
//   offset 10  28n the colour entries byte for byte, as in palette files
//
// A chart whose palette is the default one gets no block, so its file is
// exactly what it always was.
#include "model/Beads_Classes.h"
#include "model/Beads_Classes_Blocks.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <cstdint>
#include <optional>

constexpr TBlockMark PaletteBlockMark = BlockMark("GWPL");
constexpr std::uint16_t PaletteBlockVersion = 1;
constexpr int PaletteBlockHeaderSize = 10;
// More entries than any chart can have colours; a count above it is damage.
constexpr std::uint32_t PaletteBlockMaxEntries = 16'000'000;

// Whether list is the palette every chart starts with.
bool IsDefaultPalette(const TColorList& list);
// The block holding list, and its size in bytes.
QByteArray PaletteBlockBytes(const TColorList& list);
qsizetype PaletteBlockSize(const TColorList& list);
// Appends the block for list to bytes, unless list is the default palette.
void AppendPaletteBlock(QByteArray& bytes, const TColorList& list);

enum class TPaletteBlockRead { None, Read, Damaged };
// Parses the bytes after the last bead record. None when they do not start
// with the block's mark (there are none, or they are not ours); Damaged (out untouched, why says what is wrong) when they are no sound block.
TPaletteBlockRead ParsePaletteBlock(QByteArrayView tail, TColorList& out, QString& why);
// The palette a file's blocks hold (block: its palette block, or null):
// nothing when it holds none, and nothing after a message naming fileName
// when the block is damaged.
std::optional<TColorList> ReadPaletteBlock(const TChartBlock* block, const QString& fileName);
