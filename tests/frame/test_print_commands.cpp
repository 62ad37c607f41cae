// File > Print..., Print Preview..., Export PDF..., Export Word Chart... and
// Information > Bead Counts, driven through the real frame offscreen with the
// seam standing in for the print and file dialogs.
#include "frame/GuiTest.h"

#include "export/PdfTools.h"
#include "export/WordChart.h"
#include "frame/BeadCountsForm.h"
#include "frame/ExportPdfForm.h"
#include "frame/Main_Print.h"
#include "palette/Pallet.h"
#include "platform/Settings.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QMenu>
#include <QPrintPreviewWidget>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QPushButton>
#include <QTableView>
#include <QToolButton>

namespace {

class PrintCommands : public GuiTest {
protected:
  // The settings group is removed before GuiTest::SetUp builds the frame, so the frame reads the
  // dialog defaults.
  void SetUp() override {
    // Every test starts from the dialog's defaults, whatever the one before kept.
    QSettings(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("Glintweave"),
              QStringLiteral("Glintweave"))
        .remove(QStringLiteral("ExportPdf"));
    GuiTest::SetUp();
  }
  // Runs choose on the Export PDF dialog once it is up, then presses OK
  // (or Cancel) on it as the user would.
  static void WhenExportPdfForm(std::function<void(TExportPdfForm&)> choose, bool ok = true) {
    // Queued before the command is triggered; choose and ok are copied into the callback because
    // it runs later, while the dialog is up and after this function has returned.
    WhenModal([choose, ok] {
      // The cast gives null when the active modal dialog is some other dialog, and the assertion
      // then ends the callback.
      auto* form = qobject_cast<TExportPdfForm*>(QApplication::activeModalWidget());
      ASSERT_NE(form, nullptr);
      EXPECT_EQ(form->objectName(), "ExportPdfForm");
      if (choose) choose(*form);
      // The click closes the modal dialog, which returns control to the command that opened it.
      QTest::mouseClick(ok ? form->OkBtn : form->CancelBtn, Qt::LeftButton);
    });
  }
  // The value is selected first so the typed text replaces it, and key clicks make the spin box's
  // own parsing and change signals run.
  static void Type(QDoubleSpinBox* edit, const QString& text) {
    edit->setFocus();
    edit->selectAll();
    QTest::keyClicks(edit, text);
  }
  // EXPECT is used because an ASSERT cannot appear in a function that returns a value; a missing
  // action is still returned as null.
  QAction* Item(const char* name) const {
    auto* a = Glintweave->findChild<QAction*>(QString::fromLatin1(name));
    EXPECT_NE(a, nullptr) << name;
    return a;
  }
  // Null until Bead Counts has been opened.
  TBeadCountsForm* Counts() const { return Glintweave->findChild<TBeadCountsForm*>("BeadCounts_f"); }
  // Paints with the paint tool by clicking the bead's middle in the chart view.
  void PaintAt(TMDIChild* child, int index, TColor color) {
    // The colour is set on the frame directly; the paint button is then clicked, and the press and
    // release land on the bead's middle: Left 10 and Right 20 give x 15.
    Glintweave->CurrentPaintColor = color;
    QTest::mouseClick(Glintweave->PaintBtn, Qt::LeftButton);
    const PlacedBead b = child->Pattern->Bead(std::size_t(index));
    QWidget* view = child->findChild<QWidget*>(QStringLiteral("ChartView"));
    const QPoint at((b.Left + b.Right) / 2, (b.Top + b.Bottom) / 2);
    // The move comes before the press so the view has its hover position when the press arrives.
    QTest::mouseMove(view, at);
    QTest::mousePress(view, Qt::LeftButton, {}, at);
    QTest::mouseRelease(view, Qt::LeftButton, {}, at);
    Settle();
  }
  // The table as the user sees it: key, colour text and count per row.
  static QStringList TableRows(const TBeadCountsForm& form) {
    QStringList rows;
    const QAbstractItemModel* m = form.BeadCountsTable->model();
    for (int r = 0; r < m->rowCount(); ++r)
      rows << QStringLiteral("%1 %2 %3").arg(m->index(r, 0).data().toString(), m->index(r, 1).data().toString(),
                                             m->index(r, 3).data().toString());
    return rows;
  }
  static QStringList LegendRows(const TBeadPattern& p) {
    QStringList rows;
    for (const TLegendEntry& e : MakeLegend(p).Entries)
      rows << QStringLiteral("%1 %2 %3").arg(e.Key, ColorHexText(e.Color)).arg(e.Count);
    return rows;
  }
};

// Only BeadCounts1 is enabled; triggering a disabled action does nothing, so the greyed items must
// leave no message and open no dialog.
TEST_F(PrintCommands, EveryCommandNeedsAChart) {
  // Printing and the exports are greyed without a chart; Bead Counts says it needs one.
  for (const char* name : {"FilePrintItem", "FilePrintPreviewItem", "FileExportPdfItem", "FileExportWordsItem",
                           "BeadCounts1"}) {
    Ui.Clear();
    const bool greyed = std::string(name) != "BeadCounts1";
    EXPECT_EQ(Item(name)->isEnabled(), !greyed) << name;
    QWidget* modal = nullptr;
    // Records any modal dialog that opens, so the test can show that none came up before the
    // message.
    WhenModal([&modal] { modal = QApplication::activeModalWidget(); });
    Item(name)->trigger();
    Settle();
    EXPECT_EQ(Ui.Texts(), greyed ? QStringList() : QStringList{QString::fromLatin1(ChartRequiredText)}) << name;
    EXPECT_EQ(modal, nullptr) << name;  // no options dialog before the message
  }
  // No printer or file dialog was requested by any of the commands.
  EXPECT_EQ(Ui.PrinterRequests, 0);
  EXPECT_TRUE(Ui.FileRequests.empty());
  EXPECT_EQ(Item("FilePrintItem")->shortcut(), QKeySequence(QStringLiteral("Ctrl+P")));
  // The items sit in the File menu before Exit, and Bead Counts under Information.
  const QList<QAction*> file = Glintweave->File1->actions();
  EXPECT_LT(file.indexOf(Item("FileExportWordsItem")), file.indexOf(Glintweave->FileExitItem));
  EXPECT_GT(file.indexOf(Item("FilePrintItem")), file.indexOf(Glintweave->FileSaveAsItem));
  EXPECT_TRUE(Glintweave->Help1->actions().contains(Item("BeadCounts1")));
}

// A brick chart with one blue bead is printed twice, in colour and in grey. The printer callback
// sends the output to a PDF file, so the page count, cover text, paper size and colour of page 2
// can be read back.
TEST_F(PrintCommands, PrintGoesThroughThePrintDialogToTheChosenPrinter) {
  TMDIChild* child = NewChart(24, 16, BPbrick);
  ASSERT_NE(child, nullptr);
  PaintAt(child, 5, 0x0000FF);
  for (const bool grey : {false, true}) {
    const QString file = Path(grey ? "grey.pdf" : "colour.pdf");
    // file and grey are copied into the callback, so each queued printer keeps the values of its
    // own pass.
    Ui.Printers.push_back([&, file, grey](QPagedPaintDevice& device) {
      auto& printer = dynamic_cast<QPrinter&>(device);
      printer.setOutputFormat(QPrinter::PdfFormat);
      printer.setOutputFileName(file);
      printer.setColorMode(grey ? QPrinter::GrayScale : QPrinter::Color);
      return true;
    });
    Item("FilePrintItem")->trigger();
    Settle();
    EXPECT_TRUE(Ui.Texts().isEmpty()) << Ui.Texts().join('|').toStdString();
    EXPECT_GE(PdfPages(file), 4);
    const QString cover = PdfText(file, 1, 1);
    EXPECT_TRUE(cover.contains("NONAME1")) << cover.toStdString();
    EXPECT_TRUE(cover.contains("24 x 16 beads"));
    EXPECT_TRUE(PdfPageSize(file).contains("A4"));
    const QImage chartPage = PdfPage(file, 2, Path(grey ? "g2" : "c2"));
    ASSERT_FALSE(chartPage.isNull());
    EXPECT_EQ(HasColour(chartPage), !grey);
  }
  EXPECT_EQ(Ui.PrinterRequests, 2);
  // Cancelled: nothing printed.
  Ui.Printers.push_back([](QPagedPaintDevice&) { return false; });
  Item("FilePrintItem")->trigger();
  Settle();
  EXPECT_EQ(Ui.PrinterRequests, 3);
  EXPECT_EQ(QDir(Dir.path()).entryList({"*.pdf"}).size(), 2);
}

// The callback reads the preview's object name and the page count of its preview widget, or -1
// when there is no widget.
TEST_F(PrintCommands, PrintPreviewShowsThePages) {
  NewChart(12, 12);
  QString shown;
  int pages = -1;
  WhenModal([&] {
    if (auto* d = qobject_cast<QPrintPreviewDialog*>(QApplication::activeModalWidget())) {
      shown = d->objectName();
      pages = d->findChild<QPrintPreviewWidget*>() ? d->findChild<QPrintPreviewWidget*>()->pageCount() : -1;
    }
  });
  Item("FilePrintPreviewItem")->trigger();
  Settle();
  EXPECT_EQ(shown, "PrintPreviewDialog");
  EXPECT_GE(pages, 4);
}

// The save dialog answers are queued before each command. The PDF is exported with the dialog's
// defaults, and the word chart must equal WordChartText for the chart named NONAME1.
TEST_F(PrintCommands, ExportsWriteThePdfAndTheWordChartWhereTheUserChose) {
  TMDIChild* child = NewChart(15, 11, BPpeyote);
  PaintAt(child, 20, 0xFF0000);
  Ui.SaveFiles.push_back(Path("out.pdf"));
  WhenExportPdfForm({});
  Item("FileExportPdfItem")->trigger();
  Settle();
  EXPECT_GE(PdfPages(Path("out.pdf")), 4);
  ASSERT_FALSE(Ui.FileRequests.empty());
  EXPECT_TRUE(Ui.FileRequests.back().Filter.contains("*.pdf"));

  Ui.SaveFiles.push_back(Path("out.txt"));
  Item("FileExportWordsItem")->trigger();
  Settle();
  QFile words(Path("out.txt"));
  ASSERT_TRUE(words.open(QIODevice::ReadOnly));
  EXPECT_EQ(words.readAll(), WordChartText(*child->Pattern, "NONAME1"));

  // Cancelled dialogs write nothing; a folder that is not there is refused by name.
  Ui.SaveFiles.push_back(std::nullopt);
  WhenExportPdfForm({});
  Item("FileExportPdfItem")->trigger();
  Ui.SaveFiles.push_back(Path("no/such/folder/w.txt"));
  Item("FileExportWordsItem")->trigger();
  Settle();
  ASSERT_EQ(Ui.Texts().size(), 1);
  EXPECT_TRUE(Ui.Texts().front().contains("w.txt")) << Ui.Texts().front().toStdString();
}

// The finished size of a pdfinfo page size line's width and height, in points.
QSizeF PageSizePts(const QString& line) {
  // Splits on spaces, so "595.28 x 841.89 pts (A4)" gives 595.28 by 841.89; a line with fewer than
  // three parts gives an empty size.
  const QStringList wh = line.split(' ');
  return wh.size() >= 3 ? QSizeF(wh[0].toDouble(), wh[2].toDouble()) : QSizeF();
}

// A brick chart with one blue bead is exported once per case. Each case checks the finished size
// shown before and after the choices, the paper and orientation of the PDF, the cover text,
// whether "5 cm" appears on page 2, and whether any chart page is in colour.
TEST_F(PrintCommands, ExportPdfTakesEveryChoiceOfItsDialogToThePdf) {
  TMDIChild* child = NewChart(24, 16, BPbrick);
  PaintAt(child, 5, 0x0000FF);
  const struct {
    const char* Name;
    std::function<void(TExportPdfForm&)> Choose;
    const char* Paper;
    bool Landscape, Colour, TrueScale;
    const char* Finished;
  } cases[] = {
      {"defaults", {}, "A4", false, true, false, "39 x 21 mm"},
      {"letter landscape",
       [](TExportPdfForm& f) {
         f.PaperBox->setFocus();
         // One step down in the paper box moves from A4 to letter, as the case's paper shows.
         QTest::keyClick(f.PaperBox, Qt::Key_Down);
         QTest::mouseClick(f.LandscapeBtn, Qt::LeftButton);
       },
       "letter", true, true, false, "39 x 21 mm"},
      {"black and white", [](TExportPdfForm& f) { QTest::mouseClick(f.BlackWhiteBtn, Qt::LeftButton); }, "A4",
       false, false, false, "39 x 21 mm"},
      // Brick turns the bead: 2 mm along the row in a square chart is its height here.
      {"bead size",
       [](TExportPdfForm& f) {
         // Width 2 alone already changes the height, 21 to 32 mm, because brick turns the bead;
         // height 3 then makes the width 74 mm.
         Type(f.BeadWidthEdit, "2");
         EXPECT_EQ(f.FinishedSizeLbl->text(), "39 x 32 mm");
         Type(f.BeadHeightEdit, "3");
       },
       "A4", false, true, false, "74 x 32 mm"},
      {"true scale", [](TExportPdfForm& f) { QTest::mouseClick(f.TrueScaleBox, Qt::LeftButton); }, "A4", false,
       true, true, "39 x 21 mm"},
  };
  int n = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    // Each case starts from the defaults again.
    KeepPrintOptions(TPrintOptions());
    const QString file = Path(QStringLiteral("choice%1.pdf").arg(++n));
    Ui.SaveFiles.push_back(file);
    QString shownBefore, shownAfter;
    WhenExportPdfForm([&](TExportPdfForm& f) {
      shownBefore = f.FinishedSizeLbl->text();
      if (c.Choose) c.Choose(f);
      shownAfter = f.FinishedSizeLbl->text();
    });
    Item("FileExportPdfItem")->trigger();
    Settle();
    EXPECT_EQ(shownBefore, "39 x 21 mm");
    EXPECT_EQ(shownAfter, QString::fromLatin1(c.Finished));
    ASSERT_GE(PdfPages(file), 4);
    const QString size = PdfPageSize(file);
    EXPECT_TRUE(size.contains(QString::fromLatin1(c.Paper))) << size.toStdString();
    const QSizeF pts = PageSizePts(size);
    EXPECT_EQ(pts.width() > pts.height(), c.Landscape) << size.toStdString();
    const QString cover = PdfText(file, 1, 1);
    EXPECT_TRUE(cover.contains(QString::fromLatin1(c.Finished))) << cover.toStdString();
    EXPECT_EQ(PdfText(file, 2, 2).contains("5 cm"), c.TrueScale);
    // Every chart page (the cover's picture may keep its colours).
    const int pages = PdfPages(file);
    bool coloured = false;
    for (int page = 2; page <= pages; ++page)
      coloured = coloured || HasColour(PdfPage(file, page, Path(QStringLiteral("p%1-%2").arg(n).arg(page))));
    EXPECT_EQ(coloured, c.Colour);
  }
  EXPECT_TRUE(Ui.Texts().isEmpty()) << Ui.Texts().join('|').toStdString();
}

