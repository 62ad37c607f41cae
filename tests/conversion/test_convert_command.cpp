// File > Convert end to end: the picture dialog, the extension test, the
// frame hidden while the conversion window is up, and the chart it makes.
#include "ConversionFixtures.h"
#include "frame/GuiTest.h"

#include "conversion/ScanForm.h"

#include <QAction>
#include <QDir>
#include <QMdiArea>
#include <QToolButton>

namespace {

// The picture is diagonal bands, 9 pixels wide and 5 high. Where (x/9 + y/5) is a multiple of 3
// the pixel is 0x2040C0. Elsewhere it is 0x00FF00 with its low byte set to x mod 256, so
// neighbouring pixels differ. For example, x = 20 and y = 6 give 2 + 1 = 3, so the pixel is
// 0x2040C0.
TColor Stripes(int x, int y) { return (x / 9 + y / 5) % 3 == 0 ? 0x2040C0 : TColor(0x00FF00 | (x & 0xFF)); }

class ConvertCommand : public GuiTest {
protected:
  // Writes the striped picture as a BMP file in the test folder and returns its path. A failed
  // write is reported, but the test goes on.
  QString Bitmap(const QString& name, int width, int height) {
    TPicture picture;
    FillPicture(picture, width, height, Stripes);
    const QString file = Path(name);
    EXPECT_TRUE(picture.Image().save(file, "BMP"));
    return file;
  }
  // File > Convert; inside runs once the conversion window is up.
  void Convert(std::function<void()> inside) {
    // The callback is registered before the menu action is triggered, so it is already waiting
    // when the conversion window comes up. Settle then lets the events that follow the window's
    // closing run.
    WhenModal(std::move(inside));
    Glintweave->Convert1->trigger();
    Settle();
  }
};

TEST_F(ConvertCommand, APictureBecomesAChartWhoseBeadsAreTheWalksResult) {
  const QString file = Bitmap(QStringLiteral("Cat.BMP"), 160, 120);
  // This queued answer is what the picture dialog returns.
  Ui.OpenFiles = {file};
  bool frameHidden = false;
  QSize client;
  Convert([&] {
    // This is read inside the callback, while the conversion window is up, because afterwards the
    // frame is expected to be visible again.
    frameHidden = !Glintweave->isVisible();
    client = QSize(Scan_f->ClientWidth(), Scan_f->ClientHeight());
    // Brick stitch, then convert, then Done, which hands the result to the frame.
    Scan_f->Brick1->trigger();
    Scan_f->Create1->trigger();
    Scan_f->Done1->trigger();
  });
  EXPECT_TRUE(frameHidden);
  EXPECT_EQ(client, Glintweave->ClientArea->size());
  EXPECT_TRUE(Glintweave->isVisible());
  // The first file request is the picture dialog, and it offers bitmaps only.
  EXPECT_EQ(Ui.FileRequests.at(0).Filter, QStringLiteral("Bitmaps (*.bmp)"));
  ASSERT_EQ(Glintweave->MDIChildCount(), 1);
  TMDIChild* child = Glintweave->MDIChildren(0);
  EXPECT_EQ(child->Caption(), QStringLiteral("Cat"));
  EXPECT_EQ(child->FileName, QStringLiteral("Cat"));
  EXPECT_TRUE(child->Modified);
  EXPECT_EQ(Glintweave->ToolCode, 16);
  EXPECT_EQ(Glintweave->ConvertedBeads, Scan_f->ConvertedBeads);  // shared, not copied

  // The same file is walked again with the settings the window was given, so the chart can be
  // compared bead by bead with an independent result.
  TImageLoad reader;
  TPicture source, work;
  ASSERT_TRUE(LoadPicture(reader, file, source, work));
  TWalkSettings s;
  // Brick matches the Brick1 choice made in the window.
  s.ConvertStyle = BPbrick;
  s.Converting = true;
  ConvertedBeads walked;
  const TWalkResult r = WalkCells(work, s, walked);
  EXPECT_EQ(child->Pattern->BeadPattern(), BPbrick);
  EXPECT_EQ(child->Pattern->BeadPatternWidth(), r.Columns);
  EXPECT_EQ(child->Pattern->BeadPatternHeight(), r.Rows);
  ASSERT_EQ(child->Pattern->Beads().size(), walked.size());
  // Every bead must carry the walked colour and be painted, even where the walk produced other
  // states.
  for (size_t i = 0; i < walked.size(); ++i) {
    ASSERT_EQ(child->Pattern->Beads()[i].Color, walked[i].Color) << i;
    ASSERT_EQ(child->Pattern->Beads()[i].State, BeadPainted) << i;
  }
}

TEST_F(ConvertCommand, ANonBitmapIsRefusedAndTheDialogComesBack) {
  // The first answer is a JPEG, which is refused. The nullopt cancels the dialog when it is shown
  // again, which is why two file requests are expected.
  Ui.OpenFiles = {Path(QStringLiteral("cat.jpg")), std::nullopt};
  Glintweave->Convert1->trigger();
  Settle();
  ASSERT_EQ(Ui.Messages.size(), 1u);
  EXPECT_EQ(Ui.Messages[0].Text, QStringLiteral("This file can not be converted."));
  EXPECT_EQ(Ui.Messages[0].Caption, QStringLiteral("Warning"));
  EXPECT_EQ(Ui.Messages[0].Buttons, TButtons::Ok);
  EXPECT_EQ(Ui.FileRequests.size(), 2u);
  EXPECT_EQ(Glintweave->MDIChildCount(), 0);
  EXPECT_TRUE(Glintweave->isVisible());
  // The refusal comes before the conversion window opens, so the window is never left showing.
  EXPECT_FALSE(Scan_f->isVisible());
}

// Each case leaves the conversion window a different way. Answers are queued replies to the
// questions asked on the way out, and Charts is how many charts that case adds. In the fifth case
// the No keeps the window up after the close box, so Done still makes a chart.
TEST_F(ConvertCommand, EveryWayOutShowsTheFrameAndOnlyAResultMakesAChart) {
  struct TCase {
    const char* Name;
    std::function<void()> Leave;
    std::deque<TAnswer> Answers;
    int Charts;
  };
  const TCase cases[] = {
      {"done without converting", [] { Scan_f->Done1->trigger(); }, {TAnswer::Yes}, 0},
      {"cancel after converting", [] { Scan_f->Create1->trigger(); Scan_f->Cancel1->trigger(); }, {TAnswer::Yes}, 0},
      {"escape after converting", [] { Scan_f->Create1->trigger(); QTest::keyClick(Scan_f, Qt::Key_Escape); }, {TAnswer::Yes}, 0},
      {"close box after converting", [] { Scan_f->Create1->trigger(); Scan_f->close(); }, {TAnswer::Yes}, 0},
      {"close box, then done", [] { Scan_f->Create1->trigger(); Scan_f->close(); Scan_f->Done1->trigger(); }, {TAnswer::No}, 1},
      {"done after converting", [] { Scan_f->Create1->trigger(); Scan_f->Done1->trigger(); }, {}, 1},
  };
  // One bitmap serves every case.
  const QString file = Bitmap(QStringLiteral("ways.bmp"), 100, 100);
  // Charts pile up in the frame from case to case, so the expected count is a running total.
  int charts = 0;
  for (const TCase& c : cases) {
    // The open answer is refilled for each case, because each conversion takes one.
    Ui.OpenFiles = {file};
    Ui.Answers = c.Answers;
    bool stillUp = false;
    Convert([&] {
      c.Leave();
      // This is checked inside the callback, right after leaving, so the window must already be
      // hidden at that point, not merely later.
      stillUp = Scan_f->isVisible();
    });
    EXPECT_FALSE(stillUp) << c.Name;
    EXPECT_TRUE(Glintweave->isVisible()) << c.Name;
    charts += c.Charts;
    EXPECT_EQ(Glintweave->MDIChildCount(), charts) << c.Name;
  }
}

TEST_F(ConvertCommand, ChartNamesDropTheFolderAndTheLastExtensionOnly) {
  struct TCase {
    const char* File;
    const char* Name;
  };
  // The folder is cut at either kind of slash. A dot in a folder name is not treated as an
  // extension. Any last extension is dropped, not only bmp, and a name with no extension stays as
  // it is.
  const TCase cases[] = {{"C:\\p\\Cat.BMP", "Cat"},       {"/home/a/my.cat.bmp", "my.cat"},
                         {"C:/p.d\\photo.bmpx", "photo"}, {"rel\\dir.x/plain", "plain"},
                         {"nofolder.bmp", "nofolder"}};
  for (const TCase& c : cases)
    EXPECT_EQ(TGlintweave::ConvertedChartName(QString::fromLatin1(c.File)), QString::fromLatin1(c.Name))
        << c.File;
}

// A converted chart has a bare name but no file behind it, so its first save must go through the
// save dialog.
TEST_F(ConvertCommand, TheFirstSaveOfAConvertedChartAlwaysAsksForAName) {
  const QString file = Bitmap(QStringLiteral("my.cat.bmp"), 100, 100);
  Ui.OpenFiles = {file};
  Convert([] {
    Scan_f->Create1->trigger();
    Scan_f->Done1->trigger();
  });
  ASSERT_EQ(Glintweave->MDIChildCount(), 1);
  TMDIChild* child = Glintweave->MDIChildren(0);
  EXPECT_EQ(child->FileName, QStringLiteral("my.cat"));
  // Run from the test's folder, so a save without asking would land there.
  const QString cwd = QDir::currentPath();
  QDir::setCurrent(Dir.path());
  Ui.FileRequests.clear();
  // A nullopt cancels the save dialog. The save then fails, nothing is written, and the chart
  // stays modified.
  Ui.SaveFiles = {std::nullopt};
  EXPECT_FALSE(Glintweave->save(child));
  EXPECT_EQ(Ui.FileRequests.size(), 1u);
  EXPECT_FALSE(QFile::exists(Dir.filePath(QStringLiteral("my.cat"))));
  EXPECT_TRUE(child->Modified);
  // Saved under a chosen name, the next Save writes there without asking.
  const QString chosen = Path(QStringLiteral("kept.bfp"));
  // This time a file is chosen in the dialog, and the save writes there.
  Ui.SaveFiles = {chosen};
  EXPECT_TRUE(Glintweave->save(child));
  EXPECT_TRUE(QFile::exists(chosen));
  Ui.FileRequests.clear();
  // Once the chart has a real file, the second save asks nothing.
  EXPECT_TRUE(Glintweave->save(child));
  EXPECT_TRUE(Ui.FileRequests.empty());
  // The working folder is restored so later tests do not run from the temporary folder.
  QDir::setCurrent(cwd);
}

TEST_F(ConvertCommand, LeavingTheWindowWithTheFrameHiddenNeverEndsTheProgram) {
  const QString file = Bitmap(QStringLiteral("quit.bmp"), 100, 100);
  // With this setting, hiding the frame could make the conversion window the last one open, and
  // closing it would then quit the program.
  QApplication::setQuitOnLastWindowClosed(true);
  int lastClosed = 0;
  // Counts every lastWindowClosed signal. None are expected.
  const auto watch = QObject::connect(qApp, &QGuiApplication::lastWindowClosed, [&] { ++lastClosed; });
  int stillRunning = 0;
  // The conversions run inside a real event loop, so a quit caused by any of them would end exec.
  QTimer::singleShot(0, [&] {
    // The unary + turns each captureless lambda into a plain function pointer, so the initializer
    // list has a single element type.
    for (auto leave : {+[] { Scan_f->Done1->trigger(); }, +[] { Scan_f->Cancel1->trigger(); },
                       +[] { Scan_f->close(); }}) {
      Ui.OpenFiles = {file};
      Ui.Answers = {TAnswer::Yes};
      WhenModal(leave);
      Glintweave->ConvertFile();
    }
    // Queued behind anything the closing may have posted: a quit comes first.
    QTimer::singleShot(0, [&] { QCoreApplication::exit(42); });
  });
  // 42 comes only from the deliberate exit. A quit caused by closing would have ended the loop
  // first, with code 0.
  stillRunning = QCoreApplication::exec();
  // The signal hook and the quit setting are put back for the tests that follow.
  QObject::disconnect(watch);
  QApplication::setQuitOnLastWindowClosed(false);
  EXPECT_EQ(stillRunning, 42);
  EXPECT_EQ(lastClosed, 0);
  EXPECT_TRUE(Glintweave->isVisible());
}

}  // namespace
