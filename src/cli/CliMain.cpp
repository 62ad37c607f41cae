// glintweave-cli: works on charts without a display.
#include "cli/CliCommands.h"
#include "platform/Version.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <memory>
#include <cstdio>

// The commands, one unit each.
extern const TCliCommand CliNew;
extern const TCliCommand CliInfo;
extern const TCliCommand CliRender;
extern const TCliCommand CliConvert;
extern const TCliCommand CliPalette;
extern const TCliCommand CliWords;
extern const TCliCommand CliExport;
extern const TCliCommand CliClean;
extern const TCliCommand CliPreview;
extern const TCliCommand CliCounts;

namespace {

const TCliCommand* const Commands[] = {
    &CliNew,
    &CliInfo,
    &CliRender,
    &CliConvert,
    &CliPalette,
    &CliWords,
    &CliExport,
    &CliClean,
    &CliPreview,
    &CliCounts,
};

void PrintToolUsage(std::FILE* out) {
  std::fprintf(out, "Usage: glintweave-cli COMMAND [ARGUMENTS]\n"
                    "       glintweave-cli --version\n\nCommands:\n");
  for (const TCliCommand* c : Commands) std::fprintf(out, "%s\n", c->Usage);
  std::fprintf(out, "\n'glintweave-cli COMMAND --help' tells more about one command.\n");
}

}  // namespace

int CliUsageError(const TCliCommand& command, const QString& problem) {
  if (!problem.isEmpty()) std::fprintf(stderr, "glintweave-cli %s: %s\n", command.Name, qPrintable(problem));
  std::fprintf(stderr, "Usage:\n%s\n", command.Usage);
  return CliUsage;
}

bool CliWantsHelp(const TCliCommand& command, const QStringList& args) {
  if (!args.contains(QStringLiteral("--help")) && !args.contains(QStringLiteral("-h"))) return false;
  std::printf("Usage:\n%s\n", command.Usage);
  return true;
}

std::optional<double> ParseCliNumber(const QString& text) {
  bool ok = false;
  const double value = text.toDouble(&ok);
  if (!ok || !std::isfinite(value)) return std::nullopt;
  return value;
}

TCliArgs ParseCliArgs(const QStringList& args, const QStringList& valueOptions,
                      const QStringList& flags) {
  TCliArgs out;
  for (int i = 0; i < args.size(); ++i) {
    const QString& a = args[i];
    if (a.startsWith(QStringLiteral("--"))) {
      const QString name = a.mid(2);
      if (flags.contains(name)) {
        out.Options.insert(name, QString());
      } else if (valueOptions.contains(name)) {
        if (i + 1 >= args.size()) {
          out.Problem = QStringLiteral("%1 needs a value").arg(a);
          return out;
        }
        out.Options.insert(name, args[++i]);
      } else {
        out.Problem = QStringLiteral("unknown option %1").arg(a);
        return out;
      }
    } else {
      out.Positional << a;
    }
  }
  return out;
}

namespace {
QtMessageHandler QtHandler = nullptr;

// The offscreen platform asks Qt for the session's runtime folder, and Qt warns
// on standard error where there is none (cron, ssh, containers). The folder is
// never used here: a script reading the tool's output gets only the tool's words.
void WithoutRuntimeFolderWarning(QtMsgType type, const QMessageLogContext& context, const QString& message) {
  if (type == QtWarningMsg && message.startsWith(QLatin1String("QStandardPaths: XDG_RUNTIME_DIR not set"))) return;
  if (QtHandler) {
    QtHandler(type, context, message);
    return;
  }
  std::fprintf(stderr, "%s\n", qPrintable(qFormatLogMessage(type, context, message)));
}

// Output a script never received is a failure, even when every command
// succeeded: `info C.bfp > /dev/full` must not look like it worked.
int WithStandardOutputChecked(int exit) {
  if (std::fflush(stdout) == 0 && !std::ferror(stdout)) return exit;
  std::fprintf(stderr, "glintweave-cli: could not write standard output: %s\n", std::strerror(errno));
  return exit == CliSuccess ? CliRefused : exit;
}
}  // namespace

int main(int argc, char** argv) {
  // Pictures need QtGui's image code only, never a display. Printed pages need
  // fonts, which come with a GUI application; the offscreen platform gives one
  // without a display.
  std::unique_ptr<QCoreApplication> app;
  if (argc > 1 && std::strcmp(argv[1], "export") == 0) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QtHandler = qInstallMessageHandler(WithoutRuntimeFolderWarning);
    app = std::make_unique<QGuiApplication>(argc, argv);
  } else {
    app = std::make_unique<QCoreApplication>(argc, argv);
  }
  QStringList args = app->arguments().mid(1);
  if (args.isEmpty()) {
    PrintToolUsage(stderr);
    return CliUsage;
  }
  const QString name = args.takeFirst();
  if (name == QLatin1String("--help") || name == QLatin1String("-h") || name == QLatin1String("help")) {
    PrintToolUsage(stdout);
    return WithStandardOutputChecked(CliSuccess);
  }
  if (name == QLatin1String("--version")) {
    std::printf("glintweave-cli %s\n", GlintweaveVersion);
    return WithStandardOutputChecked(CliSuccess);
  }
  for (const TCliCommand* c : Commands) {
    if (name == QLatin1String(c->Name)) return WithStandardOutputChecked(c->Run(args));
  }
  std::fprintf(stderr, "glintweave-cli: unknown command '%s'\n\n", qPrintable(name));
  PrintToolUsage(stderr);
  return CliUsage;
}