// Print and Print Preview start from the choices last made for Export PDF;
// the print dialog still has the last word on colour.
TEST_F(PrintCommands, PrintingStartsFromTheExportPdfChoices) {
  NewChart(24, 16, BPbrick);
  PaintAt(Glintweave->ActiveMDIChild(), 5, 0x0000FF);
  // Every choice is set away from the default, so each one shows up in the printer that is offered
  // and in the PDF.
  TPrintOptions kept;
  kept.Letter = kept.Landscape = kept.BlackAndWhite = kept.TrueScale = true;
  kept.BeadWidthMm = 2;
  kept.BeadHeightMm = 3;
  KeepPrintOptions(kept);
  for (const bool colourChosen : {false, true}) {
    SCOPED_TRACE(colourChosen ? "colour chosen in the print dialog" : "as kept");
    const QString file = Path(colourChosen ? "kept-colour.pdf" : "kept.pdf");
    QPageLayout offered;
    QPrinter::ColorMode offeredColour = QPrinter::Color;
    // Records the layout and colour mode the print dialog would open with, then sends the output
    // to a PDF file; only the second pass switches to colour.
    Ui.Printers.push_back([&, file, colourChosen](QPagedPaintDevice& device) {
      auto& printer = dynamic_cast<QPrinter&>(device);
      offered = printer.pageLayout();
      offeredColour = printer.colorMode();
      printer.setOutputFormat(QPrinter::PdfFormat);
      printer.setOutputFileName(file);
      printer.setPageLayout(offered);  // PDF output starts a fresh page; a real dialog keeps it
      if (colourChosen) printer.setColorMode(QPrinter::Color);
      return true;
    });
    Item("FilePrintItem")->trigger();
    Settle();
    EXPECT_EQ(offered.pageSize().id(), QPageSize::Letter);
    EXPECT_EQ(offered.orientation(), QPageLayout::Landscape);
    // Black and white in the kept choices comes to the print dialog as grayscale.
    EXPECT_EQ(offeredColour, QPrinter::GrayScale);
    ASSERT_GE(PdfPages(file), 2);
    const QString size = PdfPageSize(file);
    EXPECT_TRUE(size.contains("letter")) << size.toStdString();
    const QSizeF pts = PageSizePts(size);
    EXPECT_GT(pts.width(), pts.height());
    EXPECT_TRUE(PdfText(file, 1, 1).contains("74 x 32 mm"));
    EXPECT_TRUE(PdfText(file, 2, 2).contains("5 cm"));
    EXPECT_EQ(HasColour(PdfPage(file, 2, Path(colourChosen ? "kc2" : "k2"))), colourChosen);
  }
  EXPECT_TRUE(Ui.Texts().isEmpty()) << Ui.Texts().join('|').toStdString();

  // The preview's printer must start from the same kept choices; the dialog is rejected once they
  // are read.
  QPageLayout previewed;
  QPrinter::ColorMode previewColour = QPrinter::Color;
  WhenModal([&] {
    if (auto* d = qobject_cast<QPrintPreviewDialog*>(QApplication::activeModalWidget())) {
      previewed = d->printer()->pageLayout();
      previewColour = d->printer()->colorMode();
      d->reject();
    }
  });
  Item("FilePrintPreviewItem")->trigger();
  Settle();
  EXPECT_EQ(previewed.pageSize().id(), QPageSize::Letter);
  EXPECT_EQ(previewed.orientation(), QPageLayout::Landscape);
  EXPECT_EQ(previewColour, QPrinter::GrayScale);
}

