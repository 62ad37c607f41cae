// The shopping list in the Bead Counts window, Pattern > Bead Type... and
// File > Export SVG..., driven through the real frame offscreen.
#include "frame/GuiTest.h"

#include "export/PdfTools.h"
#include "export/ShoppingList.h"
#include "frame/BeadCountsForm.h"
#include "frame/BeadTypeForm.h"
#include "frame/ExportPdfForm.h"
#include "frame/Main_Print.h"
#include "frame/WidgetUserInterface.h"

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QMenu>
#include <QPdfWriter>
#include <QPrintDialog>
#include <QPushButton>
#include <QSpinBox>
#include <QTableView>

namespace {

// Fixture that drives Bead Counts, Bead Type, Export SVG, Export PDF and Print through the frame,
// finding actions and widgets by their object names.
class ShoppingCommands : public GuiTest {
protected:
  // The ShoppingList group is removed from the user-scope settings before the base SetUp, so spare
  // and pack values kept by an earlier test cannot replace the defaults of 10 and 5.0 checked
  // below.
  void SetUp() override {
    // Every test starts from the window's defaults, whatever the one before kept.
    QSettings(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("Glintweave"),
              QStringLiteral("Glintweave"))
        .remove(QStringLiteral("ShoppingList"));
    GuiTest::SetUp();
  }
  // EXPECT_NE records a missing action but lets the test go on, so the caller gets nullptr back.
  QAction* Item(const char* name) const {
    auto* a = Glintweave->findChild<QAction*>(QString::fromLatin1(name));
    EXPECT_NE(a, nullptr) << name;
    return a;
  }
  // Bead Counts window found by its object name; nullptr until BeadCounts1 has been triggered.
  TBeadCountsForm* Counts() const { return Glintweave->findChild<TBeadCountsForm*>("BeadCounts_f"); }
  template <class T>
  T* Child(QWidget* in, const char* name) const {
    auto* w = in->findChild<T*>(QString::fromLatin1(name));
    EXPECT_NE(w, nullptr) << name;
    return w;
  }
  // Focus, then select-all, so the typed text replaces the old value instead of adding to it;
  // Enter commits it the way a user would.
  static void Type(QAbstractSpinBox* edit, const QString& text) {
    edit->setFocus();
    edit->selectAll();
    QTest::keyClicks(edit, text);
    QTest::keyClick(edit, Qt::Key_Enter);
  }
  // Grams and packs of each row, as the window shows them.
  static QStringList GramsAndPacks(const TBeadCountsForm& form) {
    QStringList rows;
    // Columns 4 and 5 are Grams and Packs, as the header check in CountsShowGramsAndPacks
    // confirms.
    const QAbstractItemModel* m = form.BeadCountsTable->model();
    for (int r = 0; r < m->rowCount(); ++r)
      rows << m->index(r, 4).data().toString() + ' ' + m->index(r, 5).data().toString();
    return rows;
  }
  // A chart of 1000 base beads and 40 red ones, its Bead Counts window showing.
  TBeadCountsForm* CountedChart(TMDIChild*& child) {
    // 40 by 26 gives 1040 beads; painting indices 0 to 39 leaves 1000 base beads.
    child = NewChart(40, 26);
    for (int i = 0; i < 40; ++i) child->Pattern->PaintBeadAt(nullptr, nullptr, i, BeadPainted, 0x0000FF, true);
    Item("BeadCounts1")->trigger();
    Settle();
    TBeadCountsForm* form = Counts();
    // Refresh makes the table count the beads painted above before the form is returned.
    form->Refresh();
    return form;
  }
};

TEST_F(ShoppingCommands, TotalsSayOneBeadOneColourAndOnePackInTheSingular) {
  // A one-bead chart checks the singular wording: 1 x 1.1 / 200 = 0.0055 g, which shows as 0.0 g
  // but still needs 1 pack.
  TMDIChild* child = NewChart(1, 1);
  ASSERT_NE(child, nullptr);
  Item("BeadCounts1")->trigger();
  Settle();
  TBeadCountsForm* form = Counts();
  ASSERT_NE(form, nullptr);
  form->Refresh();
  EXPECT_EQ(form->BeadCountsTotal->text(), "1 bead, 1 colour");
  EXPECT_EQ(Child<QLabel>(form, "ShoppingTotal")->text(), "Total: 1 bead, 0.0 g, 1 pack");
}

TEST_F(ShoppingCommands, CountsShowGramsAndPacksThatFollowSpareAndPack) {
  TMDIChild* child = nullptr;
  TBeadCountsForm* form = CountedChart(child);
  ASSERT_NE(form, nullptr);
  const QAbstractItemModel* m = form->BeadCountsTable->model();
  // Six columns, with grams and packs in the last two.
  ASSERT_EQ(m->columnCount(), 6);
  EXPECT_EQ(m->headerData(4, Qt::Horizontal).toString(), "Grams");
  EXPECT_EQ(m->headerData(5, Qt::Horizontal).toString(), "Packs");
  auto* spare = Child<QSpinBox>(form, "SpareBeads");
  auto* pack = Child<QDoubleSpinBox>(form, "PackGrams");
  // Defaults once SetUp has cleared the settings: 10 spare and 5 g packs.
  EXPECT_EQ(spare->value(), 10);
  EXPECT_DOUBLE_EQ(pack->value(), 5.0);
  // 1000 x 1.1 / 200 = 5.5 g; 40 x 1.1 / 200 = 0.22 g.
  EXPECT_EQ(GramsAndPacks(*form), (QStringList{"5.5 2", "0.2 1"}));
  // 5.5 + 0.22 = 5.72, shown as 5.7 g; the pack total 3 is the sum of the rows' 2 and 1, not 5.72
  // / 5 rounded up.
  EXPECT_EQ(Child<QLabel>(form, "ShoppingTotal")->text(), "Total: 1040 beads, 5.7 g, 3 packs");
  EXPECT_TRUE(Child<QLabel>(form, "BeadTypeLbl")->text().startsWith("Cylinder 11/0"));

  Type(spare, "0");
  EXPECT_EQ(spare->value(), 0);
  // With no spare, 1000 / 200 = 5.0 g fills exactly one 5 g pack.
  EXPECT_EQ(GramsAndPacks(*form), (QStringList{"5.0 1", "0.2 1"}));
  Type(pack, "2.5");
  // With 2.5 g packs, 5.0 g needs 2 packs; 0.2 g still needs 1.
  EXPECT_EQ(GramsAndPacks(*form), (QStringList{"5.0 2", "0.2 1"}));
  EXPECT_EQ(Child<QLabel>(form, "ShoppingTotal")->text(), "Total: 1040 beads, 5.2 g, 3 packs");
  // An edit of the chart moves the grams with the counts.
  for (int i = 40; i < 80; ++i) child->Pattern->PaintBeadAt(nullptr, nullptr, i, BeadPainted, 0x0000FF, true);
  form->Refresh();
  EXPECT_EQ(GramsAndPacks(*form), (QStringList{"4.8 2", "0.4 1"}));
  // The choices are kept for the next run and for the printed legend.
  double keptSpare = -1, keptPack = -1;
  // Reads back the spare and pack size the form stored; the -1 starting values show whether
  // anything was read.
  KeptShoppingChoices(keptSpare, keptPack);
  EXPECT_EQ(keptSpare, 0);
  EXPECT_DOUBLE_EQ(keptPack, 2.5);
}

TEST_F(ShoppingCommands, SaveShoppingListWritesTheCsvThroughTheSaveDialog) {
  TMDIChild* child = nullptr;
  TBeadCountsForm* form = CountedChart(child);
  auto* save = Child<QPushButton>(form, "SaveShoppingList");
  const QString file = Path("list.csv");
  // The queued file name answers the save dialog opened by the click below.
  Ui.SaveFiles = {file};
  QTest::mouseClick(save, Qt::LeftButton);
  Settle();
  EXPECT_TRUE(Ui.Texts().isEmpty()) << Ui.Texts().join('|').toStdString();
  ASSERT_EQ(Ui.FileRequests.size(), 1u);
  // The save request asks for csv as its default suffix.
  EXPECT_EQ(Ui.FileRequests[0].DefaultSuffix, "csv");
  QFile f(file);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  // Lines end in CRLF; empty parts are skipped, so a trailing line ending adds no line.
  const QStringList lines = QString::fromUtf8(f.readAll()).split("\r\n", Qt::SkipEmptyParts);
  // A header line, one line per colour (base, then red), and a total line.
  ASSERT_EQ(lines.size(), 4);
  EXPECT_EQ(lines[0], "key,code,name,colour,beads,grams,packs");
  // The base row ends with its colour, count, grams and packs, matching the table's 5.5 g and 2
  // packs.
  EXPECT_TRUE(lines[1].endsWith(",#C0C0C0,1000,5.5,2")) << lines[1].toStdString();
  EXPECT_TRUE(lines[2].endsWith(",#FF0000,40,0.2,1")) << lines[2].toStdString();
  EXPECT_EQ(lines[3], "Total,,,,1040,5.7,3");
  // A cancelled dialog writes nothing.
  Ui.SaveFiles = {std::nullopt};
  QFile::remove(file);
  QTest::mouseClick(save, Qt::LeftButton);
  EXPECT_FALSE(QFile::exists(file));
}

TEST_F(ShoppingCommands, BeadTypeDialogChangesTheChartsTypeAndItsGrams) {
  TMDIChild* child = nullptr;
  TBeadCountsForm* form = CountedChart(child);
  // Cleared here so the test can see that OK in the dialog marks the chart as changed.
  child->Modified = false;
  QAction* item = Item("BeadType1");
  EXPECT_TRUE(Glintweave->Pattern1->actions().contains(item));
  EXPECT_EQ(item->text(), "Bead Type...");
  // The lambda handles the dialog opened by the trigger below, so it is registered first.
  WhenModal([] {
    auto* dialog = qobject_cast<TBeadTypeForm*>(QApplication::activeModalWidget());
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->BeadTypeBox->currentText(), "Cylinder 11/0");
    // Beads per gram can only be typed for Other; for a named type it is greyed and filled in.
    EXPECT_FALSE(dialog->BeadsPerGramEdit->isEnabled());
    dialog->BeadTypeBox->setCurrentIndex(dialog->BeadTypeBox->findText("Round 8/0"));
    EXPECT_DOUBLE_EQ(dialog->BeadsPerGramEdit->value(), 35);
    QTest::mouseClick(dialog->OkBtn, Qt::LeftButton);
  });
  item->trigger();
  Settle();
  form->Refresh();
  EXPECT_EQ(child->Pattern->Names().BeadType, EBeadType::Round8);
  EXPECT_TRUE(child->Modified);
  // 1000 x 1.1 / 35 = 31.4 g in 7 packs of 5 g.
  EXPECT_EQ(GramsAndPacks(*form), (QStringList{"31.4 7", "1.3 1"}));

