#pragma once
// Helpers for the tests of the blocks kept after a pattern file's bead
// records: a plain chart, and a file's bytes read and written whole.
#include "model/Beads_Classes.h"

#include <QByteArray>
#include <QFile>
#include <QString>
#include <gtest/gtest.h>
#include <memory>

// A new square chart of base beads.
inline std::unique_ptr<TBeadPattern> MakeChart(int width, int height) {
  auto p = std::make_unique<TBeadPattern>();
  p->SetBeadPatternWidth(std::uint16_t(width));
  p->SetBeadPatternHeight(std::uint16_t(height));
  EXPECT_TRUE(p->NewPattern(BPsquare));
  return p;
}

inline QByteArray ReadAll(const QString& name) {
  QFile f(name);
  EXPECT_TRUE(f.open(QIODevice::ReadOnly));
  return f.readAll();
}

inline void WriteAll(const QString& name, const QByteArray& bytes) {
  QFile f(name);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
  ASSERT_EQ(f.write(bytes), bytes.size());
}