// Landscape is clicked and the dialog is then left by Cancel or by Escape; neither may ask for a
// file, write a PDF, keep Landscape or show a message.
TEST_F(PrintCommands, CancellingTheExportPdfDialogWritesNothingAndKeepsNothing) {
  NewChart(10, 10);
  for (const bool escape : {false, true}) {
    WhenModal([escape] {
      auto* form = qobject_cast<TExportPdfForm*>(QApplication::activeModalWidget());
      ASSERT_NE(form, nullptr);
      QTest::mouseClick(form->LandscapeBtn, Qt::LeftButton);
      if (escape)
        QTest::keyClick(form, Qt::Key_Escape);
      else
        QTest::mouseClick(form->CancelBtn, Qt::LeftButton);
    });
    Item("FileExportPdfItem")->trigger();
    Settle();
  }
  EXPECT_TRUE(Ui.FileRequests.empty());
  EXPECT_TRUE(QDir(Dir.path()).entryList({"*.pdf"}).isEmpty());
  EXPECT_FALSE(KeptPrintOptions().Landscape);
  EXPECT_TRUE(Ui.Texts().isEmpty());
}

// Every choice is changed and kept by OK; the frame is then destroyed and made again, so the next
// dialog must read them back from the settings.
TEST_F(PrintCommands, TheExportPdfChoicesAreRememberedByTheNextFrame) {
  NewChart(10, 10, BPpeyote);
  Ui.SaveFiles.push_back(Path("kept.pdf"));
  WhenExportPdfForm([](TExportPdfForm& f) {
    f.PaperBox->setFocus();
    QTest::keyClick(f.PaperBox, Qt::Key_Down);
    QTest::mouseClick(f.LandscapeBtn, Qt::LeftButton);
    QTest::mouseClick(f.BlackWhiteBtn, Qt::LeftButton);
    Type(f.BeadWidthEdit, "2.5");
    Type(f.BeadHeightEdit, "3.25");
    QTest::mouseClick(f.TrueScaleBox, Qt::LeftButton);
  });
  Item("FileExportPdfItem")->trigger();
  Settle();
  ASSERT_GE(PdfPages(Path("kept.pdf")), 4);

  // A new frame, as at the next start.
  DestroyApplicationForms();
  Settle();
  CreateApplicationForms();
  Glintweave->show();
  Settle();
  NewChart(10, 10, BPpeyote);
  TPrintOptions shown;
  QString finished;
  WhenExportPdfForm(
      [&](TExportPdfForm& f) {
        shown = f.Options();
        finished = f.FinishedSizeLbl->text();
        // The 11/0 cylinder bead is one click away.
        QTest::mouseClick(f.DefaultBeadBtn, Qt::LeftButton);
        EXPECT_DOUBLE_EQ(f.BeadWidthEdit->value(), 1.3);
        EXPECT_DOUBLE_EQ(f.BeadHeightEdit->value(), 1.6);
      },
      false);
  Item("FileExportPdfItem")->trigger();
  Settle();
  EXPECT_TRUE(shown.Letter);
  EXPECT_TRUE(shown.Landscape);
  EXPECT_TRUE(shown.BlackAndWhite);
  EXPECT_DOUBLE_EQ(shown.BeadWidthMm, 2.5);
  EXPECT_DOUBLE_EQ(shown.BeadHeightMm, 3.25);
  EXPECT_TRUE(shown.TrueScale);
  // Peyote staggers columns: 10 x 2.5 wide, 10.5 x 3.25 tall.
  EXPECT_EQ(finished, "25 x 34 mm");
}

