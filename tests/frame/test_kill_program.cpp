// The real program on a real X server: a chart given on its command line is
// painted with real mouse clicks, the program is killed with SIGKILL once its
// recovery copy is written, and the next start recovers the chart bead for bead.
#include "frame/Autosave.h"
#include "frame/GuiTest.h"
#include "platform/RecoveryStore.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>
#include <QToolButton>
#include <optional>

namespace {

const QString Program = QStringLiteral(GLINTWEAVE_BINARY_DIR "/src/glintweave");

// Waits, letting events run, until cond holds or the time is up.
bool WaitFor(const std::function<bool()>& cond, int ms) {
  QElapsedTimer t;
  t.start();
  while (!cond() && t.elapsed() < ms) QTest::qWait(50);
  return cond();
}

class KillProgram : public GuiTest {
protected:
  void SetUp() override {
    GuiTest::SetUp();
    Xdotool = QStandardPaths::findExecutable(QStringLiteral("xdotool"));
    const QString xvfb = QStandardPaths::findExecutable(QStringLiteral("Xvfb"));
    if (xvfb.isEmpty() || Xdotool.isEmpty())
      GTEST_SKIP() << "Xvfb or xdotool is not installed (scripts/common.sh installs both)";
    // The server picks a free display itself and names it on its standard output.
    Server.start(xvfb, {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"),
                        QStringLiteral("0"), QStringLiteral("1400x1000x24"), QStringLiteral("-nolisten"),
                        QStringLiteral("tcp"),
                        // Without it the server resets when its last client (the
                        // xdotool probe) leaves, and a program connecting then is refused.
                        QStringLiteral("-noreset")});
    const bool named = Server.waitForStarted(20000) &&
                       WaitFor([&] { return Server.canReadLine() || Server.state() != QProcess::Running; }, 30000) &&
                       Server.canReadLine();
    if (!named) GTEST_SKIP() << "Xvfb could not be started: " << Server.readAllStandardError().toStdString();
    Display = QStringLiteral(":") + QString::fromLatin1(Server.readLine()).trimmed();
    if (Xdo({QStringLiteral("getdisplaygeometry")}).isEmpty())
      GTEST_SKIP() << "xdotool cannot reach the X server " << Display.toStdString();
  }
  void TearDown() override {
    if (Child.state() != QProcess::NotRunning) {
      Child.kill();
      Child.waitForFinished(20000);
    }
    if (Server.state() != QProcess::NotRunning) {
      Server.terminate();
      if (!Server.waitForFinished(20000)) {
        Server.kill();
        Server.waitForFinished(20000);
      }
    }
    GuiTest::TearDown();
    QCoreApplication::setApplicationName(OldName);
    qputenv("XDG_DATA_HOME", OldData);
  }

  // Runs xdotool on the test's display; its output, empty when it failed.
  QString Xdo(const QStringList& args) {
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("DISPLAY"), Display);
    env.remove(QStringLiteral("XAUTHORITY"));
    p.setProcessEnvironment(env);
    p.start(Xdotool, args);
    if (!p.waitForFinished(20000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
      p.kill();
      p.waitForFinished(5000);
      return {};
    }
    const QString out = QString::fromLocal8Bit(p.readAllStandardOutput()).trimmed();
    return out.isEmpty() ? QStringLiteral("ok") : out;
  }

