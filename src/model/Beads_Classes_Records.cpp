// Bead records into beads, the inner loop of reading a chart: it runs once
// per bead of the largest charts, so it checks without branches and, where
// the processor has them, works on two records at once in vector registers.
#include "model/Beads_Classes_Records.h"

#include <QtEndian>
#include <array>
#include <bit>
#include <cstddef>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {
// Byte values that are not a record mark, and that are not a bead state.
constexpr std::array<quint8, 256> NotMark = [] {
  std::array<quint8, 256> flaws{};
  for (int v = 0; v < 256; ++v) flaws[std::size_t(v)] = v != BeadRecordMark && v != LastBeadRecordMark;
  return flaws;
}();
constexpr std::array<quint8, 256> NotState = [] {
  std::array<quint8, 256> flaws{};
  for (int v = 0; v < 256; ++v) flaws[std::size_t(v)] = !IsValidState(v);
  return flaws;
}();

// One record at a time; gives nonzero for a record that is not sound.
unsigned MakeBeads(const uchar* p, StoredBead* out, int from, int to, unsigned row, EPattern style) {
  unsigned bad = 0;
  p += std::ptrdiff_t(from) * BeadRecordSize;
  out += from;
  for (int column = from; column < to; ++column, p += BeadRecordSize, ++out) {
    // Bytes 0-7 of a record: colour low byte, mark, colour high word, state, 0, row.
    const quint64 head = qFromLittleEndian<quint64>(p);
    bad |= NotMark[(head >> 8) & 0xFF] | NotState[(head >> 32) & 0xFF] | (unsigned(head >> 48) ^ row) |
           (unsigned(qFromLittleEndian<quint16>(p + 8)) ^ unsigned(column));
    out->Color = TColor(head & 0xFF) | (TColor(head >> 8) & 0xFFFF00u);
    out->State = BeadState((head >> 32) & 0xFF);
    out->Style = style;
    out->Row = std::uint16_t(row);
  }
  return bad;
}

#if defined(__SSE2__)
static_assert(std::endian::native == std::endian::little);
static_assert(offsetof(StoredBead, Color) == 0 && sizeof(TColor) == 4 && offsetof(StoredBead, State) == 4 &&
              sizeof(BeadState) == 1 && offsetof(StoredBead, Style) == 5 && sizeof(EPattern) == 1 &&
              offsetof(StoredBead, Row) == 6 && sizeof(StoredBead::Row) == 2);

// Two records at a time, their first eight bytes side by side in one register.
// Those eight bytes become the bead's first eight (colour, state, style, row)
// by masks and one shift, as state and row already sit where the bead keeps
// them. Mark, state and row are checked byte by byte against three patterns:
// a sound record matches one of them in each of those bytes.
unsigned MakeBeadPairs(const uchar* p, StoredBead* out, int pairs, unsigned row, EPattern style) {
  auto halves = [](quint64 v) { return _mm_set_epi64x(qint64(v), qint64(v)); };
  auto pattern = [&](quint8 mark, BeadState state) {
    return halves(quint64(mark) << 8 | quint64(state) << 32 | quint64(row & 0xFFFF) << 48);
  };
  const __m128i first = pattern(BeadRecordMark, BeadPainted), second = pattern(LastBeadRecordMark, BeadBase),
                third = pattern(BeadRecordMark, BeadRemoved);
  const __m128i checked = halves(0xFFFF00FF0000FF00ull);
  const __m128i kept = halves(0xFFFF00FF000000FFull), colourHigh = halves(0xFFFF00u);
  const __m128i styleBits = halves(quint64(style) << 40);
  __m128i flaws = _mm_setzero_si128();
  unsigned bad = 0;
  for (int k = 0, column = 0; k < pairs; ++k, column += 2, p += 2 * BeadRecordSize, out += 2) {
    const __m128i heads = _mm_unpacklo_epi64(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(p)),
                                             _mm_loadl_epi64(reinterpret_cast<const __m128i*>(p + BeadRecordSize)));
    const __m128i sound = _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(heads, first), _mm_cmpeq_epi8(heads, second)),
                                       _mm_cmpeq_epi8(heads, third));
    flaws = _mm_or_si128(flaws, _mm_andnot_si128(sound, checked));
    bad |= (unsigned(qFromLittleEndian<quint16>(p + 8)) ^ unsigned(column)) |
           (unsigned(qFromLittleEndian<quint16>(p + 18)) ^ unsigned(column + 1));
    const __m128i beads = _mm_or_si128(
        _mm_or_si128(_mm_and_si128(heads, kept), _mm_and_si128(_mm_srli_epi64(heads, 8), colourHigh)), styleBits);
    _mm_storel_epi64(reinterpret_cast<__m128i*>(out), beads);
    _mm_storel_epi64(reinterpret_cast<__m128i*>(out + 1), _mm_unpackhi_epi64(beads, beads));
  }
  return bad | unsigned(_mm_movemask_epi8(flaws));
}
#endif
}  // namespace

unsigned MakeBeadRow(const uchar* records, StoredBead* out, int width, unsigned row, EPattern style) {
  int done = 0;
  unsigned bad = 0;
#if defined(__SSE2__)
  // A row past what sixteen bits hold has no sound record; the pairs compare
  // only the low sixteen bits.
  bad |= row >> 16;
  bad |= MakeBeadPairs(records, out, width / 2, row, style);
  done = width / 2 * 2;
#endif
  return bad | MakeBeads(records, out, done, width, row, style);
}
