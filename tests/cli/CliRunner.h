#pragma once
// Runs the built glintweave-cli and collects what it printed.
#include <QProcess>
#include <QStringList>

#include <functional>

struct TCliRun {
  int Exit = -1;
  QString Out, Err;
};

// `inChild`, when given, runs in the child before the program starts (to set
// its limits, say).
inline TCliRun RunCli(const QStringList& args, const std::function<void()>& inChild = {}) {
  QProcess process;
  if (inChild) process.setChildProcessModifier(inChild);
  process.start(QStringLiteral(GLINTWEAVE_BINARY_DIR "/src/glintweave-cli"), args);
  TCliRun run;
  if (!process.waitForFinished(120000)) {
    process.kill();
    process.waitForFinished();
    return run;
  }
  run.Exit = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -2;
  run.Out = QString::fromUtf8(process.readAllStandardOutput());
  run.Err = QString::fromUtf8(process.readAllStandardError());
  return run;
}