// Each dialog is cancelled once its hint has been read; only the brick chart's hint says the bead
// is turned.
TEST_F(PrintCommands, TheExportPdfDialogNamesTheChartsOwnStitch) {
  const struct {
    EPattern Style;
    const char* Stitch;
    bool Turned;
  } cases[] = {
      {BPsquare, "square", false},
      {BPpeyote, "peyote", false},
      {BP2DropPeyote, "two-drop", false},
      {BPbrick, "brick", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Stitch);
    NewChart(10, 10, c.Style);
    QString hint;
    WhenExportPdfForm([&](TExportPdfForm& f) { hint = f.BeadHintLbl->text(); }, false);
    Item("FileExportPdfItem")->trigger();
    Settle();
    EXPECT_TRUE(hint.contains(QStringLiteral("this %1 chart").arg(c.Stitch))) << hint.toStdString();
    EXPECT_EQ(hint.contains("turns it"), c.Turned) << hint.toStdString();
  }
}

// Values are written straight into the settings. Each out-of-range or unreadable value falls back
// to the default on its own, 0.5 and 20.0 are kept, and Letter is kept whatever the sizes are. The
// group is removed after each case.
TEST_F(PrintCommands, KeptChoicesOutOfRangeFallBackToTheDefaults) {
  const TPrintOptions defaults;
  const struct {
    QVariant Width, Height;
    double WantWidth, WantHeight;
  } cases[] = {
      {0.2, 25.0, defaults.BeadWidthMm, defaults.BeadHeightMm},
      {"wide", "nan", defaults.BeadWidthMm, defaults.BeadHeightMm},
      {0.5, 20.0, 0.5, 20.0},
      {QVariant(), 4.0, defaults.BeadWidthMm, 4.0},
  };
  for (const auto& c : cases) {
    KeepChoices("ExportPdf", {{"BeadWidthMm", c.Width}, {"BeadHeightMm", c.Height}, {"Letter", true}});
    const TPrintOptions kept = KeptPrintOptions();
    EXPECT_DOUBLE_EQ(kept.BeadWidthMm, c.WantWidth) << c.Width.toString().toStdString();
    EXPECT_DOUBLE_EQ(kept.BeadHeightMm, c.WantHeight) << c.Height.toString().toStdString();
    EXPECT_TRUE(kept.Letter);
    QSettings(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("Glintweave"),
              QStringLiteral("Glintweave"))
        .remove(QStringLiteral("ExportPdf"));
  }
}