  // Other, with beads per gram typed in, survives saving and opening.
  WhenModal([this] {
    auto* dialog = qobject_cast<TBeadTypeForm*>(QApplication::activeModalWidget());
    ASSERT_NE(dialog, nullptr);
    dialog->BeadTypeBox->setCurrentIndex(dialog->BeadTypeBox->findText("Other"));
    ASSERT_TRUE(dialog->BeadsPerGramEdit->isEnabled());
    Type(dialog->BeadsPerGramEdit, "100");
    QTest::mouseClick(dialog->OkBtn, Qt::LeftButton);
  });
  item->trigger();
  Settle();
  EXPECT_EQ(child->Pattern->Names().BeadType, EBeadType::Other);
  EXPECT_DOUBLE_EQ(child->Pattern->Names().BeadsPerGram(), 100);
  // Writing and rereading the pattern file shows that the typed beads per gram is stored with the
  // chart.
  ASSERT_TRUE(child->Pattern->WritePatternFile(Path("typed.bfp")));
  TBeadPattern reread;
  ASSERT_TRUE(reread.ReadPatternFile(Path("typed.bfp")));
  EXPECT_DOUBLE_EQ(reread.Names().BeadsPerGram(), 100);

  // Cancel changes nothing.
  child->Modified = false;
  WhenModal([] {
    auto* dialog = qobject_cast<TBeadTypeForm*>(QApplication::activeModalWidget());
    ASSERT_NE(dialog, nullptr);
    // Picks another type and then cancels; both the type and Modified must stay as they were.
    dialog->BeadTypeBox->setCurrentIndex(0);
    QTest::mouseClick(dialog->CancelBtn, Qt::LeftButton);
  });
  item->trigger();
  Settle();
  EXPECT_EQ(child->Pattern->Names().BeadType, EBeadType::Other);
  EXPECT_FALSE(child->Modified);
}

