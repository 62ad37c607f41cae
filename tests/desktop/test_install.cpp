// `cmake --install` into a temporary prefix, and every installed file checked
// the way the desktop reads it: validators, the MIME database built from our
// definitions, the icons decoded, the programs run.
#include "model/Beads_Classes.h"
#include "palette/Pallet_File.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <gtest/gtest.h>

#include <memory>

// Google Test finds PrintTo by argument-dependent lookup, so it has to live in the namespace that
// QString belongs to; that is why it sits between Qt's namespace macros rather than in the
// anonymous namespace below.
QT_BEGIN_NAMESPACE
// Failures print text, not UTF-16 code units.
inline void PrintTo(const QString& text, std::ostream* out) { *out << '"' << text.toStdString() << '"'; }
QT_END_NAMESPACE

namespace {

// The project version from the build; the metainfo release, both manual pages and the first line
// of each program's --version output must all carry exactly this string.
const QString Version = QStringLiteral(GLINTWEAVE_VERSION);
const QString AppId = QStringLiteral("org.glintweave.Glintweave");
const QString PatternType = QStringLiteral("application/x-glintweave-pattern");
const QString PaletteType = QStringLiteral("application/x-glintweave-palette");
// Each size names a hicolor folder "NxN" that must hold three PNGs: the application icon and the
// two file-type icons.
const int IconSizes[] = {16, 32, 48, 64, 128, 256};

// Exit stays -1 when the program never started or overran the wait, with Err then holding
// QProcess's error text; a crash gives -2. Tests that expect 0 therefore fail in every one of
// these cases.
struct TRun {
  int Exit = -1;
  QString Out, Err;
};

// Starts the program, waits up to 300000 ms (five minutes) for it to finish, and collects its exit
// code and both output streams decoded as local 8-bit text. The default environment is the
// system's own; tests that need a fixed locale, data dirs or no display pass a changed copy.
TRun RunTool(const QString& program, const QStringList& args,
         const QProcessEnvironment& env = QProcessEnvironment::systemEnvironment()) {
  QProcess p;
  p.setProcessEnvironment(env);
  p.start(program, args);
  TRun run;
  if (!p.waitForStarted() || !p.waitForFinished(300000)) {
    // On a failed start or a timeout the process is killed and reaped before returning, so it does
    // not outlive the QProcess.
    p.kill();
    p.waitForFinished();
    run.Err = p.errorString();
    return run;
  }
  run.Exit = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -2;
  run.Out = QString::fromLocal8Bit(p.readAllStandardOutput());
  run.Err = QString::fromLocal8Bit(p.readAllStandardError());
  return run;
}

// An unreadable file gives an empty string, so a missing file fails on the values the test
// compares rather than here.
QString ReadText(const QString& path) {
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly)) return QString();
  return QString::fromUtf8(f.readAll());
}

// `cmake --install` runs once per test suite into a fresh temporary prefix. Every test's SetUp
// asserts that it succeeded, so a broken install fails each test with cmake's own output instead
// of a flood of missing-file errors.
class Installed : public ::testing::Test {
protected:
  static void SetUpTestSuite() {
    Prefix = std::make_unique<QTemporaryDir>();
    Install = RunTool(QStringLiteral(CMAKE_COMMAND_PATH),
                  {QStringLiteral("--install"), QStringLiteral(GLINTWEAVE_BINARY_DIR), QStringLiteral("--prefix"),
                   Prefix->path()});
  }
  // Resetting the pointer destroys the QTemporaryDir, which removes the whole prefix.
  static void TearDownTestSuite() { Prefix.reset(); }
  void SetUp() override { ASSERT_EQ(Install.Exit, 0) << Install.Out.toStdString() << Install.Err.toStdString(); }

  // Joins a path relative to the install prefix onto it, e.g. "bin/glintweave" becomes
  // "<prefix>/bin/glintweave".
  static QString Root(const QString& relative) { return Prefix->filePath(relative); }

