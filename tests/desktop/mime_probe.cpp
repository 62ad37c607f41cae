// Prints the MIME type of each file named, one a line, as the shared MIME
// database that XDG_DATA_DIRS points at decides it from name and contents.
#include <QCoreApplication>
#include <QMimeDatabase>
#include <cstdio>

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  const QMimeDatabase db;
  for (const QString& file : app.arguments().mid(1))
    std::printf("%s\n", qPrintable(db.mimeTypeForFile(file).name()));
  return 0;
}
