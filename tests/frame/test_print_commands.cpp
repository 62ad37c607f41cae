// File > Print..., Print Preview..., Export PDF..., Export Word Chart... and
// Information > Bead Counts, driven through the real frame offscreen with the
// seam standing in for the print and file dialogs.
#include "frame/GuiTest.h"

#include "export/PdfTools.h"
#include "export/WordChart.h"
#include "frame/BeadCountsForm.h"
#include "frame/Main_Print.h"

#include <QLabel>
#include <QMenu>
#include <QPrintPreviewWidget>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QTableView>
#include <QToolButton>

namespace {

class PrintCommands : public GuiTest {
protected:
  QAction* Item(const char* name) const {
    auto* a = Glintweave->findChild<QAction*>(QString::fromLatin1(name));
    EXPECT_NE(a, nullptr) << name;
    return a;
  }
  TBeadCountsForm* Counts() const { return Glintweave->findChild<TBeadCountsForm*>("BeadCounts_f"); }
  // Paints with the paint tool by clicking the bead's middle in the chart view.
  void PaintAt(TMDIChild* child, int index, TColor color) {
    Glintweave->CurrentPaintColor = color;
    QTest::mouseClick(Glintweave->PaintBtn, Qt::LeftButton);
    const StoredBead& b = child->Pattern->Beads()[std::size_t(index)];
    QWidget* view = child->findChild<QWidget*>(QStringLiteral("ChartView"));
    const QPoint at((b.Left + b.Right) / 2, (b.Top + b.Bottom) / 2);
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

TEST_F(PrintCommands, EveryCommandNeedsAChart) {
  for (const char* name : {"FilePrintItem", "FilePrintPreviewItem", "FileExportPdfItem", "FileExportWordsItem",
                           "BeadCounts1"}) {
    Ui.Clear();
    Item(name)->trigger();
    Settle();
    EXPECT_EQ(Ui.Texts(), QStringList{QString::fromLatin1(ChartRequiredText)}) << name;
  }
  EXPECT_EQ(Ui.PrinterRequests, 0);
  EXPECT_TRUE(Ui.FileRequests.empty());
  EXPECT_EQ(Item("FilePrintItem")->shortcut(), QKeySequence(QStringLiteral("Ctrl+P")));
  // The items sit in the File menu before Exit, and Bead Counts under Information.
  const QList<QAction*> file = Glintweave->File1->actions();
  EXPECT_LT(file.indexOf(Item("FileExportWordsItem")), file.indexOf(Glintweave->FileExitItem));
  EXPECT_GT(file.indexOf(Item("FilePrintItem")), file.indexOf(Glintweave->FileSaveAsItem));
  EXPECT_TRUE(Glintweave->Help1->actions().contains(Item("BeadCounts1")));
}

TEST_F(PrintCommands, PrintGoesThroughThePrintDialogToTheChosenPrinter) {
  TMDIChild* child = NewChart(24, 16, BPbrick);
  ASSERT_NE(child, nullptr);
  PaintAt(child, 5, 0x0000FF);
  for (const bool grey : {false, true}) {
    const QString file = Path(grey ? "grey.pdf" : "colour.pdf");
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

TEST_F(PrintCommands, ExportsWriteThePdfAndTheWordChartWhereTheUserChose) {
  TMDIChild* child = NewChart(15, 11, BPpeyote);
  PaintAt(child, 20, 0xFF0000);
  Ui.SaveFiles.push_back(Path("out.pdf"));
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
  Item("FileExportPdfItem")->trigger();
  Ui.SaveFiles.push_back(Path("no/such/folder/w.txt"));
  Item("FileExportWordsItem")->trigger();
  Settle();
  ASSERT_EQ(Ui.Texts().size(), 1);
  EXPECT_TRUE(Ui.Texts().front().contains("w.txt")) << Ui.Texts().front().toStdString();
}

TEST_F(PrintCommands, BeadCountsFollowTheActiveChartAndItsEdits) {
  TMDIChild* first = NewChart(10, 8);
  Item("BeadCounts1")->trigger();
  Settle();
  TBeadCountsForm* form = Counts();
  ASSERT_NE(form, nullptr);
  EXPECT_TRUE(form->isVisible());
  EXPECT_EQ(TableRows(*form), LegendRows(*first->Pattern));
  EXPECT_EQ(form->BeadCountsTotal->text(), "80 beads, 1 colours");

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

}  // namespace
