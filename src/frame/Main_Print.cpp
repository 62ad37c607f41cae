// Print, print preview, PDF and word chart export of the active chart.
#include "frame/Main_Print.h"

#include "chartwindow/ChildWin.h"
#include "export/WordChart.h"
#include "frame/BeadCountsForm.h"
#include "frame/ExportPdfForm.h"
#include "frame/Main.h"
#include "frame/WidgetUserInterface.h"
#include "platform/SaveFile.h"
#include "platform/UserInterface.h"

#include <QAction>
#include <QMdiArea>
#include <QMenu>
#include <QPdfWriter>
#include <QPointer>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QProgressDialog>
#include <QFormLayout>
#include <QSpinBox>

namespace {

// The object name is what lets the item be looked up later by name with findChild; the parent owns
// the action.
QAction* MakeItem(QObject* parent, const char* name, const QString& caption) {
  auto* a = new QAction(caption, parent);
  a->setObjectName(QString::fromLatin1(name));
  return a;
}

// Stands in for the reason when the PDF painting stops without one, so the save is not left
// without a message while the cancelled flag keeps it from being reported.
const QString CancelledText = QStringLiteral("printing was cancelled");

}  // namespace

// The items are owned by the frame, not by this object; the menus are arranged first, then the
// items are wired, then the Bead Counts window is made and tied to chart activation.
TPrintCommands::TPrintCommands(TGlintweave& frame) : QObject(&frame), Frame(frame) {
  setObjectName(QStringLiteral("PrintCommands"));
  FilePrintItem = MakeItem(&frame, "FilePrintItem", QStringLiteral("Print..."));
  FilePrintItem->setShortcut(QKeySequence(QStringLiteral("Ctrl+P")));
  FilePrintPreviewItem = MakeItem(&frame, "FilePrintPreviewItem", QStringLiteral("Print Preview..."));
  FileExportPdfItem = MakeItem(&frame, "FileExportPdfItem", QStringLiteral("Export PDF..."));
  FileExportWordsItem = MakeItem(&frame, "FileExportWordsItem", QStringLiteral("Export Word Chart..."));
  BeadCounts1 = MakeItem(&frame, "BeadCounts1", QStringLiteral("Bead Counts"));

  // File: after Save As, in a group of their own before Exit.
  QMenu* file = frame.File1;
  const QList<QAction*> items = file->actions();
  QAction* before = frame.FileExitItem;
  // If a separator comes just before Exit, the group goes above that separator. For example, "Save
  // As, separator, Exit" becomes "Save As, new separator, Print..., Print Preview..., Export
  // PDF..., Export Word Chart..., separator, Exit".
  const int exit = int(items.indexOf(frame.FileExitItem));
  if (exit > 0 && items[exit - 1]->isSeparator()) before = items[exit - 1];
  file->insertSeparator(before);
  for (QAction* a : {FilePrintItem, FilePrintPreviewItem, FileExportPdfItem, FileExportWordsItem})
    file->insertAction(before, a);
  frame.Help1->addAction(BeadCounts1);

  connect(FilePrintItem, &QAction::triggered, this, &TPrintCommands::FilePrintItemClick);
  connect(FilePrintPreviewItem, &QAction::triggered, this, &TPrintCommands::FilePrintPreviewItemClick);
  connect(FileExportPdfItem, &QAction::triggered, this, &TPrintCommands::FileExportPdfItemClick);
  connect(FileExportWordsItem, &QAction::triggered, this, &TPrintCommands::FileExportWordsItemClick);
  connect(BeadCounts1, &QAction::triggered, this, &TPrintCommands::BeadCounts1Click);

  BeadCounts_f = new TBeadCountsForm(&frame);
  // The frame is captured by reference, so the check box and paint colour are read each time the
  // form asks, not when it is made.
  BeadCounts_f->ShownWithoutRow = [&frame]() -> std::optional<TColor> {
    if (frame.ShowOnlyColor1 && frame.ShowOnlyColor1->isChecked()) return frame.CurrentPaintColor;
    return std::nullopt;
  };
  // No chart is reported active while another window (Bead Counts itself)
  // has the focus: the counts stay with the chart they show.
  connect(frame.ClientArea, &QMdiArea::subWindowActivated, BeadCounts_f, [this](QMdiSubWindow* window) {
    // A null window with the frame active means no chart is left, so Bead Counts follows whatever
    // ActiveMDIChild gives. A null window with the frame inactive means focus went elsewhere, and
    // the form keeps its chart.
    if (window || Frame.isActiveWindow()) BeadCounts_f->Follow(Frame.ActiveMDIChild());
  });
}

QString TPrintCommands::ChartName(const TMDIChild& child) {
  const QString name = ChartNameOf(child.FileName);
  // An unsaved chart has no usable file name, so the caption gives the name instead.
  return name.isEmpty() ? ChartNameOf(child.Caption()) : name;
}

