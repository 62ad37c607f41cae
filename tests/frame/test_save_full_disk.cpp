// File > Save and Save As on a full file system: the user is told which file
// and why, the old file stays, and the chart stays marked as changed.
#include "frame/GuiTest.h"
#include "platform/FullDisk.h"

#include <QToolButton>
#include <cerrno>
#include <cstring>

namespace {

struct TSaveCase {
  const char* Name;
  const char* FileName;
};

void PrintTo(const TSaveCase& c, std::ostream* os) { *os << c.Name; }

class SaveOnFullDisk : public GuiTest, public ::testing::WithParamInterface<TSaveCase> {};

TEST_P(SaveOnFullDisk, TellsTheUserAndKeepsTheChartChanged) {
  TFullDisk disk;
  SKIP_WITHOUT_FULL_DISK(disk);
  const QString file = disk.Path(QString::fromLatin1(GetParam().FileName));
  const QByteArray old("the previous good file");
  ASSERT_TRUE(WriteAll(file, old));

  TMDIChild* child = NewChart(5, 5);
  // A bead painted with the mouse, as the user would.
  QTest::mouseClick(Glintweave->PaintBtn, Qt::LeftButton);
  QWidget* view = child->findChild<QWidget*>(QStringLiteral("ChartView"));
  ASSERT_NE(view, nullptr);
  const PlacedBead b = child->Pattern->Bead(6);
  const QPoint at((b.Left + b.Right) / 2, (b.Top + b.Bottom) / 2);
  QTest::mouseMove(view, at);
  QTest::mousePress(view, Qt::LeftButton, {}, at);
  QTest::mouseRelease(view, Qt::LeftButton, {}, at);
  ASSERT_TRUE(child->Modified);
  ASSERT_EQ(child->Pattern->Beads()[6].State, BeadPainted);
  ASSERT_TRUE(disk.Fill());

  Ui.Clear();
  Ui.SaveFiles = {file};
  Glintweave->FileSaveAsItem->trigger();
  Settle();

  const QString reason = QString::fromLocal8Bit(std::strerror(ENOSPC));
  bool told = false;
  for (const TRecordedMessage& m : Ui.Messages)
    if (m.Text.contains(file) && m.Text.contains(reason)) told = true;
  EXPECT_TRUE(told) << Ui.Texts().join(QStringLiteral(" | ")).toStdString();
  EXPECT_TRUE(child->Modified);
  EXPECT_EQ(ReadAll(file), old);
  EXPECT_EQ(disk.Names(), QStringList{QString::fromLatin1(GetParam().FileName)});
  // The undo history goes only with a chart that was written.
  EXPECT_TRUE(child->Undo());
  EXPECT_EQ(child->Pattern->Beads()[6].State, BeadBase);

  // With room again the same save goes through.
  disk.Unfill();
  Ui.Clear();
  EXPECT_TRUE(Glintweave->save());
  EXPECT_NE(ReadAll(file), old);
}

INSTANTIATE_TEST_SUITE_P(Formats, SaveOnFullDisk,
                         ::testing::Values(TSaveCase{"PatternFile", "chart.bfp"},
                                           TSaveCase{"Bitmap", "chart.bmp"}),
                         [](const auto& info) { return std::string(info.param.Name); });

}  // namespace