  // Shared by every test of the suite. InstalledTypes inherits the static suite hooks, so its
  // suite installs again into a prefix of its own.
  static std::unique_ptr<QTemporaryDir> Prefix;
  static TRun Install;
};
std::unique_ptr<QTemporaryDir> Installed::Prefix;
TRun Installed::Install;

TEST_F(Installed, EveryFileLandsWhereTheDesktopLooksForIt) {
  struct TFileCase {
    QString Path;
    bool Executable;
  };
  std::vector<TFileCase> cases = {
      {"bin/glintweave", true},
      {"bin/glintweave-cli", true},
      {"share/applications/" + AppId + ".desktop", false},
      {"share/metainfo/" + AppId + ".metainfo.xml", false},
      {"share/mime/packages/glintweave.xml", false},
      {"share/icons/hicolor/scalable/apps/" + AppId + ".svg", false},
      {"share/icons/hicolor/scalable/mimetypes/application-x-glintweave-pattern.svg", false},
      {"share/icons/hicolor/scalable/mimetypes/application-x-glintweave-palette.svg", false},
      {"share/man/man1/glintweave.1.gz", false},
      {"share/man/man1/glintweave-cli.1.gz", false},
      {"share/doc/glintweave/guide.html", false},
      {"share/doc/glintweave/copyright", false},
      {"share/doc/glintweave/changelog.gz", false},
  };
  // Six sizes times three icons add 18 cases to the 13 listed above, 31 files in all.
  for (int size : IconSizes) {
    const QString dir = QStringLiteral("share/icons/hicolor/%1x%1/").arg(size);
    cases.push_back({dir + "apps/" + AppId + ".png", false});
    cases.push_back({dir + "mimetypes/application-x-glintweave-pattern.png", false});
    cases.push_back({dir + "mimetypes/application-x-glintweave-palette.png", false});
  }
  for (const TFileCase& c : cases) {
    const QFileInfo info(Root(c.Path));
    EXPECT_TRUE(info.isFile()) << c.Path.toStdString();
    EXPECT_GT(info.size(), 0) << c.Path.toStdString();
    // Programs must carry the executable bit and data files must not.
    EXPECT_EQ(info.isExecutable(), c.Executable) << c.Path.toStdString();
  }
  // Nothing of the build's own (libraries, tests, headers) comes along.
  EXPECT_FALSE(QDir(Root("lib")).exists());
  EXPECT_FALSE(QDir(Root("include")).exists());
  // The comparison is order-sensitive. QDir sorts by name by default, and "glintweave" is a prefix
  // of "glintweave-cli", so it comes first.
  EXPECT_EQ(QDir(Root("bin")).entryList(QDir::Files), (QStringList{"glintweave", "glintweave-cli"}));
}

// Each PNG must decode, be square at its folder's size and keep an alpha channel.
TEST_F(Installed, IconsAreReadablePicturesOfTheirFoldersSize) {
  for (int size : IconSizes) {
    for (const QString& file : {"apps/" + AppId, QStringLiteral("mimetypes/application-x-glintweave-pattern"),
                                QStringLiteral("mimetypes/application-x-glintweave-palette")}) {
      const QString path = Root(QStringLiteral("share/icons/hicolor/%1x%1/%2.png").arg(size).arg(file));
      QImage icon(path);
      ASSERT_FALSE(icon.isNull()) << path.toStdString();
      EXPECT_EQ(icon.size(), QSize(size, size)) << path.toStdString();
      EXPECT_TRUE(icon.hasAlphaChannel()) << path.toStdString();
    }
  }
  // Every file under each scalable subfolder must be XML whose first element is svg;
  // readNextStartElement skips the prolog and any comments before it.
  for (const QString& svg : QDir(Root("share/icons/hicolor/scalable")).entryList({"*"}, QDir::Dirs | QDir::NoDotAndDotDot)) {
    for (const QFileInfo& f : QDir(Root("share/icons/hicolor/scalable/" + svg)).entryInfoList(QDir::Files)) {
      QFile file(f.filePath());
      ASSERT_TRUE(file.open(QIODevice::ReadOnly));
      QXmlStreamReader xml(&file);
      ASSERT_TRUE(xml.readNextStartElement()) << f.filePath().toStdString();
      EXPECT_EQ(xml.name(), QStringLiteral("svg")) << f.filePath().toStdString();
    }
  }
}

