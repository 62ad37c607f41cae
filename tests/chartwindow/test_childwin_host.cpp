// A chart window reaches its frame only through the host it is given: built
// here inside a bare workspace with a recording host and no main frame at all.
#include "chartwindow/ChildWin.h"
#include "platform/Progress.h"
#include "platform/ScriptedUserInterface.h"

#include <QAction>
#include <QApplication>
#include <QMdiArea>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

// Keeps every percent it is given, in order, and answers each cancel query with GiveUp, so a test
// can make any cancellable phase stop.
class TRecordingSink : public TProgressSink {
public:
  std::vector<int> Values;
  bool GiveUp = false;
  void Progress(int percent) override { Values.push_back(percent); }
  bool CancelRequested() const override { return GiveUp; }
};

// Each override either hands back a value the test set beforehand (Next, Tools, Clipboard,
// SaveAnswer, WantsProgress) or records the call in Calls or a field, so a test can check what the
// chart asked of its host and in what order.
class TRecordingHost : public TChartHost {
public:
  TChartRecipe Next;
  TToolSettings Tools;
  TBeadList Clipboard;
  bool WantsProgress = false;
  TRecordingSink Sink;
  bool SaveAnswer = true;

  // One text line per recorded call; tests clear it before each build and read the order with
  // indexOf, value and last.
  QStringList Calls;
  EPattern LayoutStyle = BPloom;
  // -1 stays until ShowLayout runs, so a test can tell that activation reached the host.
  int LayoutRowGap = -1, LayoutColumnGap = -1;
  bool LayoutRound = false;
  TColor Paint = 0, Fill = 0;
  // -1 means SelectTool was not called; the popup test resets it before each case.
  int SelectedTool = -1;
  std::vector<TMDIChild*> Saved;

  TChartRecipe Recipe() const override { return Next; }
  TToolSettings ToolSettings() const override { return Tools; }
  TBeadList& BeadClipboard() override { return Clipboard; }
  void ClipboardFilled() override { Calls << QStringLiteral("ClipboardFilled"); }
  void ShowRowColumn(const QString& row, const QString& column) override {
    Calls << QStringLiteral("Row %1 Column %2").arg(row, column);
  }
  void ShowColors(TColor paint, TColor fill) override {
    Paint = paint;
    Fill = fill;
    Calls << QStringLiteral("ShowColors");
  }
  void TakePaintColor(TColor color) override { Paint = color; }
  void SelectTool(int code) override { SelectedTool = code; }
  void ShowLayout(EPattern style, int rowGap, int columnGap, bool round) override {
    LayoutStyle = style;
    LayoutRound = round;
    LayoutRowGap = rowGap;
    LayoutColumnGap = columnGap;
  }
  bool Save(TMDIChild& child) override {
    Saved.push_back(&child);
    return SaveAnswer;
  }
  void CloseChart() override { Calls << QStringLiteral("CloseChart"); }
  // The call is always recorded, but the sink is returned only when WantsProgress is set; with
  // nullptr the chart records no Phase lines.
  TProgressSink* ProgressStart() override {
    Calls << QStringLiteral("ProgressStart");
    return WantsProgress ? &Sink : nullptr;
  }
  void ProgressPhase(const QString& caption) override { Calls << QStringLiteral("Phase ") + caption; }
  void ProgressCancellable(bool on) override {
    Calls << (on ? QStringLiteral("Cancellable") : QStringLiteral("NotCancellable"));
  }
  void ProgressHold(const QString& caption) override { Calls << QStringLiteral("Hold ") + caption; }
  void ProgressEnd() override { Calls << QStringLiteral("ProgressEnd"); }
};

class ChartHost : public ::testing::Test {
protected:
  void SetUp() override {
    // Static because QApplication keeps using argc and argv for its whole life; it is built once
    // and shared by every test in the process.
    static int argc = 1;
    static char name[] = "glintweave-test";
    static char* argv[] = {name, nullptr};
    if (!QApplication::instance()) {
      new QApplication(argc, argv);
      // Closing the last chart window must not end the application between tests.
      QApplication::setQuitOnLastWindowClosed(false);
    }
    Scope = std::make_unique<TScopedUI>(Ui);
    Area = std::make_unique<QMdiArea>();
    Area->resize(800, 600);
    Area->show();
  }
  void TearDown() override {
    // Charts are marked unchanged first, so none is treated as holding unsaved work while the
    // workspace is torn down.
    for (QMdiSubWindow* w : Area->subWindowList())
      if (auto* c = qobject_cast<TMDIChild*>(w)) c->Modified = false;
    Area.reset();
    // Objects queued with deleteLater are destroyed here, before the scripted interface scope
    // ends.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    Scope.reset();
  }
  // The window joins the workspace only once built, as the frame does it.
  TMDIChild* Build() {
    // A window that reports Failed, for an empty conversion or a cancelled read, is deleted and
    // never joins the workspace.
    auto* child = new TMDIChild(Host);
    if (child->Failed()) {
      delete child;
      return nullptr;
    }
    Area->addSubWindow(child);
    child->show();
    // Lets showing and layout finish before a test looks at the chart.
    QCoreApplication::processEvents();
    return child;
  }

