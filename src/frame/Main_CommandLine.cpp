// The program's command line, and opening the pattern files it names.
#include "frame/CommandLine.h"

#include "frame/Main.h"
#include "platform/Version.h"

#include <QFile>
#include <QFileInfo>

#include <cstdio>
#include <exception>

namespace {

const char* const UsageText =
    "Usage: glintweave [FILE.bfp...]\n"
    "Designs bead-weaving charts; each pattern file named opens in a chart window.\n"
    "\n"
    "  -h, --help     show this text and exit\n"
    "  -v, --version  show the version and exit\n"
    "  --             every argument after this is a file name\n";

QStringList ArgumentsOf(int argc, char** argv) {
  QStringList out;
  for (int i = 1; i < argc; ++i) out << QFile::decodeName(argv[i]);
  return out;
}

}  // namespace

TCommandLine ParseCommandLine(const QStringList& args) {
  TCommandLine line;
  bool onlyFiles = false;
  for (const QString& a : args) {
    if (onlyFiles || !a.startsWith(QLatin1Char('-')) || a == QLatin1String("-")) {
      line.Files << a;
    } else if (a == QLatin1String("--")) {
      onlyFiles = true;
    } else if (a == QLatin1String("--help") || a == QLatin1String("-h")) {
      line.Help = true;
    } else if (a == QLatin1String("--version") || a == QLatin1String("-v")) {
      line.Version = true;
    } else if (line.Problem.isEmpty()) {
      line.Problem = QStringLiteral("unknown option %1").arg(a);
    }
  }
  return line;
}

std::optional<int> AnswerInformationOptions(int argc, char** argv) {
  // Only these two are looked for here: the rest may still be Qt's.
  QStringList asked;
  for (const QString& a : ArgumentsOf(argc, argv)) {
    if (a == QLatin1String("--")) break;
    if (a == QLatin1String("--help") || a == QLatin1String("-h") || a == QLatin1String("--version") ||
        a == QLatin1String("-v"))
      asked << a;
  }
  const TCommandLine line = ParseCommandLine(asked);
  if (!line.Help && !line.Version) return std::nullopt;
  std::printf("glintweave %s\n", GlintweaveVersion);
  if (line.Help) std::printf("\n%s", UsageText);
  return 0;
}

std::optional<int> TakeFileArguments(int argc, char** argv, QStringList& files) {
  const TCommandLine line = ParseCommandLine(ArgumentsOf(argc, argv));
  if (!line.Problem.isEmpty()) {
    std::fprintf(stderr, "glintweave: %s\n\n%s", qPrintable(line.Problem), UsageText);
    return 2;
  }
  files = line.Files;
  return std::nullopt;
}

void TGlintweave::OpenFiles(const QStringList& names) {
  // One at a time: a file that cannot be read shows the reader's message and
  // closes its window, and the next one still opens.
  for (const QString& name : names) {
    try {
      // Absolute, so the chart's name says where Save writes it back.
      OpenPatternFile(QFileInfo(name).absoluteFilePath());
    } catch (const std::exception&) {
    }
  }
}