// The value of key in the [Desktop Entry] group.
QString DesktopValue(const QString& text, const QString& key) {
  // The first line that begins with the key followed directly by '=' wins; a localised key such as
  // "Name[xx]=" never matches a bare "Name". A missing key gives an empty string.
  for (const QString& line : text.split(QLatin1Char('\n')))
    if (line.startsWith(key + QLatin1Char('='))) return line.mid(key.size() + 1);
  return QString();
}

TEST_F(Installed, TheDesktopEntryStartsTheProgramWithTheFilesItIsGiven) {
  const QString path = Root("share/applications/" + AppId + ".desktop");
  const QString entry = ReadText(path);
  EXPECT_EQ(DesktopValue(entry, "Exec"), QStringLiteral("glintweave %F"));
  EXPECT_EQ(DesktopValue(entry, "TryExec"), QStringLiteral("glintweave"));
  // Desktop list values are separated by ';'. The empty item after a trailing ';' is harmless to
  // contains().
  EXPECT_TRUE(DesktopValue(entry, "Categories").split(';').contains("Graphics"));
  EXPECT_TRUE(DesktopValue(entry, "MimeType").split(';').contains(PatternType));
  const QString icon = DesktopValue(entry, "Icon");
  EXPECT_TRUE(QFileInfo::exists(Root("share/icons/hicolor/scalable/apps/" + icon + ".svg"))) << icon.toStdString();
}

TEST_F(Installed, TheDesktopEntryPassesItsValidator) {
  const QString validator = QStandardPaths::findExecutable(QStringLiteral("desktop-file-validate"));
  // The test is skipped rather than failed when the validator is not on PATH.
  if (validator.isEmpty())
    GTEST_SKIP() << "desktop-file-validate is not installed (Debian package desktop-file-utils; scripts/test installs it)";
  const TRun run = RunTool(validator, {Root("share/applications/" + AppId + ".desktop")});
  EXPECT_EQ(run.Exit, 0) << run.Out.toStdString() << run.Err.toStdString();
  // The validator can print hints while still exiting 0, so any output at all fails the test too.
  EXPECT_EQ(run.Out + run.Err, QString());
}

TEST_F(Installed, TheMetainfoPassesItsValidatorAndNamesWhatIsInstalled) {
  const QString path = Root("share/metainfo/" + AppId + ".metainfo.xml");
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  QXmlStreamReader xml(&file);
  QString id, launchable, release;
  QStringList binaries, types;
  // Elements are matched by name anywhere in the document. For id, launchable and release the last
  // one seen wins; binaries and media types accumulate in document order.
  while (!xml.atEnd()) {
    if (xml.readNext() != QXmlStreamReader::StartElement) continue;
    if (xml.name() == QStringLiteral("id")) id = xml.readElementText();
    else if (xml.name() == QStringLiteral("launchable")) launchable = xml.readElementText();
    else if (xml.name() == QStringLiteral("binary")) binaries << xml.readElementText();
    else if (xml.name() == QStringLiteral("mediatype")) types << xml.readElementText();
    else if (xml.name() == QStringLiteral("release")) release = xml.attributes().value("version").toString();
  }
  ASSERT_FALSE(xml.hasError()) << xml.errorString().toStdString();
  EXPECT_EQ(id, AppId);
  // The launchable value is a desktop-file id, resolved against the installed applications folder.
  EXPECT_TRUE(QFileInfo::exists(Root("share/applications/" + launchable))) << launchable.toStdString();
  EXPECT_EQ(release, Version);
  // Exactly one media type, the pattern type; a listed palette type would fail this test.
  EXPECT_EQ(types, QStringList{PatternType});
  ASSERT_FALSE(binaries.isEmpty());
  for (const QString& b : binaries) EXPECT_TRUE(QFileInfo(Root("bin/" + b)).isExecutable()) << b.toStdString();

  const QString validator = QStandardPaths::findExecutable(QStringLiteral("appstreamcli"));
  if (validator.isEmpty())
    GTEST_SKIP() << "appstreamcli is not installed (Debian package appstream; scripts/test installs it)";
  // --no-net keeps validation offline, so it does not depend on network access.
  const TRun run = RunTool(validator, {"validate", "--no-net", path});
  EXPECT_EQ(run.Exit, 0) << run.Out.toStdString() << run.Err.toStdString();
}

