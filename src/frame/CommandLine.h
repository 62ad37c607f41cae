#pragma once
// The glintweave program's own command line: --help, --version and the
// pattern files to open. Qt's options (-platform, -style ...) are Qt's.
#include <QString>
#include <QStringList>
#include <optional>

struct TCommandLine {
  bool Help = false;
  bool Version = false;
  QStringList Files;  // as given, in order
  QString Problem;    // set for an option the program does not know
};

// args: the arguments after the program's name.
TCommandLine ParseCommandLine(const QStringList& args);

// For --help and --version, found before the application object exists (so
// they work without a display): the exit code after printing; otherwise none.
std::optional<int> AnswerInformationOptions(int argc, char** argv);

// After the application object has taken its own options: the files to open,
// or an exit code after reporting an unknown option.
std::optional<int> TakeFileArguments(int argc, char** argv, QStringList& files);