bool TPrintCommands::PaintPages(QPagedPaintDevice& device, const TMDIChild& child,
                                const TPrintOptions& options, QString& why) {
  QProgressDialog progress(QStringLiteral("Printing %1...").arg(ChartName(child)),
                           QStringLiteral("Cancel"), 0, 100, &Frame);
  progress.setObjectName(QStringLiteral("PrintProgress"));
  progress.setWindowModality(Qt::WindowModal);
  // Window-modal, and shown only if painting lasts past 400 ms. It is not auto-closed at 100, so
  // it stays until this function returns and destroys it.
  progress.setMinimumDuration(400);
  progress.setAutoClose(false);
  // The legend's grams and packs as the Bead Counts window last worked them out.
  TPrintOptions withShopping = options;
  // The copy keeps the caller's options unchanged; only the spare percentage and pack weight are
  // replaced by the kept shopping choices.
  KeptShoppingChoices(withShopping.SparePercent, withShopping.PackGrams);
  TChartPages pages(*child.Pattern, ChartName(child), withShopping);
  const bool ok = pages.Paint(device, why, [&progress](int percent) {
    progress.setValue(percent);
    // Returning false tells the painter to stop; this happens once Cancel has been pressed.
    return !progress.wasCanceled();
  });
  // Clearing why on a cancel is what lets every caller tell a cancel (false, empty why) from a
  // failure (false, reason given).
  if (!ok && progress.wasCanceled()) why.clear();
  return ok;
}

// Printing starts from the choices last made for Export PDF: the paper and
// its orientation, colour or black and white, the bead's size and true scale.
void TPrintCommands::PrepareForPrinting(QPrinter& printer, const TMDIChild& child, const TPrintOptions& kept) {
  printer.setPageLayout(PageLayoutFor(kept));
  printer.setColorMode(kept.BlackAndWhite ? QPrinter::GrayScale : QPrinter::Color);
  printer.setDocName(ChartName(child));
}

// The print dialog has the last word on paper and colour: the pages fill the
// printer's page, and a printer set to grey prints the keys in black on white.
TPrintOptions TPrintCommands::AsPrinterSetUp(TPrintOptions kept, const QPrinter& printer) {
  // Only the colour mode is taken back from the printer; every other kept choice passes through
  // unchanged.
  kept.BlackAndWhite = printer.colorMode() == QPrinter::GrayScale;
  return kept;
}

void TPrintCommands::FilePrintItemClick() {
  TMDIChild* child = Frame.ActiveMDIChild();
  if (!child) {
    TGlintweave::ShowChartRequired();
    return;
  }
  QPrinter printer(QPrinter::HighResolution);
  const TPrintOptions kept = KeptPrintOptions();
  PrepareForPrinting(printer, *child, kept);
  printer.setCreator(QStringLiteral("Glintweave"));
  // The print dialog's own page: how far the chart pages overlap.
  auto pagesTab = std::make_unique<QWidget>();
  pagesTab->setWindowTitle(QStringLiteral("Chart Pages"));
  auto* overlap = new QSpinBox(pagesTab.get());
  overlap->setObjectName(QStringLiteral("PageOverlap"));
  overlap->setRange(0, MaxPageOverlap);
  overlap->setSuffix(QStringLiteral(" beads"));
  overlap->setValue(kept.PageOverlap);
  (new QFormLayout(pagesTab.get()))->addRow(QStringLiteral("Overlap:"), overlap);
  // The extra tab is offered only for this one ChoosePrinter call and is cleared straight after.
  PrintDialogOptionTabs = {pagesTab.get()};
  const bool chosen = UI().ChoosePrinter(printer);
  PrintDialogOptionTabs.clear();
  if (!chosen) return;
  TPrintOptions options = AsPrinterSetUp(kept, printer);
  // Only a changed overlap is stored, on top of the kept options rather than the printer's
  // settings. For example, kept overlap 2 with 3 chosen prints with 3 and keeps 3, while the
  // stored colour choice stays as it was.
  if (overlap->value() != kept.PageOverlap) {
    options.PageOverlap = overlap->value();
    TPrintOptions keep = kept;
    keep.PageOverlap = options.PageOverlap;
    KeepPrintOptions(keep);
  }
  QString why;
  // A cancelled print leaves why empty and is not reported.
  if (!PaintPages(printer, *child, options, why) && !why.isEmpty())
    ShowError(QStringLiteral("Could not print \"%1\": %2").arg(ChartName(*child), why));
}

