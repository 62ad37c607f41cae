// Recovery copies of changed charts, and their offer at the next start:
// charts painted through the real windows, the copies looked for in a data
// folder of the test's own.
#include "frame/Autosave.h"
#include "frame/GuiTest.h"
#include "frame/RecoveryDialog.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QElapsedTimer>
#include <QListWidget>
#include <QPushButton>
#include <QStandardPaths>
#include <QToolButton>

namespace {

class Autosave : public GuiTest {
protected:
  void SetUp() override {
    OldData = qgetenv("XDG_DATA_HOME");
    qputenv("XDG_DATA_HOME", Data.path().toLocal8Bit());
    GuiTest::SetUp();
    ASSERT_TRUE(Glintweave->Autosave->Store().Claimed());
    Glintweave->Autosave->SetIntervals(40, 400);
  }
  void TearDown() override {
    GuiTest::TearDown();
    qputenv("XDG_DATA_HOME", OldData);
  }
  TRecoveryStore& Store() { return Glintweave->Autosave->Store(); }
  QStringList CopyFiles() const {
    return QDir(TRecoveryStore::DefaultFolder()).entryList(QDir::Files | QDir::NoDotAndDotDot);
  }
  // The chart's pattern copy as the store wrote it; empty when there is none.
  QByteArray CopyOf(TMDIChild* child) {
    const QString key = Glintweave->Autosave->KeyOf(child);
    if (key.isEmpty()) return {};
    for (const QString& f : CopyFiles())
      if (f.contains(key) && f.endsWith(QStringLiteral(".bfp"))) {
        QFile file(QDir(TRecoveryStore::DefaultFolder()).filePath(f));
        if (file.open(QIODevice::ReadOnly)) return file.readAll();
      }
    return {};
  }
  // Lets the timer run until cond holds or the time is up.
  static bool WaitFor(const std::function<bool()>& cond, int ms = 5000) {
    QElapsedTimer t;
    t.start();
    while (!cond() && t.elapsed() < ms) QTest::qWait(10);
    return cond();
  }
  // Paints the bead with the paint tool, clicking the real chart view.
  void Paint(TMDIChild* child, int index, TColor color) {
    Glintweave->CurrentPaintColor = color;
    QTest::mouseClick(Glintweave->PaintBtn, Qt::LeftButton);
    QWidget* view = child->findChild<QWidget*>(QStringLiteral("ChartView"));
    ASSERT_NE(view, nullptr);
    const PlacedBead b = child->Pattern->Bead(index);
    const QPoint p((b.Left + b.Right) / 2, (b.Top + b.Bottom) / 2);
    QTest::mouseMove(view, p);
    QTest::mousePress(view, Qt::LeftButton, {}, p);
    QTest::mouseRelease(view, Qt::LeftButton, {}, p);
    ASSERT_EQ(child->Pattern->Beads()[index].Color, color);
    ASSERT_TRUE(child->Modified);
  }