  TScriptedUserInterface Ui;
  std::unique_ptr<TScopedUI> Scope;
  std::unique_ptr<QMdiArea> Area;
  TRecordingHost Host;
};

TEST_F(ChartHost, EachRecipeBuildsItsChartWithoutAFrame) {
  struct TCase {
    EPattern Style;
    int Width, Height;
  };
  // Width and height differ in every case, so a swap of the two would be caught.
  const TCase cases[] = {{BPsquare, 6, 4}, {BPbrick, 3, 7}, {BPpeyote, 9, 2}, {BP2DropPeyote, 8, 5}};
  for (const TCase& c : cases) {
    // The recipe is reset so no field carries over from the previous case.
    Host.Next = TChartRecipe{};
    Host.Next.Mode = 0;
    Host.Next.Style = c.Style;
    Host.Next.Width = c.Width;
    Host.Next.Height = c.Height;
    TMDIChild* child = Build();
    ASSERT_NE(child, nullptr);
    EXPECT_EQ(child->Pattern->BeadPattern(), c.Style);
    EXPECT_EQ(child->Pattern->BeadPatternWidth(), c.Width);
    EXPECT_EQ(child->Pattern->BeadPatternHeight(), c.Height);
    EXPECT_EQ(child->Bitmap.Width(), child->Pattern->PictureSize().width());
  }
}

TEST_F(ChartHost, AConversionRecipeHandsItsRecordsToTheChart) {
  // Twelve records, rows 0 to 2 by columns 0 to 3, each with its own colour: record k (from 1)
  // gets 0x010203 * k, so row 1 column 2 is k = 7, giving 0x070E15.
  auto beads = std::make_shared<ConvertedBeads>();
  for (int row = 0; row < 3; ++row)
    for (int column = 0; column < 4; ++column)
      beads->push_back({TColor(0x010203 * (row * 4 + column + 1)), BeadPainted, BPpeyote,
                        std::uint16_t(row), std::uint16_t(column)});
  Host.Next.Mode = 1;
  Host.Next.Beads = beads;
  TMDIChild* child = Build();
  ASSERT_NE(child, nullptr);
  EXPECT_EQ(child->Pattern->BeadPattern(), BPpeyote);
  EXPECT_EQ(child->Pattern->BeadPatternWidth(), 4);
  EXPECT_EQ(child->Pattern->BeadPatternHeight(), 3);
  for (size_t i = 0; i < beads->size(); ++i)
    EXPECT_EQ(child->Pattern->Beads()[i].Color, (*beads)[i].Color) << i;
  // A chart built from a conversion starts out as unsaved work.
  EXPECT_TRUE(child->Modified);
}

// A conversion recipe with no bead list and one with an empty list must both fail.
TEST_F(ChartHost, AnEmptyOrMissingConversionBuildsNothing) {
  Host.Next.Mode = 1;
  EXPECT_EQ(Build(), nullptr);
  Host.Next.Beads = std::make_shared<ConvertedBeads>();
  EXPECT_EQ(Build(), nullptr);
}

TEST_F(ChartHost, ProgressGoesToTheHostOnlyWhenItWantsIt) {
  Host.Next.Width = 30;
  Host.Next.Height = 30;
  // ProgressStart is asked either way; the phases appear only when a sink is returned, and
  // ProgressEnd comes last in both cases.
  for (bool wants : {false, true}) {
    Host.Calls.clear();
    Host.WantsProgress = wants;
    ASSERT_NE(Build(), nullptr);
    EXPECT_TRUE(Host.Calls.contains(QStringLiteral("ProgressStart")));
    EXPECT_EQ(Host.Calls.contains(QStringLiteral("Phase Creating Beads.")), wants);
    EXPECT_EQ(Host.Calls.contains(QStringLiteral("Phase Drawing Bitmap")), wants);
    EXPECT_EQ(Host.Calls.last(), QStringLiteral("ProgressEnd"));
  }
}