  // The frame's X window: the largest visible window named as the program is,
  // alone or after the active chart's name ("scarf.bfp — Glintweave").
  std::optional<QRect> FrameWindow() {
    const QString ids = Xdo({QStringLiteral("search"), QStringLiteral("--onlyvisible"), QStringLiteral("--name"),
                             QStringLiteral("Glintweave$")});
    std::optional<QRect> best;
    for (const QString& id : ids.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
      QRect r;
      const QString shell = Xdo({QStringLiteral("getwindowgeometry"), QStringLiteral("--shell"), id});
      for (const QString& line : shell.split(QLatin1Char('\n'))) {
        const int eq = line.indexOf(QLatin1Char('='));
        const QString key = line.left(eq), value = line.mid(eq + 1);
        if (key == QStringLiteral("X")) r.moveLeft(value.toInt());
        if (key == QStringLiteral("Y")) r.moveTop(value.toInt());
        if (key == QStringLiteral("WIDTH")) r.setWidth(value.toInt());
        if (key == QStringLiteral("HEIGHT")) r.setHeight(value.toInt());
      }
      if (r.width() > 200 && r.height() > 200 && (!best || r.width() * r.height() > best->width() * best->height()))
        best = r;
    }
    return best;
  }

  bool Click(QPoint at) {
    return !Xdo({QStringLiteral("mousemove"), QStringLiteral("--sync"), QString::number(at.x()),
                 QString::number(at.y()), QStringLiteral("click"), QStringLiteral("1")})
                .isEmpty();
  }

  QStringList Copies(const QString& folder) const {
    QStringList found;
    for (const QFileInfo& f : QDir(folder).entryInfoList({QStringLiteral("*.bfp")}, QDir::Files))
      if (f.size() > 0) found << f.filePath();
    return found;
  }