TEST_F(Installed, ManualPagesAreCompressedCurrentAndFormatWithoutWarnings) {
  for (const char* page : {"glintweave", "glintweave-cli"}) {
    const QString path = Root(QStringLiteral("share/man/man1/%1.1.gz").arg(page));
    const TRun text = RunTool(QStringLiteral("gzip"), {"-dc", path});
    ASSERT_EQ(text.Exit, 0) << page;
    // The title line must be ".TH", then the page name in capitals with '-' escaped as roff's
    // "\-", then section 1; "glintweave-cli" must give ".TH GLINTWEAVE\-CLI 1 ".
    EXPECT_TRUE(text.Out.startsWith(".TH " + QString::fromLatin1(page).toUpper().replace("-", "\\-") + " 1 "))
        << text.Out.left(80).toStdString();
    EXPECT_TRUE(text.Out.contains("Glintweave " + Version)) << page;
    // Any '@' left in the page counts as an unsubstituted placeholder from the build.
    EXPECT_FALSE(text.Out.contains('@')) << page << ": a placeholder was left";
  }
  const QString man = QStandardPaths::findExecutable(QStringLiteral("man"));
  if (man.isEmpty()) GTEST_SKIP() << "man is not installed (Debian package man-db)";
  // A fixed width and locale keep man's formatting, and any warnings it prints, the same on every
  // machine.
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert("MANWIDTH", "80");
  env.insert("LC_ALL", "C.UTF-8");
  for (const char* page : {"glintweave", "glintweave-cli"}) {
    // --warnings has man report formatter warnings on stderr, and -l reads the argument as a local
    // file instead of searching the man path.
    const TRun run = RunTool(man, {"--warnings", "-E", "UTF-8", "-l", Root(QStringLiteral("share/man/man1/%1.1.gz").arg(page))}, env);
    EXPECT_EQ(run.Exit, 0) << page;
    EXPECT_EQ(run.Err, QString()) << page;
    EXPECT_TRUE(run.Out.contains("SYNOPSIS")) << page;
  }
}

// The manual page keeps up with the tool: every command and option its usage
// names is described there.
TEST_F(Installed, TheToolsManualPageNamesEveryCommandAndOptionOfItsUsage) {
  const TRun usage = RunTool(Root(QStringLiteral("bin/glintweave-cli")), {"--help"});
  ASSERT_EQ(usage.Exit, 0) << usage.Err.toStdString();
  const TRun page = RunTool(QStringLiteral("gzip"), {"-dc", Root(QStringLiteral("share/man/man1/glintweave-cli.1.gz"))});
  ASSERT_EQ(page.Exit, 0);
  QString text = page.Out;
  // Options in the page are written with roff's "\-"; unescaping lets "--name" in the usage match
  // them.
  text.replace(QStringLiteral("\\-"), QStringLiteral("-"));

  QStringList commands;
  // A command is the first word after "glintweave-cli" on a usage line indented by exactly two
  // spaces; the same command on several lines counts once.
  static const QRegularExpression command(QStringLiteral("^  glintweave-cli ([a-z]+)"),
                                          QRegularExpression::MultilineOption);
  for (auto it = command.globalMatch(usage.Out); it.hasNext();) commands << it.next().captured(1);
  commands.removeDuplicates();
  EXPECT_GE(commands.size(), 10) << usage.Out.toStdString();
  for (const QString& c : commands)
    EXPECT_TRUE(text.contains(QStringLiteral("\n.B ") + c + ' ')) << "command " << c.toStdString();

  // Every long option in the usage text, wherever it appears, must occur somewhere in the page.
  static const QRegularExpression option(QStringLiteral("--[a-z][a-z0-9-]*"));
  for (auto it = option.globalMatch(usage.Out); it.hasNext();) {
    const QString o = it.next().captured(0);
    EXPECT_TRUE(text.contains(o)) << "option " << o.toStdString();
  }
}