// A 10 by 8 chart starts with 80 beads of one colour. Two blue beads and one green give three
// rows; undoing the green paint leaves two.
TEST_F(PrintCommands, BeadCountsFollowTheActiveChartAndItsEdits) {
  TMDIChild* first = NewChart(10, 8);
  Item("BeadCounts1")->trigger();
  Settle();
  TBeadCountsForm* form = Counts();
  ASSERT_NE(form, nullptr);
  EXPECT_TRUE(form->isVisible());
  EXPECT_EQ(TableRows(*form), LegendRows(*first->Pattern));
  EXPECT_EQ(form->BeadCountsTotal->text(), "80 beads, 1 colour");

  PaintAt(first, 3, 0x0000FF);
  PaintAt(first, 4, 0x0000FF);
  PaintAt(first, 12, 0x00FF00);
  EXPECT_EQ(TableRows(*form), LegendRows(*first->Pattern));
  EXPECT_EQ(TableRows(*form).size(), 3);
  Glintweave->Undo1->trigger();
  Settle();
  EXPECT_EQ(TableRows(*form), LegendRows(*first->Pattern));
  EXPECT_EQ(TableRows(*form).size(), 2);

  TMDIChild* second = NewChart(5, 5, BPpeyote);
  Glintweave->ClientArea->setActiveSubWindow(second);
  Settle();
  EXPECT_EQ(TableRows(*form), LegendRows(*second->Pattern));
  PaintAt(second, 0, 0x123456);
  EXPECT_EQ(TableRows(*form), LegendRows(*second->Pattern));

  // Row edits recount; closing the chart empties the table.
  second->Pattern->AddRow(0);
  Settle();
  EXPECT_EQ(TableRows(*form), LegendRows(*second->Pattern));
  second->CloseWithoutAsking();
  Settle();
  // After the second chart closes, the first may or may not be active, so both outcomes are
  // accepted.
  if (TMDIChild* active = Glintweave->ActiveMDIChild()) {
    EXPECT_EQ(TableRows(*form), LegendRows(*active->Pattern));
  } else {
    EXPECT_TRUE(TableRows(*form).isEmpty());
  }
  first->CloseWithoutAsking();
  Settle();
  EXPECT_TRUE(TableRows(*form).isEmpty());
  EXPECT_TRUE(form->BeadCountsTotal->text().isEmpty());
}