  QByteArray OldData;
  QTemporaryDir Data;
};

TEST_F(Autosave, ChangedChartIsCopiedAfterAPauseAndTheCopyGoesOnSave) {
  TMDIChild* child = NewChart(6, 5);
  Paint(child, 7, 0x123456);
  ASSERT_TRUE(WaitFor([&] { return !CopyOf(child).isEmpty(); }));
  EXPECT_EQ(CopyOf(child), child->Pattern->PatternFileBytes());

  // Saving the chart removes its copy.
  const QString file = Path(QStringLiteral("kept.bfp"));
  Ui.SaveFiles.push_back(file);
  ASSERT_TRUE(Glintweave->saveAs(child));
  ASSERT_FALSE(child->Modified);
  EXPECT_TRUE(WaitFor([&] { return CopyFiles().filter(QStringLiteral(".bfp")).isEmpty(); }));
}

TEST_F(Autosave, UnchangedChartIsNeverCopied) {
  NewChart(4, 4);
  QTest::qWait(300);
  EXPECT_TRUE(CopyFiles().filter(QStringLiteral(".bfp")).isEmpty());
}

TEST_F(Autosave, ChangesThatGoOnAreCopiedAtMostOnceAnInterval) {
  Glintweave->Autosave->SetIntervals(100, 5000);
  TMDIChild* child = NewChart(8, 8);
  Paint(child, 0, 0x010101);
  ASSERT_TRUE(WaitFor([&] { return !CopyOf(child).isEmpty(); }));
  const QByteArray first = CopyOf(child);
  // More changes with pauses between them: the copy holds the first state
  // until the interval is over, then takes the latest.
  Paint(child, 1, 0x020202);
  QTest::qWait(300);
  EXPECT_EQ(CopyOf(child), first);
  ASSERT_TRUE(WaitFor([&] { return CopyOf(child) == child->Pattern->PatternFileBytes(); }, 20000));
}

TEST_F(Autosave, CopyGoesWhenTheChartIsClosedWithoutSaving) {
  TMDIChild* child = NewChart(5, 5);
  Paint(child, 3, 0x00AA00);
  ASSERT_TRUE(WaitFor([&] { return !CopyOf(child).isEmpty(); }));
  Ui.Answers.push_back(TAnswer::Yes);  // "Do you want to close ...?"
  Ui.Answers.push_back(TAnswer::No);   // and not save it
  Glintweave->ClientArea->setActiveSubWindow(child);
  Glintweave->FileCloseItemClick();
  Settle();
  ASSERT_EQ(Glintweave->MDIChildCount(), 0);
  EXPECT_TRUE(WaitFor([&] { return CopyFiles().filter(QStringLiteral(".bfp")).isEmpty(); }));
}

class Recovery : public Autosave {
protected:
  // A copy as an instance that has since died left it.
  void LeaveCopy(const QString& name, const QByteArray& pattern) {
    TRecoveryStore gone;
    ASSERT_TRUE(gone.Claim());
    ASSERT_TRUE(gone.Write(QStringLiteral("chart1"), name, pattern).Ok);
  }
  QByteArray Painted(int width, int height) {
    TMDIChild* child = NewChart(width, height, BPpeyote);
    Paint(child, 2, 0x0000FF);
    Paint(child, width + 1, 0x00FF00);
    const QByteArray bytes = child->Pattern->PatternFileBytes();
    child->Modified = false;
    Glintweave->ClientArea->closeAllSubWindows();
    Settle();
    return bytes;
  }
};

TEST_F(Recovery, RecoverOpensTheChartChangedUnderItsOldName) {
  const QByteArray bytes = Painted(7, 6);
  const QString old = Path(QStringLiteral("scarf.bfp"));
  LeaveCopy(old, bytes);
  QStringList listed;
  WhenModal([&] {
    auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->objectName(), QStringLiteral("RecoveryDialog"));
    auto* list = dialog->findChild<QListWidget*>(QStringLiteral("CopyList"));
    ASSERT_NE(list, nullptr);
    for (int i = 0; i < list->count(); ++i) listed << list->item(i)->text();
    QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("RecoverBtn")), Qt::LeftButton);
  });
  Glintweave->OfferRecovery();
  Settle();
  ASSERT_EQ(listed.size(), 1);
  EXPECT_TRUE(listed[0].startsWith(old));
  ASSERT_EQ(Glintweave->MDIChildCount(), 1);
  TMDIChild* child = Glintweave->MDIChildren(0);
  EXPECT_EQ(child->Pattern->PatternFileBytes(), bytes);  // bead for bead
  EXPECT_EQ(child->Pattern->BeadPattern(), BPpeyote);
  EXPECT_TRUE(child->Modified);
  EXPECT_EQ(child->FileName, old);
  EXPECT_EQ(child->Caption(), QStringLiteral("scarf.bfp"));
  EXPECT_TRUE(Store().Orphans().empty());  // the copy was taken up

  // Save writes the user's file, not the copy.
  ASSERT_TRUE(Glintweave->save(child));
  QFile saved(old);
  ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
  EXPECT_EQ(saved.readAll(), bytes);
}

TEST_F(Recovery, DiscardRemovesTheCopiesAndOpensNothing) {
  LeaveCopy(QStringLiteral("NONAME1"), Painted(4, 4));
  WhenModal([] {
    QWidget* dialog = QApplication::activeModalWidget();
    ASSERT_NE(dialog, nullptr);
    QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("DiscardBtn")), Qt::LeftButton);
  });
  Glintweave->OfferRecovery();
  Settle();
  EXPECT_EQ(Glintweave->MDIChildCount(), 0);
  EXPECT_TRUE(Store().Orphans().empty());
  EXPECT_TRUE(CopyFiles().filter(QStringLiteral(".bfp")).isEmpty());
}

TEST_F(Recovery, CopyThatCannotBeReadIsReportedAndKept) {
  LeaveCopy(QStringLiteral("broken.bfp"), QByteArray("not a pattern"));
  WhenModal([] {
    QTest::mouseClick(QApplication::activeModalWidget()->findChild<QPushButton*>(
                          QStringLiteral("RecoverBtn")), Qt::LeftButton);
  });
  Glintweave->OfferRecovery();
  Settle();
  EXPECT_EQ(Glintweave->MDIChildCount(), 0);
  ASSERT_FALSE(Ui.Messages.empty());
  EXPECT_TRUE(Ui.Texts().join('\n').contains(QStringLiteral("broken.bfp")));
  EXPECT_EQ(Store().Orphans().size(), 1u);
}

