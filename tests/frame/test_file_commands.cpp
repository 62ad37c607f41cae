// New, Open, Save, Save As, Close and Exit, with the seam answering for the user.
#include "frame/GuiTest.h"

#include <QFile>
#include <QImageReader>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>

namespace {

// This is the message expected when Save rewrites a chart whose name has a bitmap extension; it is
// compared whole, newline included.
const QString BitmapWarning = QStringLiteral(
    "Warning saving in this format data can\nonly be retrieved by converting it back.");

// The seam's queued answers (Answers, OpenFiles, SaveFiles) are consumed in order in place of the
// user, and its records (Messages, FileRequests) show what was asked.
class FileCommands : public GuiTest {
protected:
  // File > New through the dialog, confirmed with OK after edits.
  void NewThroughDialog(const QString& width = QString(), const QString& height = QString(),
                        QRadioButton* TPatternSize_f::*style = nullptr) {
    // The handler is queued before the item is triggered because the dialog is modal, and the
    // trigger does not return until the dialog closes.
    WhenModal([=] {
      if (!width.isEmpty()) PatternSize_f->WidthEdit->setText(width);
      if (!height.isEmpty()) PatternSize_f->HeightEdit->setText(height);
      // The member pointer chooses which of the dialog's radio buttons is clicked, at a fixed
      // point inside it.
      if (style) QTest::mouseClick(PatternSize_f->*style, Qt::LeftButton, {}, QPoint(8, 10));
      // Apply is pressed only while it is enabled, then OK confirms.
      if (PatternSize_f->ApplyBtn->isEnabled()) QTest::mouseClick(PatternSize_f->ApplyBtn, Qt::LeftButton);
      QTest::mouseClick(PatternSize_f->OkBtn, Qt::LeftButton);
    });
    Glintweave->FileNewItem->trigger();
    Settle();
  }
  QStringList Captions() const {
    QStringList out;
    // Captions come in MDIChildren order, which the naming test relies on.
    for (int i = 0; i < Glintweave->MDIChildCount(); ++i)
      out << Glintweave->MDIChildren(i)->Caption();
    return out;
  }
  bool ReadsAsPattern(const QString& file, int width, int height) {
    // A fresh pattern reads the file; the result is false if reading fails or if either dimension
    // differs.
    TBeadPattern p;
    return p.ReadPatternFile(file) && p.BeadPatternWidth() == width && p.BeadPatternHeight() == height;
  }
};

TEST_F(FileCommands, NewThroughTheDialogMakesANonameChartOfTheChosenSize) {
  NewThroughDialog(QStringLiteral("12"), QStringLiteral("7"), &TPatternSize_f::PeyoteRBtn);
  ASSERT_EQ(Glintweave->MDIChildCount(), 1);
  TMDIChild* child = Glintweave->MDIChildren(0);
  EXPECT_EQ(child->FileName, QStringLiteral("NONAME1"));
  EXPECT_EQ(child->Caption(), QStringLiteral("NONAME1"));
  EXPECT_EQ(child->Pattern->BeadPatternWidth(), 12);
  EXPECT_EQ(child->Pattern->BeadPatternHeight(), 7);
  EXPECT_EQ(child->Pattern->BeadPattern(), BPpeyote);
  EXPECT_EQ(Glintweave->NewStyle, BPpeyote);
  EXPECT_TRUE(Glintweave->Peyote1->isChecked());
  EXPECT_FALSE(child->Modified);
  // 16 is the code the ArrowSpBtn click sets in the desktop tests, so a new chart starts with that
  // tool.
  EXPECT_EQ(Glintweave->ToolCode, 16);
  EXPECT_TRUE(Glintweave->FileSaveItem->isEnabled());
}

TEST_F(FileCommands, OkAtOnceHandsOverThirtyByThirtySquare) {
  // With no edits, OK alone accepts the dialog's defaults.
  NewThroughDialog();
  ASSERT_EQ(Glintweave->MDIChildCount(), 1);
  EXPECT_EQ(Glintweave->NewWidth, 30);
  EXPECT_EQ(Glintweave->NewHeight, 30);
  EXPECT_EQ(Glintweave->MDIChildren(0)->Pattern->BeadPattern(), BPsquare);
}

TEST_F(FileCommands, CancelledDialogMakesNothingAndResetsItsReport) {
  WhenModal([] { QTest::mouseClick(PatternSize_f->CancelBtn, Qt::LeftButton); });
  QTest::mouseClick(Glintweave->NewBtn, Qt::LeftButton);
  EXPECT_EQ(Glintweave->MDIChildCount(), 0);
  // Cancelled is cleared again after the dialog reports it, so the next opening starts fresh.
  EXPECT_FALSE(PatternSize_f->Cancelled);
}

TEST_F(FileCommands, ChartsAreNamedAfterTheCountOfOpenCharts) {
  NewChart(3, 3);
  NewChart(3, 3);
  EXPECT_EQ(Captions(), (QStringList{"NONAME1", "NONAME2"}));
  NewThroughDialog();
  EXPECT_EQ(Captions().last(), QStringLiteral("NONAME3"));
  // Close NONAME1: the next chart is a second NONAME3 (the count is 2 + 1).
  Glintweave->ClientArea->setActiveSubWindow(Glintweave->MDIChildren(0));
  // Yes answers the close question for NONAME1.
  Ui.Answers = {TAnswer::Yes};
  Glintweave->FileCloseItem->trigger();
  Settle();
  NewThroughDialog();
  EXPECT_EQ(Captions(), (QStringList{"NONAME2", "NONAME3", "NONAME3"}));
}

TEST_F(FileCommands, ANewChartWiderThanSixteenBitPositionsOpens) {
  // 20000 beads of 7 pixels: 140,008 pixels wide.
  NewThroughDialog(QStringLiteral("20000"), QStringLiteral("10"));
  ASSERT_EQ(Glintweave->MDIChildCount(), 1);
  EXPECT_FALSE(Ui.Texts().contains(QString::fromLatin1(ChartTooLargeText)));
  EXPECT_FALSE(ProgressDlg->isVisible());
  EXPECT_EQ(Glintweave->NewWidth, 20000);
  TMDIChild* child = Glintweave->MDIChildren(0);
  // 140008 is above 65535, the largest unsigned 16-bit value.
  EXPECT_EQ(child->Bitmap.Width(), 140008);
  // The last bead's right edge is 5 + 139993 + 6 = 140004, inside the 140008-pixel bitmap.
  EXPECT_EQ(child->Pattern->Bead(child->Pattern->Beads().size() - 1).Right, 5 + 19999 * 7 + 6);
}

TEST_F(FileCommands, SaveOfANonameChartAsksForANameAndWritesThePatternFile) {
  TMDIChild* child = NewChart(5, 4);
  child->Modified = true;
  const QString file = Path("rose.bfp");
  // The one queued name answers the single save dialog that a nameless chart raises.
  Ui.SaveFiles = {file};
  QTest::mouseClick(Glintweave->SaveBtn, Qt::LeftButton);
  ASSERT_EQ(Ui.FileRequests.size(), 1u);
  // The dialog's title is a single space, and its filter list starts with the bitmap entry while
  // the pattern file type is the one preselected.
  EXPECT_EQ(Ui.FileRequests[0].Title, QStringLiteral(" "));
  EXPECT_TRUE(Ui.FileRequests[0].Filter.startsWith(QStringLiteral("BitMap")));
  EXPECT_TRUE(Ui.FileRequests[0].SelectedFilter.startsWith(QStringLiteral("Bead File Pattern")));
  EXPECT_TRUE(ReadsAsPattern(file, 5, 4));
  EXPECT_EQ(child->FileName, file);
  EXPECT_EQ(child->Caption(), QStringLiteral("rose.bfp"));
  EXPECT_FALSE(child->Modified);
  // A pattern save also empties the undo list.
  EXPECT_TRUE(child->Pattern->UndoList().empty());
}

TEST_F(FileCommands, SaveAsBitmapWritesThePictureWithoutWarningAndLaterSavesWarn) {
  TMDIChild* child = NewChart(5, 4);
  child->Modified = true;
  const QString file = Path("rose.bmp");
  Ui.SaveFiles = {file};
  // Save As to a .bmp path writes the picture, but the caption stays NONAME1 and the chart stays
  // modified while FileName takes the new path.
  Glintweave->FileSaveAsItem->trigger();
  QImage written(file);
  ASSERT_FALSE(written.isNull());
  EXPECT_EQ(written.size(), QSize(child->Bitmap.Width(), child->Bitmap.Height()));
  EXPECT_EQ(written.convertToFormat(QImage::Format_RGB32), child->Bitmap.Image());
  EXPECT_FALSE(Ui.Texts().contains(BitmapWarning));
  EXPECT_EQ(child->Caption(), QStringLiteral("NONAME1"));
  EXPECT_TRUE(child->Modified);
  EXPECT_EQ(child->FileName, file);

  // The file is removed so the check below shows Save wrote it again, straight to FileName with
  // one plain warning and no dialog.
  QFile::remove(file);
  Ui.Clear();
  Glintweave->FileSaveItem->trigger();
  ASSERT_EQ(Ui.Messages.size(), 1u);
  EXPECT_EQ(Ui.Messages[0].Text, BitmapWarning);
  EXPECT_TRUE(Ui.Messages[0].Plain);
  EXPECT_TRUE(Ui.FileRequests.empty());
  EXPECT_FALSE(QImage(file).isNull());
  EXPECT_TRUE(child->Modified);
}

TEST_F(FileCommands, AnExtensionLikeBmpxStillWritesABitmap) {
  TMDIChild* child = NewChart(3, 3);
  // ExtensionOf keeps only three characters, so ".BmPx" counts as "bmp" and the file is written as
  // a bitmap, which QImageReader's format check confirms.
  const QString file = Path("odd.BmPx");
  Ui.SaveFiles = {file};
  Glintweave->FileSaveAsItem->trigger();
  QImageReader reader(file);
  EXPECT_EQ(reader.format(), QByteArray("bmp"));
  EXPECT_EQ(reader.size(), QSize(child->Bitmap.Width(), child->Bitmap.Height()));
}

TEST_F(FileCommands, SaveAsCancelledKeepsTheNameAndWritesNothing) {
  TMDIChild* child = NewChart(3, 3);
  NewChart(3, 3);
  Glintweave->ClientArea->setActiveSubWindow(Glintweave->MDIChildren(1));
  child = Glintweave->MDIChildren(1);
  // std::nullopt answers the dialog as cancelled, so saveAs returns false, the name stays NONAME2
  // and the temporary folder stays empty.
  Ui.SaveFiles = {std::nullopt};
  EXPECT_FALSE(Glintweave->saveAs());
  EXPECT_EQ(child->FileName, QStringLiteral("NONAME2"));
  EXPECT_TRUE(QDir(Dir.path()).entryList(QDir::Files).isEmpty());
}

TEST_F(FileCommands, SaveOfAnOpenedChartWritesStraightBack) {
  const QString file = WritePattern("old.bfp", BPbrick, 4, 3);
  Ui.OpenFiles = {file};
  Glintweave->FileOpenItem->trigger();
  Settle();
  ASSERT_EQ(Glintweave->MDIChildCount(), 1);
  TMDIChild* child = Glintweave->MDIChildren(0);
  EXPECT_EQ(child->Caption(), QStringLiteral("old.bfp"));
  EXPECT_EQ(child->FileName, file);
  EXPECT_EQ(Glintweave->CreateMode, 2);
  EXPECT_EQ(Glintweave->PendingFileName, file);
  // The file is removed so the save has to write it again; because the chart already has a real
  // name, no dialog is asked for.
  QFile::remove(file);
  child->Modified = true;
  Ui.Clear();
  Glintweave->FileSaveItem->trigger();
  EXPECT_TRUE(Ui.FileRequests.empty());
  EXPECT_TRUE(ReadsAsPattern(file, 4, 3));
  EXPECT_FALSE(child->Modified);
}

TEST_F(FileCommands, ANameWithoutADotAsksAgainUntilOneHasIt) {
  TMDIChild* child = NewChart(3, 3);
  child->FileName = QStringLiteral("photo");  // as a converted chart is named
  // "photo" has no dot, so save asks for a name. Each answer without a dot is refused and the
  // dialog is asked for again, until the third answer, good.bfp, is written: three requests in
  // all.
  Ui.SaveFiles = {Path("nodot"), Path("nodot2"), Path("good.bfp")};
  EXPECT_TRUE(Glintweave->save());
  EXPECT_EQ(Ui.FileRequests.size(), 3u);
  EXPECT_TRUE(ReadsAsPattern(Path("good.bfp"), 3, 3));
  EXPECT_EQ(child->Caption(), QStringLiteral("good.bfp"));
}

TEST_F(FileCommands, AFailedPatternWriteKeepsTheChartMarkedAsChanged) {
  TMDIChild* child = NewChart(3, 3);
  child->Modified = true;
  // That folder does not exist under the test path, so the write fails and save returns false.
  child->FileName = Path("no/such/folder/chart.bfp");
  EXPECT_FALSE(Glintweave->save());
  EXPECT_TRUE(child->Modified);
  EXPECT_FALSE(Ui.Messages.empty());  // the writer said why
}

TEST_F(FileCommands, SaveAndSaveAsWithoutAChart) {
  // With no chart, save shows the chart-required message and never opens a dialog.
  EXPECT_FALSE(Glintweave->save());
  EXPECT_EQ(Ui.Texts(), QStringList{QString::fromLatin1(ChartRequiredText)});
  EXPECT_TRUE(Ui.FileRequests.empty());
  Ui.Clear();
  Ui.SaveFiles = {Path("x.bfp")};
  EXPECT_FALSE(Glintweave->saveAs());
  EXPECT_EQ(Ui.FileRequests.size(), 1u);  // the dialog first, then the message
  EXPECT_EQ(Ui.Texts(), QStringList{QString::fromLatin1(ChartRequiredText)});
  EXPECT_EQ(QString::fromLatin1(ChartRequiredText),
            QStringLiteral("A Bead Pattern Window must\n     be selected to try this."));
}

TEST_F(FileCommands, OpeningABadFileLeavesNoWindowAndShowsTheReadersMessage) {
  const QString file = Path("bad.bfp");
  {
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // This text is accepted by no pattern reader.
    f.write("this is not a chart, not even close to one.");
  }
  Ui.OpenFiles = {file};
  QTest::mouseClick(Glintweave->OpenBtn, Qt::LeftButton);
  Settle();
  EXPECT_EQ(Glintweave->MDIChildCount(), 0);
  EXPECT_TRUE(Glintweave->ClientArea->subWindowList().isEmpty());
  EXPECT_FALSE(ProgressDlg->isVisible());
  EXPECT_TRUE(Ui.Texts().contains(QStringLiteral("Wrong version or incompatable file.")));
  // With no window left, Close is disabled again, and the open dialog's filter list starts with
  // the any-file entry.
  EXPECT_FALSE(Glintweave->FileCloseItem->isEnabled());
  ASSERT_EQ(Ui.FileRequests.size(), 1u);
  EXPECT_TRUE(Ui.FileRequests[0].Filter.startsWith(QStringLiteral("Any")));
}

TEST_F(FileCommands, CloseAsksAndOnlyYesCloses) {
  NewChart(3, 3);
  // Ui.Clear at the start of each round means only the Cancel round's message remains, which is
  // why exactly one message is expected below.
  for (TAnswer a : {TAnswer::No, TAnswer::Cancel}) {
    Ui.Clear();
    Ui.Answers = {a};
    Glintweave->FileCloseItem->trigger();
    Settle();
    EXPECT_EQ(Glintweave->MDIChildCount(), 1);
  }
  ASSERT_EQ(Ui.Messages.size(), 1u);
  EXPECT_EQ(Ui.Messages[0].Text, QStringLiteral("Do you want to close NONAME1 ?"));
  EXPECT_EQ(Ui.Messages[0].Caption, QStringLiteral("Warnning"));
  EXPECT_EQ(Ui.Messages[0].Buttons, TButtons::YesNoCancel);
  Ui.Answers = {TAnswer::Yes};
  // Close1 is the chart's own popup item, and Yes closes the chart through it.
  Glintweave->MDIChildren(0)->Close1->trigger();  // the chart's popup "&Close"
  Settle();
  EXPECT_EQ(Glintweave->MDIChildCount(), 0);
  Ui.Clear();
  // Called directly with no chart, the handler shows the chart-required message.
  Glintweave->FileCloseItemClick();
  EXPECT_EQ(Ui.Texts(), QStringList{QString::fromLatin1(ChartRequiredText)});
}

TEST_F(FileCommands, ClosingAModifiedChartAsksBeforeItGoes) {
  TMDIChild* child = NewChart(3, 3);
  child->Modified = true;
  const QString question = QStringLiteral(
      "You Have not saved your changes to NONAME1 \nDo you want to save before you Exit?");
  // Cancel keeps it open.
  Ui.Answers = {TAnswer::Yes, TAnswer::Cancel};
  Glintweave->FileCloseItem->trigger();
  Settle();
  ASSERT_EQ(Ui.Messages.size(), 2u);
  EXPECT_EQ(Ui.Messages[1].Text, question);
  EXPECT_EQ(Ui.Messages[1].Caption, QStringLiteral("Message Box"));
  EXPECT_EQ(Glintweave->MDIChildCount(), 1);
  // Yes with the save dialog cancelled keeps it open too.
  Ui.Clear();
  Ui.Answers = {TAnswer::Yes, TAnswer::Yes};
  // After Yes to both questions, the save dialog returns no name, so nothing closes and one file
  // request is recorded.
  Ui.SaveFiles = {std::nullopt};
  Glintweave->FileCloseItem->trigger();
  Settle();
  EXPECT_EQ(Glintweave->MDIChildCount(), 1);
  EXPECT_EQ(Ui.FileRequests.size(), 1u);
  // Yes with a name saves, then closes.
  Ui.Answers = {TAnswer::Yes, TAnswer::Yes};
  // With a name given, the save goes through, the chart closes, and kept.bfp holds the 3 by 3
  // pattern.
  Ui.SaveFiles = {Path("kept.bfp")};
  Glintweave->FileCloseItem->trigger();
  Settle();
  EXPECT_EQ(Glintweave->MDIChildCount(), 0);
  EXPECT_TRUE(ReadsAsPattern(Path("kept.bfp"), 3, 3));
}

TEST_F(FileCommands, NoClosesAModifiedChartWithoutSaving) {
  TMDIChild* child = NewChart(3, 3);
  child->Modified = true;
  // No to the save question closes the chart without opening a save dialog.
  Ui.Answers = {TAnswer::Yes, TAnswer::No};
  Glintweave->FileCloseItem->trigger();
  Settle();
  EXPECT_EQ(Glintweave->MDIChildCount(), 0);
  EXPECT_TRUE(Ui.FileRequests.empty());
}

TEST_F(FileCommands, ExitAsksAndOnlyYesEnds) {
  // Each No or Cancel to the exit question leaves the frame shown.
  for (TAnswer a : {TAnswer::No, TAnswer::Cancel}) {
    Ui.Answers = {a};
    QTest::mouseClick(Glintweave->ExitBtn, Qt::LeftButton);
    EXPECT_TRUE(Glintweave->isVisible());
  }
  EXPECT_EQ(Ui.Messages.back().Text, QStringLiteral("Do you want to Exit?"));
  EXPECT_EQ(Ui.Messages.back().Caption, QStringLiteral("Warnning"));
  Ui.Answers = {TAnswer::Yes};
  Glintweave->FileExitItem->trigger();
  EXPECT_FALSE(Glintweave->isVisible());
}

TEST_F(FileCommands, ExitWithAModifiedChartCancelledKeepsEverythingOpen) {
  TMDIChild* plain = NewChart(3, 3);
  TMDIChild* changed = NewChart(3, 3);
  changed->Modified = true;
  // Yes answers the exit question and Cancel answers the save question for the changed chart, so
  // neither chart closes.
  Ui.Answers = {TAnswer::Yes, TAnswer::Cancel};
  Glintweave->FileExitItem->trigger();
  Settle();
  EXPECT_TRUE(Glintweave->isVisible());
  EXPECT_EQ(Glintweave->MDIChildCount(), 2);
  EXPECT_FALSE(plain->Closed());
  // The close box asks the same, without the exit question.
  Ui.Clear();
  Ui.Answers = {TAnswer::No};
  // Closing the frame directly skips the exit question. The only message is the save question for
  // NONAME2, and No lets both charts close with the frame, since the unchanged NONAME1 asks
  // nothing.
  Glintweave->close();
  Settle();
  ASSERT_EQ(Ui.Messages.size(), 1u);
  EXPECT_TRUE(Ui.Messages[0].Text.startsWith(QStringLiteral("You Have not saved your changes to NONAME2")));
  EXPECT_FALSE(Glintweave->isVisible());
  EXPECT_EQ(Glintweave->MDIChildCount(), 0);
}

TEST(ExtensionTest, TakesThreeCharactersAfterTheLastDotInLowerCase) {
  // "photo" has no dot and gives its first three letters, while "x." has nothing after its dot and
  // gives an empty extension.
  const std::pair<const char*, const char*> cases[] = {
      {"rose.BMP", "bmp"}, {"rose.bmp", "bmp"}, {"rose.BmPx", "bmp"},
      {"a.b.bfp", "bfp"},  {"photo", "pho"},    {"x.", ""},
  };
  for (const auto& [name, ext] : cases)
    EXPECT_EQ(TGlintweave::ExtensionOf(QString::fromLatin1(name)), QString::fromLatin1(ext)) << name;
  // CaptionOf keeps what follows the last separator, whether backslash or slash, and leaves a bare
  // name unchanged.
  EXPECT_EQ(TGlintweave::CaptionOf(QStringLiteral("C:\\c\\rose.bfp")), QStringLiteral("rose.bfp"));
  EXPECT_EQ(TGlintweave::CaptionOf(QStringLiteral("/tmp/c/rose.bfp")), QStringLiteral("rose.bfp"));
  EXPECT_EQ(TGlintweave::CaptionOf(QStringLiteral("NONAME1")), QStringLiteral("NONAME1"));
}

}  // namespace