// The recount total is noted once the table is shown; adding, renaming and changing the key of the
// colour in the palette editor must update the name and key columns without raising it.
TEST_F(PrintCommands, BeadCountsShowRenamedColoursWithoutARecount) {
  TMDIChild* child = NewChart(8, 6);
  const TColor jet = MakeColor(7, 8, 9);
  PaintAt(child, 3, jet);
  PaintAt(child, 4, jet);
  Item("BeadCounts1")->trigger();
  Settle();
  TBeadCountsForm* form = Counts();
  ASSERT_NE(form, nullptr);
  const int recounts = form->Tally.Recounts();
  auto rowOf = [form](TColor color) {
    const QAbstractItemModel* m = form->BeadCountsTable->model();
    for (int r = 0; r < m->rowCount(); ++r)
      if (m->index(r, 1).data().toString() == ColorHexText(color)) return r;
    return -1;
  };
  auto cell = [form](int row, int column) { return form->BeadCountsTable->model()->index(row, column).data().toString(); };
  ASSERT_GE(rowOf(jet), 0);
  // The painted colour is not in the chart's palette yet, so its name cell is empty.
  EXPECT_EQ(cell(rowOf(jet), 2), QString());

  // The colour added to the chart's palette in the editor gets a name at once.
  Glintweave->ChangePalette1->trigger();
  Settle();
  PalletChange->PickColor(jet);
  // The click lands at (3,3), inside the button.
  QTest::mouseClick(PalletChange->findChild<QWidget*>("AddBtn"), Qt::LeftButton, {}, QPoint(3, 3));
  Settle();
  const std::size_t at = child->ColorList().size() - 1;
  ASSERT_EQ(child->ColorList()[at].ComponentColor(), jet);
  EXPECT_EQ(cell(rowOf(jet), 2), child->ColorList()[at].NameText());
  EXPECT_FALSE(cell(rowOf(jet), 2).isEmpty());

  // Renamed in the editor's slot that shows it.
  QLineEdit* name = nullptr;
  QLineEdit* id = nullptr;
  // Searches slots 1 to 10 for the name field that shows the new colour's name and takes the print
  // identifier field from the same slot.
  for (int k = 1; k <= 10; ++k) {
    auto* e = PalletChange->findChild<QLineEdit*>(QStringLiteral("ColorName%1").arg(k));
    if (e && e->text() == child->ColorList()[at].NameText()) {
      name = e;
      id = PalletChange->findChild<QLineEdit*>(QStringLiteral("PrintID%1").arg(k));
    }
  }
  ASSERT_NE(name, nullptr);
  name->setFocus(Qt::MouseFocusReason);
  name->selectAll();
  QTest::keyClicks(name, QStringLiteral("Moonstone"));
  QTest::keyClick(name, Qt::Key_Return);
  Settle();
  ASSERT_EQ(child->ColorList()[at].NameText(), "Moonstone");
  EXPECT_EQ(cell(rowOf(jet), 2), "Moonstone");

  // A new print identifier becomes the colour's key.
  ASSERT_NE(id, nullptr);
  id->setFocus(Qt::MouseFocusReason);
  id->selectAll();
  QTest::keyClicks(id, QStringLiteral("q"));
  QTest::keyClick(id, Qt::Key_Return);
  Settle();
  EXPECT_EQ(cell(rowOf(jet), 0), "q");
  EXPECT_EQ(TableRows(*form), LegendRows(*child->Pattern));
  EXPECT_EQ(form->Tally.Recounts(), recounts);
  PalletChange->close();
}