TEST_F(ChartHost, OnlyTheReadOfAFileMayBeCancelledAndACancelBuildsNothingQuietly) {
  // A 200 x 200 chart: four 64 KiB pieces of records.
  QTemporaryDir dir;
  const QString file = dir.filePath(QStringLiteral("c.bfp"));
  {
    // The file is written straight from the model, so reading it is the only work the window does.
    TBeadPattern p;
    p.SetBeadPatternWidth(200);
    p.SetBeadPatternHeight(200);
    ASSERT_TRUE(p.NewPattern(BPsquare));
    ASSERT_TRUE(p.WritePatternFile(file));
  }
  Host.WantsProgress = true;
  Host.Next.Mode = 2;
  Host.Next.FileName = file;
  // With GiveUp the sink answers every cancel query with true, and the build must return nullptr.
  for (bool giveUp : {false, true}) {
    Host.Calls.clear();
    Host.Sink.GiveUp = giveUp;
    TMDIChild* child = Build();
    EXPECT_EQ(child == nullptr, giveUp);
    const qsizetype read = Host.Calls.indexOf(QStringLiteral("Phase Reading from file."));
    ASSERT_GE(read, 0);
    // Cancelling is switched on right after the read phase and off right after it, and only once,
    // so no other phase can be cancelled.
    EXPECT_EQ(Host.Calls.value(read + 1), QStringLiteral("Cancellable"));
    EXPECT_EQ(Host.Calls.value(read + 2), QStringLiteral("NotCancellable"));
    EXPECT_EQ(Host.Calls.count(QStringLiteral("Cancellable")), 1);
    EXPECT_EQ(Host.Calls.last(), QStringLiteral("ProgressEnd"));
  }
  // Even the cancelled read shows no message.
  EXPECT_TRUE(Ui.Messages.empty());
}

TEST_F(ChartHost, ActivationShowsTheChartsLayoutAndColours) {
  Host.Next.Style = BPbrick;
  Host.Next.Width = 5;
  Host.Next.Height = 5;
  TMDIChild* child = Build();
  ASSERT_NE(child, nullptr);
  child->SetGaps(3, 7);
  child->PaintIndex = 2;
  child->FillIndex = 4;
  // Activation must push the chart's gaps, style and the colours at PaintIndex and FillIndex to
  // the host.
  child->NCActivate(true);
  EXPECT_EQ(Host.LayoutStyle, BPbrick);
  EXPECT_EQ(Host.LayoutRowGap, 3);
  EXPECT_EQ(Host.LayoutColumnGap, 7);
  EXPECT_EQ(Host.Paint, child->ColorList()[2].ComponentColor());
  EXPECT_EQ(Host.Fill, child->ColorList()[4].ComponentColor());
  EXPECT_TRUE(child->WindowActive);
}

TEST_F(ChartHost, PopupSaveAndCloseAskTheHost) {
  Host.Next.Width = 4;
  Host.Next.Height = 4;
  TMDIChild* child = Build();
  ASSERT_NE(child, nullptr);
  // The popup's save passes the window itself to the host.
  child->Save1->trigger();
  ASSERT_EQ(Host.Saved.size(), 1u);
  EXPECT_EQ(Host.Saved[0], child);
  child->Close1->trigger();
  EXPECT_TRUE(Host.Calls.contains(QStringLiteral("CloseChart")));
}

TEST_F(ChartHost, ClosingAChangedChartSavesThroughTheHostAndStaysWhenThatFails) {
  Host.Next.Width = 4;
  Host.Next.Height = 4;
  TMDIChild* child = Build();
  ASSERT_NE(child, nullptr);
  child->Modified = true;
  Host.SaveAnswer = false;
  Ui.Answers = {TAnswer::Yes};
  // Yes to the save prompt while the host's save fails keeps the window open; the second attempt
  // succeeds, and Saved shows that both went through the host.
  EXPECT_FALSE(child->ConfirmClose());
  Host.SaveAnswer = true;
  Ui.Answers = {TAnswer::Yes};
  EXPECT_TRUE(child->ConfirmClose());
  EXPECT_EQ(Host.Saved.size(), 2u);
}

TEST_F(ChartHost, PopupRowItemsSelectTheirToolThroughTheHostOnlyOnYes) {
  Host.Next.Width = 4;
  Host.Next.Height = 4;
  TMDIChild* child = Build();
  ASSERT_NE(child, nullptr);
  struct TCase {
    QAction* Item;
    TAnswer Answer;
    int Tool;
  };
  // Only Yes selects a tool; No and Cancel leave -1. DeleteCoumn1 appears twice, so the same item
  // is tried with Cancel and then with Yes.
  const TCase cases[] = {{child->AddRow1, TAnswer::Yes, AddRowTool},
                         {child->AddColumn1, TAnswer::No, -1},
                         {child->DeleteRow1, TAnswer::Yes, DeleteRowTool},
                         {child->DeleteCoumn1, TAnswer::Cancel, -1},
                         {child->DeleteCoumn1, TAnswer::Yes, DeleteColumnTool}};
  for (const TCase& c : cases) {
    Host.SelectedTool = -1;
    Ui.Answers = {c.Answer};
    c.Item->trigger();
    // The action's object name is streamed so a failing case names its item.
    EXPECT_EQ(Host.SelectedTool, c.Tool) << c.Item->objectName().toStdString();
  }
}

}  // namespace