TEST_F(Recovery, CopiesOfARunningInstanceAreNotOffered) {
  // Another instance runs and keeps a copy; a fresh start offers nothing.
  TRecoveryStore running;
  ASSERT_TRUE(running.Claim());
  ASSERT_TRUE(running.Write(QStringLiteral("chart1"), QStringLiteral("busy.bfp"),
                            Painted(3, 3)).Ok);
  bool asked = false;
  WhenModal([&] { asked = QApplication::activeModalWidget() != nullptr; });
  Glintweave->OfferRecovery();
  Settle();
  EXPECT_FALSE(asked);
  EXPECT_EQ(Glintweave->MDIChildCount(), 0);
  EXPECT_EQ(running.Orphans().size(), 0u);
  EXPECT_FALSE(CopyFiles().filter(QStringLiteral(".bfp")).isEmpty());
}

}  // namespace

namespace {

// The first half of the crash test, run in a process of its own: the real
// frame paints a chart, waits for its copy, records what it painted and
// waits to be killed. Skipped unless the crash test started it.
class CrashChild : public Autosave {
protected:
  void SetUp() override {
    Shared = qEnvironmentVariable("GLINTWEAVE_CRASH_CHILD");
    if (Shared.isEmpty()) GTEST_SKIP() << "run only by the crash test";
    EnsureApplication();
    Scope = std::make_unique<TScopedUI>(Ui);
    qputenv("XDG_DATA_HOME", QDir(Shared).filePath(QStringLiteral("data")).toLocal8Bit());
    CreateApplicationForms();
    Glintweave->show();
    Settle();
    ASSERT_TRUE(Glintweave->Autosave->Store().Claimed());
    Glintweave->Autosave->SetIntervals(40, 400);
  }
  void TearDown() override {}
  QString Shared;
};

TEST_F(CrashChild, PaintsAndWaitsToBeKilled) {
  TMDIChild* child = NewChart(9, 7, BPbrick);
  for (int i = 0; i < 9 * 7; i += 4) Paint(child, i, TColor(0x10 * (i % 13) + 0x0100 * i));
  ASSERT_TRUE(WaitFor([&] { return CopyOf(child) == child->Pattern->PatternFileBytes(); }));
  QFile expected(QDir(Shared).filePath(QStringLiteral("painted")));
  ASSERT_TRUE(expected.open(QIODevice::WriteOnly));
  expected.write(child->Pattern->PatternFileBytes());
  expected.close();
  QTest::qWait(60000);  // killed long before this
}

TEST_F(Recovery, ChartIsRecoveredAfterTheProgramIsKilled) {
  QTemporaryDir& shared = Data;  // outlives the frame that recovers
  QProcess process;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert(QStringLiteral("GLINTWEAVE_CRASH_CHILD"), shared.path());
  env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
  process.setProcessEnvironment(env);
  process.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("--gtest_filter=CrashChild.PaintsAndWaitsToBeKilled")});
  ASSERT_TRUE(process.waitForStarted());
  const QString painted = QDir(shared.path()).filePath(QStringLiteral("painted"));
  const bool ready = WaitFor([&] { return QFileInfo(painted).size() > 0; }, 60000);
  process.kill();  // SIGKILL: nothing of the program's own shutdown runs
  process.waitForFinished();
  ASSERT_TRUE(ready) << process.readAllStandardOutput().toStdString();
  QFile file(painted);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  const QByteArray bytes = file.readAll();

  // The next start, in the killed program's data folder.
  DestroyApplicationForms();
  Settle();
  qputenv("XDG_DATA_HOME", QDir(shared.path()).filePath(QStringLiteral("data")).toLocal8Bit());
  CreateApplicationForms();
  Glintweave->show();
  Settle();
  WhenModal([] {
    QTest::mouseClick(QApplication::activeModalWidget()->findChild<QPushButton*>(
                          QStringLiteral("RecoverBtn")), Qt::LeftButton);
  });
  Glintweave->OfferRecovery();
  Settle();
  ASSERT_EQ(Glintweave->MDIChildCount(), 1);
  TMDIChild* child = Glintweave->MDIChildren(0);
  EXPECT_EQ(child->Pattern->PatternFileBytes(), bytes);
  EXPECT_EQ(child->Pattern->BeadPattern(), BPbrick);
  int paintedBeads = 0;
  for (const StoredBead& b : child->Pattern->Beads()) paintedBeads += b.State == BeadPainted;
  EXPECT_EQ(paintedBeads, (9 * 7 + 3) / 4);  // every fourth bead, as the killed program painted
  EXPECT_EQ(child->FileName, QStringLiteral("NONAME1"));
  EXPECT_TRUE(child->Modified);
  EXPECT_TRUE(Glintweave->Autosave->Store().Orphans().empty());
}

}  // namespace