TEST_F(Installed, TheInstalledProgramsPrintTheProjectVersion) {
  struct TCase {
    const char* Program;
    const char* Option;
  };
  const TCase cases[] = {{"glintweave", "--version"}, {"glintweave", "--help"}, {"glintweave-cli", "--version"}};
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  // No display is needed to answer these.
  env.remove("DISPLAY");
  env.remove("WAYLAND_DISPLAY");
  env.remove("QT_QPA_PLATFORM");
  for (const TCase& c : cases) {
    const TRun run = RunTool(Root(QStringLiteral("bin/") + c.Program), {c.Option}, env);
    EXPECT_EQ(run.Exit, 0) << c.Program << ' ' << c.Option << run.Err.toStdString();
    EXPECT_EQ(run.Out.section('\n', 0, 0), QString::fromLatin1(c.Program) + ' ' + Version)
        << c.Program << ' ' << c.Option;
  }
}

TEST_F(Installed, TheGuideIsTheOneTheProgramShows) {
  QFile source(QStringLiteral(GLINTWEAVE_SOURCE_DIR "/resources/help/guide.html"));
  QFile installed(Root("share/doc/glintweave/guide.html"));
  ASSERT_TRUE(source.open(QIODevice::ReadOnly));
  ASSERT_TRUE(installed.open(QIODevice::ReadOnly));
  // The installed guide must be byte for byte the file in the source tree's resources/help.
  EXPECT_EQ(installed.readAll(), source.readAll());
}

// ---- file types

class InstalledTypes : public Installed {
protected:
  // The install is checked first, then update-mime-database builds mime.cache from the prefix's
  // own package definitions; lookups in TypesOf read that cache.
  void SetUp() override {
    Installed::SetUp();
    Updater = QStandardPaths::findExecutable(QStringLiteral("update-mime-database"));
    if (Updater.isEmpty())
      GTEST_SKIP() << "update-mime-database is not installed (Debian package shared-mime-info; scripts/test installs it)";
    const TRun run = RunTool(Updater, {Root("share/mime")});
    ASSERT_EQ(run.Exit, 0) << run.Err.toStdString();
    ASSERT_TRUE(QFileInfo::exists(Root("share/mime/mime.cache")));
  }
  QString Sample(const QString& name, const QByteArray& bytes) {
    const QString path = Samples.filePath(name);
    QFile f(path);
    // The QFile closes when it goes out of scope, so the bytes are on disk before the probe reads
    // them.
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
    return path;
  }
  static QByteArray Bytes(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
  }
  // The type the shared MIME database in dataDirs (and the system's) gives each file.
  QStringList TypesOf(const QStringList& files, const QStringList& dataDirs) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // Our data dirs come first and /usr/share follows, so both our definitions and the system's
    // are consulted. Passing no dirs leaves only the system's.
    env.insert("XDG_DATA_DIRS", (dataDirs + QStringList{"/usr/share"}).join(':'));
    env.insert("XDG_DATA_HOME", Home.path());  // empty: the user's own types stay out
    const TRun run = RunTool(QStringLiteral(MIME_PROBE), files, env);
    EXPECT_EQ(run.Exit, 0) << run.Err.toStdString();
    // The probe prints one type per line in argument order, so the result lines up with files
    // index by index.
    return run.Out.split('\n', Qt::SkipEmptyParts);
  }
  // Writes a 3 by 2 pattern of the given style to one scratch file and returns the bytes the
  // program itself wrote; each call overwrites the same file.
  QByteArray PatternBytes(EPattern style) {
    TBeadPattern p;
    p.SetBeadPatternWidth(3);
    p.SetBeadPatternHeight(2);
    EXPECT_TRUE(p.NewPattern(style));
    const QString path = Samples.filePath(QStringLiteral("made.tmp"));
    EXPECT_TRUE(p.WritePatternFile(path));
    return Bytes(path);
  }
  QByteArray PaletteBytes() {
    TColorList list;
    ResetPalette(list);
    return PaletteFileBytes(list);
  }

  QString Updater;
  QTemporaryDir Samples, Home;
};

