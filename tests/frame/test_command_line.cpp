// The real glintweave program started with a command line, offscreen, with its
// settings in a folder of the test's own.
#include "frame/CommandLine.h"
#include "frame/GuiTest.h"

#include <QDeadlineTimer>
#include <QMenu>
#include <QRegularExpression>
#include <QProcess>
#include <QProcessEnvironment>
#include <QSettings>
#include <QThread>

namespace {

const QString Program = QStringLiteral(GLINTWEAVE_BINARY_DIR "/src/glintweave");
const QString Version = QStringLiteral(GLINTWEAVE_VERSION);

struct TRun {
  int Exit = -1;
  QString Out, Err;
};

QProcessEnvironment Offscreen(const QString& config) {
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
  env.insert(QStringLiteral("XDG_CONFIG_HOME"), config);
  return env;
}

TRun RunToEnd(const QStringList& args, const QString& config) {
  QProcess p;
  p.setProcessEnvironment(Offscreen(config));
  p.start(Program, args);
  TRun run;
  if (!p.waitForFinished(120000)) {
    p.kill();
    p.waitForFinished();
    return run;
  }
  run.Exit = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -2;
  run.Out = QString::fromLocal8Bit(p.readAllStandardOutput());
  run.Err = QString::fromLocal8Bit(p.readAllStandardError());
  return run;
}

struct TParseCase {
  QStringList Args;
  bool Help, Version;
  QStringList Files;
  bool Refused;
};

TEST(CommandLine, ParsesOptionsAndFiles) {
  const TParseCase cases[] = {
      {{}, false, false, {}, false},
      {{"a.bfp", "b.bfp"}, false, false, {"a.bfp", "b.bfp"}, false},
      {{"--help"}, true, false, {}, false},
      {{"-h"}, true, false, {}, false},
      {{"--version", "a.bfp"}, false, true, {"a.bfp"}, false},
      {{"-v"}, false, true, {}, false},
      {{"--", "--help", "-v"}, false, false, {"--help", "-v"}, false},
      {{"-"}, false, false, {"-"}, false},
      {{"--bogus", "a.bfp"}, false, false, {"a.bfp"}, true},
  };
  for (const TParseCase& c : cases) {
    const TCommandLine line = ParseCommandLine(c.Args);
    const std::string title = c.Args.join(' ').toStdString();
    EXPECT_EQ(line.Help, c.Help) << title;
    EXPECT_EQ(line.Version, c.Version) << title;
    EXPECT_EQ(line.Files, c.Files) << title;
    EXPECT_EQ(!line.Problem.isEmpty(), c.Refused) << title;
  }
}

struct TOptionCase {
  QStringList Args;
  int Exit;
  bool FirstLineIsVersion;
  const char* Also;  // more that must be printed, on stdout or (exit 2) stderr
};

TEST(RealProgram, AnswersHelpVersionAndWrongOptions) {
  QTemporaryDir config;
  const TOptionCase cases[] = {
      {{"--version"}, 0, true, ""},
      {{"-v"}, 0, true, ""},
      {{"--help"}, 0, true, "Usage: glintweave [FILE.bfp...]"},
      {{"-h"}, 0, true, "--version"},
      {{"--bogus"}, 2, false, "unknown option --bogus"},
  };
  for (const TOptionCase& c : cases) {
    const TRun run = RunToEnd(c.Args, config.path());
    const std::string title = c.Args.join(' ').toStdString();
    EXPECT_EQ(run.Exit, c.Exit) << title;
    const QString shown = c.Exit == 0 ? run.Out : run.Err;
    if (c.FirstLineIsVersion) {
      EXPECT_EQ(run.Out.section(QLatin1Char('\n'), 0, 0), QStringLiteral("glintweave ") + Version) << title;
    }
    EXPECT_TRUE(shown.contains(QString::fromLatin1(c.Also))) << title << ": " << shown.toStdString();
  }
  // Three numbers, as the project declares them.
  EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\d+\\.\\d+\\.\\d+$")).match(Version).hasMatch());
}

class RealProgramFiles : public GuiTest {
protected:
  QString KeptFile() const { return Config.filePath(QStringLiteral("Glintweave/Glintweave.conf")); }
  QStringList Kept() const {
    QSettings file(KeptFile(), QSettings::IniFormat);
    return file.value(QStringLiteral("RecentFiles")).toStringList();
  }
  // Starts the real program on args and waits until its kept list is want
  // (or a minute has gone), then ends it as a crash or a logout would.
  QStringList RunUntilKept(const QStringList& args, const QStringList& want) {
    QProcess p;
    p.setProcessEnvironment(Offscreen(Config.path()));
    p.start(Program, args);
    EXPECT_TRUE(p.waitForStarted());
    QDeadlineTimer deadline(60000);
    while (Kept() != want && !deadline.hasExpired() && p.state() == QProcess::Running)
      QThread::msleep(50);
    p.kill();
    p.waitForFinished();
    return Kept();
  }
  QTemporaryDir Config;
};

TEST_F(RealProgramFiles, OpensTheNamedFilesAndKeepsThemAcrossARestart) {
  const QString a = WritePattern(QStringLiteral("a.bfp"), BPbrick, 3, 2);
  const QString b = WritePattern(QStringLiteral("b.bfp"), BPsquare, 4, 4);
  const QString c = WritePattern(QStringLiteral("c.bfp"), BPpeyote, 2, 5);
  QFile bad(Path(QStringLiteral("bad.bfp")));
  ASSERT_TRUE(bad.open(QIODevice::WriteOnly));
  bad.write(QByteArray(40, 'x'));
  bad.close();
  // The bad file sits between good ones; the run ends while its message is up,
  // so the files before it must be open and listed already.
  EXPECT_EQ(RunUntilKept({a, b, bad.fileName(), c}, {b, a}), (QStringList{b, a}));
  // The next run starts from the kept list: the new file goes on top of it.
  EXPECT_EQ(RunUntilKept({c}, {c, b, a}), (QStringList{c, b, a}));
  // And a frame given that settings file shows the same list in its menu.
  const QString ours = QSettings(QSettings::NativeFormat, QSettings::UserScope,
                                 QStringLiteral("Glintweave"), QStringLiteral("Glintweave"))
                           .fileName();
  QFile::remove(ours);
  ASSERT_TRUE(QDir().mkpath(QFileInfo(ours).path()));
  ASSERT_TRUE(QFile::copy(KeptFile(), ours));
  Glintweave->RecentFiles1->popup(QPoint(0, 0));
  Settle();
  QStringList shown;
  for (QAction* a : Glintweave->RecentFiles1->actions())
    if (!a->data().toString().isEmpty()) shown << a->data().toString();
  Glintweave->RecentFiles1->hide();
  EXPECT_EQ(shown, (QStringList{c, b, a}));
}

}  // namespace