TEST_F(ShoppingCommands, ExportSvgWritesTheChartWhereTheUserChose) {
  QAction* item = Item("ExportSvg1");
  EXPECT_EQ(item->text(), "Export SVG...");
  const QList<QAction*> file = Glintweave->File1->actions();
  // Export SVG must sit immediately after Export Words in the File menu.
  EXPECT_EQ(file.indexOf(item), file.indexOf(Item("FileExportWordsItem")) + 1);
  // No chart: greyed, no dialog.
  EXPECT_FALSE(item->isEnabled());
  item->trigger();
  Settle();
  EXPECT_TRUE(Ui.Texts().isEmpty());
  EXPECT_TRUE(Ui.FileRequests.empty());
  Ui.Clear();

  // 12 x 8 = 96 beads; marking index 3 as removed leaves 95 to draw.
  TMDIChild* child = NewChart(12, 8, BPpeyote);
  child->Pattern->PaintBeadAt(nullptr, nullptr, 3, BeadRemoved, 0, true);
  const QString svg = Path("chart.svg");
  Ui.SaveFiles = {svg};
  item->trigger();
  Settle();
  EXPECT_TRUE(Ui.Texts().isEmpty()) << Ui.Texts().join('|').toStdString();
  ASSERT_EQ(Ui.FileRequests.size(), 1u);
  // An unsaved chart offers NONAME1.svg as its default name.
  EXPECT_EQ(Ui.FileRequests[0].FileName, "NONAME1.svg");
  QFile f(svg);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  const QByteArray bytes = f.readAll();
  // 95 beads, and one legend swatch.
  EXPECT_EQ(bytes.count("<use "), 95);
  EXPECT_EQ(bytes.count("<rect x="), 1);
  // A file that cannot be written is reported by its name.
  Ui.SaveFiles = {Path("missing/folder/chart.svg")};
  item->trigger();
  Settle();
  ASSERT_EQ(Ui.Messages.size(), 1u);
  EXPECT_TRUE(Ui.Messages[0].Text.contains("chart.svg")) << Ui.Messages[0].Text.toStdString();
}