TEST_F(InstalledTypes, PatternAndPaletteFilesAreKnownByNameAndByContents) {
  QByteArray notAStyle = PatternBytes(BPbrick);
  // The case expects this changed file to fall back to application/octet-stream, so content
  // matching must reject it despite its otherwise valid bytes.
  notAStyle[2] = 9;  // style 9 does not exist
  struct TCase {
    QString Name;
    QByteArray Bytes;
    QString Type;
  };
  const std::vector<TCase> cases = {
      {"rose.bfp", PatternBytes(BPbrick), PatternType},
      {"ROSE.BFP", PatternBytes(BPsquare), PatternType},
      {"rose-no-extension", PatternBytes(BPpeyote), PatternType},
      {"two-drop", PatternBytes(BP2DropPeyote), PatternType},
      {"not-a-style", notAStyle, "application/octet-stream"},
      {"colours.pal", PaletteBytes(), PaletteType},
      {"colours-no-extension", PaletteBytes(), PaletteType},
      {"HEY-but-text", "HEY there, this is text\n", "text/plain"},
      {"notes", "plain words\n", "text/plain"},
  };
  QStringList files, expected;
  for (const TCase& c : cases) {
    files << Sample(c.Name, c.Bytes);
    expected << c.Type;
  }
  // Expected types are listed in the same order as the files, so a mismatch shows which file was
  // typed wrongly.
  EXPECT_EQ(TypesOf(files, {Root("share")}), expected);
  // Without our definitions none of them is ours: the answers above come from them.
  for (const QString& t : TypesOf(files, {}))
    EXPECT_TRUE(t != PatternType && t != PaletteType) << t.toStdString();
}

TEST_F(InstalledTypes, AnotherProgramsPalFilesStayTheirsAndTheMarkDecides) {
  // A system where another program also claims *.pal in the ordinary way: its
  // definition and ours side by side in one database, as a package manager
  // would put them.
  QTemporaryDir system;
  // Both definitions go into one packages folder and one cache is built from it, as a package
  // manager would leave them.
  ASSERT_TRUE(QDir(system.path()).mkpath("mime/packages"));
  ASSERT_TRUE(QFile::copy(Root("share/mime/packages/glintweave.xml"), system.filePath("mime/packages/glintweave.xml")));
  QFile definition(system.filePath("mime/packages/other.xml"));
  ASSERT_TRUE(definition.open(QIODevice::WriteOnly));
  definition.write(R"(<?xml version="1.0" encoding="UTF-8"?>
<mime-info xmlns="http://www.freedesktop.org/standards/shared-mime-info">
  <mime-type type="application/x-other-palette">
    <comment>Another program's palette</comment>
    <glob pattern="*.pal"/>
  </mime-type>
</mime-info>
)");
  definition.close();
  ASSERT_EQ(RunTool(Updater, {system.filePath("mime")}).Exit, 0);

  // The explicit length keeps the embedded zero bytes, which would otherwise end the array at the
  // first one.
  const QByteArray riff("RIFF\x10\x00\x00\x00PAL data\x00\x03\x00\x01\xff\x00\x00", 24);
  const QStringList files = {Sample("theirs.pal", riff), Sample("ours.pal", PaletteBytes()),
                             Sample("empty.pal", QByteArray()), Sample("ours-no-extension", PaletteBytes())};
  // Only files whose contents carry our mark become ours. The foreign file and the empty one keep
  // the other program's type through the *.pal name, while our bytes are recognised even without
  // an extension.
  EXPECT_EQ(TypesOf(files, {system.path()}),
            (QStringList{"application/x-other-palette", PaletteType, "application/x-other-palette", PaletteType}));
}

}  // namespace