// Adding the colour in the editor changes only the editor's own list, so the table stays as it was
// until Use in Chart copies that list into the chart. The names then appear at the legend's index,
// with no recount.
TEST_F(PrintCommands, BeadCountsTakeTheNamesOfAPaletteUsedInTheChart) {
  TMDIChild* child = NewChart(6, 6);
  const TColor slate = MakeColor(50, 60, 70);
  PaintAt(child, 0, slate);
  Item("BeadCounts1")->trigger();
  Settle();
  TBeadCountsForm* form = Counts();
  ASSERT_NE(form, nullptr);
  const int recounts = form->Tally.Recounts();
  // The editor works on a list of its own, which "Use in Chart" copies into the chart.
  PalletChange->ShowModeless();
  Settle();
  PalletChange->PickColor(slate);
  QTest::mouseClick(PalletChange->findChild<QWidget*>("AddBtn"), Qt::LeftButton, {}, QPoint(3, 3));
  ASSERT_NE(PalletChange->WorkList, child->Pattern->SharedColorList());
  EXPECT_EQ(TableRows(*form), LegendRows(*child->Pattern));
  PalletChange->UseInChart1->trigger();
  Settle();
  const TLegend legend = MakeLegend(*child->Pattern);
  const int at = legend.IndexOf(slate);
  ASSERT_GE(at, 0);
  ASSERT_FALSE(legend.Entries[std::size_t(at)].Name.isEmpty());
  EXPECT_EQ(form->BeadCountsTable->model()->index(at, 2).data().toString(), legend.Entries[std::size_t(at)].Name);
  EXPECT_EQ(TableRows(*form), LegendRows(*child->Pattern));
  EXPECT_EQ(form->Tally.Recounts(), recounts);
  PalletChange->close();
}

}  // namespace