TEST_F(ShoppingCommands, WholeNamesReachTheCountsAndThePdfLegend) {
  const QString name = QStringLiteral("DB1206 Silver-lined dyed bright magenta with a long tail of words");
  TMDIChild* child = NewChart(20, 12);
  // A palette of one entry with a long name and key 'M', used to check that neither the counts nor
  // the PDF cut the name short.
  child->ColorList() = {MakeColorEntry(name, 'M', 0x7A10C4)};
  for (int i = 0; i < 32; ++i) child->Pattern->PaintBeadAt(nullptr, nullptr, i, BeadPainted, 0x7A10C4, true);
  child->Pattern->Names().Colors[0x7A10C4] = {name, QStringLiteral("DB1206"), QStringLiteral("Miyuki Delica 11/0")};
  // PaletteChanged passes the new palette to the print commands used by the PDF export.
  Glintweave->PrintCommands->PaletteChanged(&child->ColorList());
  Item("BeadCounts1")->trigger();
  Settle();
  TBeadCountsForm* form = Counts();
  form->Refresh();
  const QAbstractItemModel* m = form->BeadCountsTable->model();
  // Two rows: the base beads and the named colour.
  ASSERT_EQ(m->rowCount(), 2);
  // Column 2 holds the whole name.
  EXPECT_EQ(m->index(1, 2).data().toString(), name);

  const QString pdf = Path("named.pdf");
  Ui.SaveFiles = {pdf};
  WhenModal([] {
    auto* dialog = QApplication::activeModalWidget();
    ASSERT_NE(dialog, nullptr);
    // Accepts the export dialog with its default settings.
    QTest::mouseClick(dialog->findChild<QPushButton*>("OkBtn"), Qt::LeftButton);
  });
  Item("FileExportPdfItem")->trigger();
  Settle();
  const int pages = PdfPages(pdf);
  // The legend is read from page 3, so the export must have at least that many pages.
  ASSERT_GE(pages, 3);
  // Wrapped in its column, every word is there, and the grams and packs beside it.
  const QString legend = PdfText(pdf, 3, 3).simplified();
  EXPECT_TRUE(legend.contains("Grams Packs")) << legend.toStdString();
  for (const QString& word : name.split(' ')) EXPECT_TRUE(legend.contains(word)) << word.toStdString();
  EXPECT_TRUE(legend.contains("M #C4107A DB1206 Silver-lined dyed bright magenta")) << legend.toStdString();
  // 32 x 1.1 / 200 = 0.176, shown as 0.2 g in 1 pack.
  EXPECT_TRUE(legend.contains(QRegularExpression(R"(\b32 0\.2 1\b)"))) << legend.toStdString();
}

