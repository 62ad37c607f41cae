#pragma once
// Taking the active chart to the bead table: File > Print..., Print Preview...,
// Export PDF..., Export Word Chart... and Information > Bead Counts. The pages
// themselves come from export/; this unit asks the user and shows progress.
#include "export/ChartPages.h"
#include "platform/SaveFile.h"
#include "platform/UserInterface.h"

#include <QObject>
#include <QString>
#include <functional>

class QAction;
class QPagedPaintDevice;
class QPrinter;
class TBeadCountsForm;
class TGlintweave;
class TMDIChild;

class TPrintCommands : public QObject {
  Q_OBJECT
public:
  // Adds the items to the frame's File and Information menus.
  explicit TPrintCommands(TGlintweave& frame);

  QAction* FilePrintItem = nullptr;
  QAction* FilePrintPreviewItem = nullptr;
  QAction* FileExportPdfItem = nullptr;
  QAction* FileExportWordsItem = nullptr;
  QAction* BeadCounts1 = nullptr;
  TBeadCountsForm* BeadCounts_f = nullptr;

  void FilePrintItemClick();
  void FilePrintPreviewItemClick();
  void FileExportPdfItemClick();
  void FileExportWordsItemClick();
  void BeadCounts1Click();
  // A palette was edited or replaced in place: Bead Counts shows its new names
  // and keys when it is that of the chart it follows.
  void PaletteChanged(const TColorList* list);

  // The name the pages and the word chart give a chart: its file's name
  // without folder and extension, or its caption's.
  static QString ChartName(const TMDIChild& child);

private:
  // Paints the chart's pages on device behind a progress window whose Cancel
  // stops them. False with why set on failure; why empty when cancelled.
  bool PaintPages(QPagedPaintDevice& device, const TMDIChild& child, const TPrintOptions& options,
                  QString& why);
  // Sets printer up for the chart from the kept Export PDF choices, and takes
  // back what the print dialog changed of them.
  static void PrepareForPrinting(QPrinter& printer, const TMDIChild& child, const TPrintOptions& kept);
  static TPrintOptions AsPrinterSetUp(TPrintOptions kept, const QPrinter& printer);
  // Writes an export of the chart to the file the user chose; sets cancelled
  // when the user stopped it, which is then no failure to report.
  using TExportWriter = std::function<TSaveResult(const QString& file, bool& cancelled)>;
  // Asks where the export goes (proposing the chart's name with request's
  // suffix), writes it and reports a failure by the file's name.
  void ExportChart(const TMDIChild& child, TFileRequest request, const TExportWriter& write);
  TGlintweave& Frame;
};