  QString Xdotool, Display;
  QProcess Server, Child;
  QString OldName = QCoreApplication::applicationName();
  QByteArray OldData = qgetenv("XDG_DATA_HOME");
  QTemporaryDir Home;
};

TEST_F(KillProgram, ChartPaintedInTheRealProgramIsRecoveredAfterSigkill) {
  ASSERT_TRUE(Home.isValid());
  // A chart large enough to fill the workspace, so the middle of the frame is on it.
  const QString chart = WritePattern(QStringLiteral("scarf.bfp"), BPsquare, 120, 90);
  QFile original(chart);
  ASSERT_TRUE(original.open(QIODevice::ReadOnly));
  const QByteArray originalBytes = original.readAll();
  // The paint button's place in the frame, from a frame like the real one.
  const QPoint paintButton =
      Glintweave->PaintBtn->mapTo(Glintweave, Glintweave->PaintBtn->rect().center());

  const QDir home(Home.path());
  const QString data = home.filePath(QStringLiteral("data"));
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert(QStringLiteral("HOME"), Home.path());
  env.insert(QStringLiteral("XDG_DATA_HOME"), data);
  env.insert(QStringLiteral("XDG_CONFIG_HOME"), home.filePath(QStringLiteral("config")));
  env.insert(QStringLiteral("XDG_CACHE_HOME"), home.filePath(QStringLiteral("cache")));
  env.insert(QStringLiteral("XDG_RUNTIME_DIR"), Home.path());
  env.insert(QStringLiteral("DISPLAY"), Display);
  env.remove(QStringLiteral("XAUTHORITY"));
  env.remove(QStringLiteral("WAYLAND_DISPLAY"));
  env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
  env.insert(QStringLiteral("GLINTWEAVE_AUTOSAVE_MS"), QStringLiteral("600"));
  // In the sanitizer build: xkbcommon hands strndup a name that is not
  // terminated within its bound, which strict string checks take for an
  // overflow when the program connects to the X server.
  if (env.contains(QStringLiteral("ASAN_OPTIONS")))
    env.insert(QStringLiteral("ASAN_OPTIONS"),
               env.value(QStringLiteral("ASAN_OPTIONS")) + QStringLiteral(":strict_string_checks=0"));
  Child.setProcessEnvironment(env);
  Child.setProcessChannelMode(QProcess::MergedChannels);
  Child.start(Program, {chart});
  ASSERT_TRUE(Child.waitForStarted(20000)) << Child.errorString().toStdString();

  // The program names its folder after itself.
  const QString folder = QDir(data).filePath(QStringLiteral("Glintweave/recovery"));
  std::optional<QRect> frame;
  ASSERT_TRUE(WaitFor([&] { return (frame = FrameWindow()).has_value() || Child.state() != QProcess::Running; },
                      120000) && frame)
      << "no frame window; the program said: " << Child.readAll().toStdString();

  // Paint tool, then beads in the middle of the chart. Until the chart is open
  // the clicks do nothing, so they are repeated until a copy turns up.
  const QPoint middle = frame->center();
  const QPoint beads[] = {middle, middle + QPoint(37, 0), middle + QPoint(-41, 23)};
  bool copied = false;
  for (int attempt = 0; attempt < 24 && !copied && Child.state() == QProcess::Running; ++attempt) {
    ASSERT_TRUE(Click(frame->topLeft() + paintButton));
    for (const QPoint& at : beads) ASSERT_TRUE(Click(at));
    copied = WaitFor([&] { return !Copies(folder).isEmpty(); }, 5000);
  }
  ASSERT_TRUE(copied) << "no recovery copy in " << folder.toStdString() << "; the program said: "
                      << Child.readAll().toStdString();

  Child.kill();  // SIGKILL: nothing of the program's own shutdown runs
  ASSERT_TRUE(Child.waitForFinished(20000));
  EXPECT_EQ(Child.exitStatus(), QProcess::CrashExit);
  const QStringList copies = Copies(folder);
  ASSERT_EQ(copies.size(), 1);
  QFile copyFile(copies[0]);
  ASSERT_TRUE(copyFile.open(QIODevice::ReadOnly));
  const QByteArray copyBytes = copyFile.readAll();
  copyFile.close();
  // The user's file is as it was: the paint lives only in the copy.
  ASSERT_TRUE(original.seek(0));
  EXPECT_EQ(original.readAll(), originalBytes);

  // The next start, on the killed program's data folder.
  DestroyApplicationForms();
  Settle();
  QCoreApplication::setApplicationName(QStringLiteral("Glintweave"));
  qputenv("XDG_DATA_HOME", data.toLocal8Bit());
  ASSERT_EQ(TRecoveryStore::DefaultFolder(), folder);
  CreateApplicationForms();
  Glintweave->show();
  Settle();
  QStringList listed;
  WhenModal([&] {
    QWidget* dialog = QApplication::activeModalWidget();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->objectName(), QStringLiteral("RecoveryDialog"));
    QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("RecoverBtn")), Qt::LeftButton);
  });
  Glintweave->OfferRecovery();
  Settle();
  ASSERT_EQ(Glintweave->MDIChildCount(), 1);
  TMDIChild* child = Glintweave->MDIChildren(0);
  EXPECT_EQ(child->FileName, chart);
  EXPECT_EQ(child->Caption(), QStringLiteral("scarf.bfp"));
  EXPECT_TRUE(child->Modified);
  EXPECT_EQ(child->Pattern->PatternFileBytes(), copyBytes);

  // Bead for bead: as in the user's file, but for the painted ones, which have
  // the paint colour the chart gives the frame when it opens.
  const TColor paintColor = child->Pattern->ColorList()[child->PaintIndex].ComponentColor();
  TBeadPattern before;
  ASSERT_TRUE(before.ReadPatternFile(chart));
  const auto& was = before.Beads();
  const auto& now = child->Pattern->Beads();
  ASSERT_EQ(now.size(), was.size());
  int painted = 0;
  for (std::size_t i = 0; i < now.size(); ++i) {
    if (now[i].Color == was[i].Color && now[i].State == was[i].State) continue;
    ++painted;
    EXPECT_EQ(now[i].State, BeadPainted) << "bead " << i;
    EXPECT_EQ(now[i].Color, paintColor) << "bead " << i;
  }
  EXPECT_GE(painted, 1);
  EXPECT_LE(painted, int(std::size(beads)));
  EXPECT_TRUE(Glintweave->Autosave->Store().Orphans().empty());
}

}  // namespace