TEST_F(ShoppingCommands, PdfAndPrintDialogsSetThePageOverlap) {
  // The ExportPdf group is removed so the overlap starts at its default of 2.
  QSettings(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("Glintweave"), QStringLiteral("Glintweave"))
      .remove(QStringLiteral("ExportPdf"));
  // A 150-wide chart spans more than one page, so later pages repeat overlapping columns.
  TMDIChild* child = NewChart(150, 30);
  ASSERT_NE(child, nullptr);
  const QString pdf = Path("overlap.pdf");
  Ui.SaveFiles = {pdf};
  WhenModal([] {
    auto* form = qobject_cast<TExportPdfForm*>(QApplication::activeModalWidget());
    ASSERT_NE(form, nullptr);
    ASSERT_NE(form->PageOverlap, nullptr);
    EXPECT_EQ(form->PageOverlap->objectName(), "PageOverlap");
    EXPECT_EQ(form->PageOverlap->value(), 2);
    EXPECT_EQ(form->PageOverlap->minimum(), 0);
    EXPECT_EQ(form->PageOverlap->maximum(), 5);
    Type(form->PageOverlap, "4");
    QTest::mouseClick(form->OkBtn, Qt::LeftButton);
  });
  Item("FileExportPdfItem")->trigger();
  Settle();
  // The overlap typed in the dialog is kept in the stored print options.
  EXPECT_EQ(KeptPrintOptions().PageOverlap, 4);
  // The pages were laid out with that overlap: each chart page after the
  // first repeats four columns.
  QPdfWriter probe(Path("probe.pdf"));
  // A separate 600 dpi probe writer with the same page layout recomputes the tiles, so the test
  // can check the overlap each page was given.
  probe.setResolution(600);
  probe.setPageLayout(PageLayoutFor(KeptPrintOptions()));
  TChartPages pages(*child->Pattern, "overlap", KeptPrintOptions());
  pages.Layout(probe);
  ASSERT_GE(pages.Tiles().size(), 2u);
  EXPECT_EQ(pages.Tiles()[1].OverlapColumns, 4);
  // The exported PDF must have as many pages as this layout produces.
  EXPECT_EQ(PdfPages(pdf), pages.PageCount());

  // The print dialog carries the same setting on a page of its own.
  TWidgetUserInterface screen;
  // For the rest of the test the frame uses the screen interface, so Print opens a QPrintDialog
  // that the lambda can find as the active modal widget.
  TScopedUI shown(screen);
  int seen = -1;
  WhenModal([&seen] {
    auto* dialog = qobject_cast<QPrintDialog*>(QApplication::activeModalWidget());
    ASSERT_NE(dialog, nullptr);
    auto* overlap = dialog->findChild<QSpinBox*>("PageOverlap");
    ASSERT_NE(overlap, nullptr);
    seen = overlap->value();
    // Rejecting the dialog closes it without printing.
    dialog->reject();
  });
  Item("FilePrintItem")->trigger();
  Settle();
  EXPECT_EQ(seen, 4);
  // No option tabs may be left behind once the print dialog has closed.
  EXPECT_TRUE(PrintDialogOptionTabs.isEmpty());
}

}  // namespace