void TPrintCommands::FilePrintPreviewItemClick() {
  TMDIChild* child = Frame.ActiveMDIChild();
  if (!child) {
    TGlintweave::ShowChartRequired();
    return;
  }
  QPrinter printer(QPrinter::HighResolution);
  const TPrintOptions kept = KeptPrintOptions();
  PrepareForPrinting(printer, *child, kept);
  QPrintPreviewDialog preview(&printer, &Frame);
  preview.setObjectName(QStringLiteral("PrintPreviewDialog"));
  preview.setWindowTitle(QStringLiteral("Print Preview - %1").arg(ChartName(*child)));
  // The preview dialog may outlive the chart, so the paint handler checks the guarded pointer and
  // paints nothing once the chart is gone.
  QPointer<TMDIChild> chart(child);
  connect(&preview, &QPrintPreviewDialog::paintRequested, this, [this, chart, kept](QPrinter* p) {
    if (!chart) return;
    QString why;
    // Colour mode is taken from the preview's own printer on each request; a failure here is not
    // reported.
    PaintPages(*p, *chart, AsPrinterSetUp(kept, *p), why);
  });
  preview.exec();
}

void TPrintCommands::ExportChart(const TMDIChild& child, TFileRequest request, const TExportWriter& write) {
  // For example, a chart named "rose" with suffix "pdf" proposes "rose.pdf".
  request.FileName = ChartName(child) + QLatin1Char('.') + request.DefaultSuffix;
  const std::optional<QString> file = UI().ChooseSaveFile(request);
  // No file, or an empty name, means the user backed out.
  if (!file || file->isEmpty()) return;
  bool cancelled = false;
  const TSaveResult saved = write(*file, cancelled);
  if (!saved && !cancelled) ShowSystemError(saved.Message);
}

void TPrintCommands::FileExportPdfItemClick() {
  TMDIChild* child = Frame.ActiveMDIChild();
  if (!child) {
    TGlintweave::ShowChartRequired();
    return;
  }
  TExportPdfForm form(&Frame);
  form.SetChart(child->Pattern.get());
  form.SetOptions(KeptPrintOptions());
  QPointer<TMDIChild> chart(child);
  // The chart may be closed behind the dialog (a recovery or a script): the
  // finished size must not be worked out from a chart that is gone.
  connect(child, &QObject::destroyed, &form, [&form] { form.SetChart(nullptr); });
  const bool chosen = form.exec() == QDialog::Accepted;
  form.SetChart(nullptr);
  if (!chosen || !chart || chart->Closed()) return;
  const TPrintOptions options = form.Options();
  // The choices are kept as soon as the dialog is accepted, so they stay even if writing the file
  // fails.
  KeepPrintOptions(options);
  ExportChart(*child, {QStringLiteral("Export PDF"), QStringLiteral("PDF (*.pdf)"), QStringLiteral("pdf"), {}, {}},
              [&](const QString& file, bool& cancelled) {
                return SaveWith(file, [&](QIODevice& out, QString& why) {
                  QPdfWriter writer(&out);
                  writer.setTitle(ChartName(*child));
                  writer.setCreator(QStringLiteral("Glintweave"));
                  // The PDF is drawn at 600 dots per inch.
                  writer.setResolution(600);
                  writer.setPageLayout(PageLayoutFor(options));
                  const bool ok = PaintPages(writer, *child, options, why);
                  // False with an empty why can only be a cancel, because PaintPages clears why
                  // only then.
                  if (!ok && why.isEmpty()) {
                    cancelled = true;
                    why = CancelledText;
                  }
                  return ok;
                });
              });
}

void TPrintCommands::FileExportWordsItemClick() {
  TMDIChild* child = Frame.ActiveMDIChild();
  if (!child) {
    TGlintweave::ShowChartRequired();
    return;
  }
  ExportChart(*child,
              {QStringLiteral("Export Word Chart"), QStringLiteral("Text (*.txt)"), QStringLiteral("txt"), {}, {}},
              [child](const QString& file, bool&) {
                // The word chart has no cancel, so the cancelled flag is left untouched.
                return SaveBytes(file, WordChartText(*child->Pattern, ChartName(*child)));
              });
}

void TPrintCommands::BeadCounts1Click() {
  TMDIChild* child = Frame.ActiveMDIChild();
  if (!child) {
    TGlintweave::ShowChartRequired();
    return;
  }
  BeadCounts_f->Follow(child);
  // Following before showing makes the window open on this chart; raise brings it to the front if
  // it was already open.
  BeadCounts_f->show();
  BeadCounts_f->raise();
}

void TPrintCommands::PaletteChanged(const TColorList* list) {
  const TBeadPattern* watched = BeadCounts_f->Tally.Watched();
  // Addresses are compared, so only the very colour list of the pattern Bead Counts watches
  // triggers a refresh. A null list or no watched pattern does nothing.
  if (list && watched && &watched->ColorList() == list) BeadCounts_f->Tally.PaletteChanged();
}
