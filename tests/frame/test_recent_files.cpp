// File > Recent Files, opening several files at once, the frame's kept place,
// and Information > Help, driven through the real frame.
#include "frame/GuiTest.h"
#include "frame/HelpForm.h"
#include "platform/Settings.h"

#include <QGuiApplication>
#include <QMenu>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QRegularExpression>
#include <QMenuBar>
#include <QTextBrowser>
#include <QToolButton>

namespace {

const QString WrongVersion = QStringLiteral("Wrong version or incompatable file.");

class RecentFiles : public GuiTest {
protected:
  // Clears the kept recent list and rebuilds the submenu before each test, so entries left behind
  // by an earlier test cannot show up in MenuFiles or in ::RecentFiles.
  void SetUp() override {
    GuiTest::SetUp();
    ClearRecentFiles();
    Glintweave->FillRecentFilesMenu();
  }
  // File > Open with the seam choosing name.
  void OpenThroughDialog(const QString& name) {
    // Queues the name for the open-dialog seam to return, then triggers File > Open; Settle lets
    // the queued events run, so the chart is open (or its error shown) before this returns.
    Ui.OpenFiles.push_back(name);
    Glintweave->FileOpenItem->trigger();
    Settle();
  }
  // The menu as the user sees it when it opens: the file of each entry.
  QStringList MenuFiles() {
    // Popping the menu up is what refills it, which is also when missing files are dropped. Settle
    // lets that happen before the entries are read.
    Glintweave->RecentFiles1->popup(QPoint(0, 0));
    Settle();
    QStringList out;
    // Only actions named RecentFile… count, and the Clear item is skipped. Each entry's data holds
    // its full path.
    for (QAction* a : Glintweave->RecentFiles1->actions())
      if (a->objectName().startsWith(QStringLiteral("RecentFile")) && a != Glintweave->RecentFilesClear1)
        out << a->data().toString();
    // Hiding the menu lets the next call pop it up and refill it again.
    Glintweave->RecentFiles1->hide();
    return out;
  }
  // Writes 32 identical bytes, which is not a readable pattern file, so opening it shows
  // WrongVersion.
  QString BadFile(const QString& name) {
    const QString path = Path(name);
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(QByteArray(32, '\x07'));
    return path;
  }
  QStringList Captions() const {
    QStringList out;
    for (int i = 0; i < Glintweave->MDIChildCount(); ++i) out << Glintweave->MDIChildren(i)->Caption();
    return out;
  }
};

TEST_F(RecentFiles, TheSubmenuSitsInTheFileMenuBeforeExit) {
  const QList<QAction*> items = Glintweave->File1->actions();
  // indexOf gives -1 when the submenu is absent, which is why the ASSERT_GE guards the ordering
  // checks after it.
  const qsizetype recent = items.indexOf(Glintweave->RecentFiles1->menuAction());
  const qsizetype saveAs = items.indexOf(Glintweave->FileSaveAsItem);
  const qsizetype exit = items.indexOf(Glintweave->FileExitItem);
  ASSERT_GE(recent, 0);
  EXPECT_GT(recent, saveAs);
  EXPECT_LT(recent, exit);
  // The item just before Exit must be a separator.
  EXPECT_TRUE(items[exit - 1]->isSeparator());
  EXPECT_EQ(Glintweave->findChild<QMenu*>(QStringLiteral("RecentFiles1")), Glintweave->RecentFiles1);
}

TEST_F(RecentFiles, OpenedFilesComeNewestFirstAndTheTenNewestStay) {
  QStringList opened;
  // Prepending keeps opened newest first. Twelve files are opened so that the two oldest must fall
  // off a list that keeps ten.
  for (int i = 0; i < 12; ++i) {
    opened.prepend(WritePattern(QStringLiteral("c%1.bfp").arg(i), BPsquare, 2, 2));
    OpenThroughDialog(opened.front());
  }
  EXPECT_EQ(MenuFiles(), opened.mid(0, 10));
  // Opening one again moves it up instead of listing it twice.
  OpenThroughDialog(opened[5]);
  QStringList expected = opened.mid(0, 10);
  // Reopening the sixth entry brings it to the front and shifts the five above it down one place.
  // The list stays ten long with no duplicate.
  expected.move(5, 0);
  EXPECT_EQ(MenuFiles(), expected);
  // Entries carry access keys 1 to 9 and then 10.
  EXPECT_TRUE(Glintweave->findChild<QAction*>(QStringLiteral("RecentFile1"))->text().startsWith("&1 "));
  // The tenth entry puts its access key on the 0, as in "1&0 ".
  EXPECT_TRUE(Glintweave->findChild<QAction*>(QStringLiteral("RecentFile10"))->text().startsWith("1&0 "));
}

TEST_F(RecentFiles, AFileThatCouldNotBeReadIsNotListed) {
  const QString good = WritePattern(QStringLiteral("good.bfp"), BPbrick, 3, 2);
  OpenThroughDialog(good);
  // The bad file's failed read adds nothing, so only the good file is listed.
  OpenThroughDialog(BadFile(QStringLiteral("bad.bfp")));
  EXPECT_TRUE(Ui.Texts().contains(WrongVersion));
  EXPECT_EQ(MenuFiles(), QStringList{good});
}

TEST_F(RecentFiles, SavingAPatternFileListsItAndSavingAPictureDoesNot) {
  TMDIChild* chart = NewChart(3, 3);
  ASSERT_NE(chart, nullptr);
  Ui.SaveFiles.push_back(Path(QStringLiteral("picture.bmp")));
  // A .bmp save writes a picture, and the list stays empty. Only the later .bfp save is listed.
  ASSERT_TRUE(Glintweave->saveAs(chart));
  EXPECT_TRUE(MenuFiles().isEmpty());
  Ui.SaveFiles.push_back(Path(QStringLiteral("rose.bfp")));
  ASSERT_TRUE(Glintweave->saveAs(chart));
  EXPECT_EQ(MenuFiles(), QStringList{Path(QStringLiteral("rose.bfp"))});
}

TEST_F(RecentFiles, MissingFilesAreDroppedWhenTheMenuOpens) {
  const QString a = WritePattern(QStringLiteral("a.bfp"), BPsquare, 2, 2);
  const QString b = WritePattern(QStringLiteral("b.bfp"), BPsquare, 2, 2);
  OpenThroughDialog(a);
  OpenThroughDialog(b);
  // With a deleted, the next popup drops it from the menu and from the kept list alike.
  ASSERT_TRUE(QFile::remove(a));
  EXPECT_EQ(MenuFiles(), QStringList{b});
  EXPECT_EQ(::RecentFiles(), QStringList{b});
}

TEST_F(RecentFiles, ChoosingAnEntryOpensThatChart) {
  const QString rose = WritePattern(QStringLiteral("rose.bfp"), BPpeyote, 4, 3);
  OpenThroughDialog(rose);
  // Closes without the save prompt, so no answer has to be queued.
  Glintweave->MDIChildren(0)->CloseWithoutAsking();
  Settle();
  ASSERT_EQ(Glintweave->MDIChildCount(), 0);
  ASSERT_EQ(MenuFiles(), QStringList{rose});
  Glintweave->findChild<QAction*>(QStringLiteral("RecentFile1"))->trigger();
  Settle();
  ASSERT_EQ(Glintweave->MDIChildCount(), 1);
  TMDIChild* chart = Glintweave->MDIChildren(0);
  EXPECT_EQ(chart->FileName, rose);
  EXPECT_EQ(chart->Caption(), QStringLiteral("rose.bfp"));
  EXPECT_EQ(chart->Pattern->BeadPattern(), BPpeyote);
  EXPECT_EQ(chart->Pattern->BeadPatternWidth(), 4);
  EXPECT_TRUE(Glintweave->FileCloseItem->isEnabled());
}

TEST_F(RecentFiles, ClearEmptiesTheMenuAndTheKeptList) {
  // Clear starts disabled on an empty list and only becomes enabled once the menu has been filled
  // with an entry.
  EXPECT_FALSE(Glintweave->RecentFilesClear1->isEnabled());
  OpenThroughDialog(WritePattern(QStringLiteral("a.bfp"), BPsquare, 2, 2));
  MenuFiles();
  ASSERT_TRUE(Glintweave->RecentFilesClear1->isEnabled());
  Glintweave->RecentFilesClear1->trigger();
  EXPECT_TRUE(MenuFiles().isEmpty());
  EXPECT_TRUE(::RecentFiles().isEmpty());
  EXPECT_FALSE(Glintweave->RecentFilesClear1->isEnabled());
}

TEST_F(RecentFiles, SeveralFilesOpenAndABadOneInTheMiddleOnlyShowsItsMessage) {
  const QString a = WritePattern(QStringLiteral("a.bfp"), BPbrick, 3, 2);
  const QString bad = BadFile(QStringLiteral("bad.bfp"));
  const QString missing = Path(QStringLiteral("missing.bfp"));
  const QString c = WritePattern(QStringLiteral("c.bfp"), BPsquare, 5, 4);
  // Four names are given: a bad file, a missing one and two good ones. Each unreadable one gives
  // its own message, so there are two messages. The good ones open in order, and the kept list has
  // the later one, c, first.
  Glintweave->OpenFiles({a, bad, missing, c});
  Settle();
  EXPECT_EQ(Captions(), (QStringList{"a.bfp", "c.bfp"}));
  EXPECT_TRUE(Ui.Texts().contains(WrongVersion));
  // One message for each file that could not be read.
  EXPECT_EQ(Ui.Messages.size(), 2u);
  EXPECT_EQ(::RecentFiles(), (QStringList{c, a}));
  EXPECT_EQ(Glintweave->ToolCode, 16);
}

TEST_F(RecentFiles, RelativeNamesOpenAsAbsoluteOnes) {
  const QString a = WritePattern(QStringLiteral("a.bfp"), BPbrick, 3, 2);
  const QString before = QDir::currentPath();
  // The current directory is restored before Settle. The chart's absolute FileName therefore shows
  // the name was resolved when OpenFiles was called.
  ASSERT_TRUE(QDir::setCurrent(Dir.path()));
  Glintweave->OpenFiles({QStringLiteral("a.bfp")});
  QDir::setCurrent(before);
  Settle();
  ASSERT_EQ(Glintweave->MDIChildCount(), 1);
  EXPECT_EQ(Glintweave->MDIChildren(0)->FileName, a);
}

TEST_F(RecentFiles, TheFrameComesBackWhereItWasClosed) {
  const QRect place(37, 41, 733, 512);
  Glintweave->setGeometry(place);
  Settle();
  // The geometry is read back after Settle, because the window system may adjust the requested
  // rectangle. The comparison uses what was really applied.
  const QRect before = Glintweave->geometry();
  ASSERT_TRUE(Glintweave->close());
  DestroyApplicationForms();
  Settle();
  CreateApplicationForms();
  // A freshly created frame has its default 611 by 446 size until RestoreFramePlace applies the
  // kept place.
  EXPECT_EQ(Glintweave->size(), QSize(611, 446));
  Glintweave->RestoreFramePlace();
  Glintweave->show();
  Settle();
  EXPECT_EQ(Glintweave->geometry(), before);
}

TEST_F(RecentFiles, TheFirstStartOpensAtTwoThirdsOfTheScreenCentredAndChartsFillTheWorkspace) {
  // An empty kept geometry stands for a first start.
  KeepFrameGeometry(QByteArray());
  Glintweave->RestoreFramePlace();
  Glintweave->show();
  Settle();
  const QRect room = QGuiApplication::primaryScreen()->availableGeometry();
  // For a 1920 by 1080 workspace, two thirds is 1280 by 720. That is already above 611 by 446, so
  // expandedTo keeps it, and boundedTo only caps it at the screen.
  const QSize want = QSize(611, 446).expandedTo(room.size() * 2 / 3).boundedTo(room.size());
  EXPECT_EQ(Glintweave->size(), want);
  // A tolerance of two pixels allows for rounding when centring.
  EXPECT_LE(std::abs(Glintweave->geometry().center().x() - room.center().x()), 2);
  EXPECT_LE(std::abs(Glintweave->geometry().center().y() - room.center().y()), 2);
  // A big chart's window takes the whole workspace; a small one its chart's size.
  const QSize work = Glintweave->ClientArea->viewport()->size();
  TMDIChild* big = NewChart(1000, 1000);
  ASSERT_NE(big, nullptr);
  EXPECT_EQ(big->size(), work);
  TMDIChild* small = NewChart(4, 3);
  ASSERT_NE(small, nullptr);
  // The small chart's window fits its chart, so the scroller's viewport matches the view exactly.
  EXPECT_EQ(small->Scroller()->viewport()->size(), small->View()->size());
}

TEST_F(RecentFiles, AFrameThatStaysOpenKeepsNoNewPlace) {
  KeepFrameGeometry(QByteArray());
  // The modified chart makes close ask to save. The queued Cancel keeps the frame open, so no
  // geometry is kept.
  NewChart(3, 3)->Modified = true;
  Ui.Answers.push_back(TAnswer::Cancel);
  EXPECT_FALSE(Glintweave->close());
  EXPECT_TRUE(FrameGeometry().isEmpty());
}

class HelpWindow : public GuiTest {};

TEST_F(HelpWindow, F1ShowsTheGuideInItsOwnWindow) {
  ASSERT_NE(Glintweave->HelpContentsItem, nullptr);
  EXPECT_EQ(Glintweave->HelpContentsItem->shortcut(), QKeySequence(Qt::Key_F1));
  EXPECT_TRUE(Glintweave->Help1->actions().contains(Glintweave->HelpContentsItem));
  // The key click only reaches the frame's F1 shortcut when the frame is the active window.
  Glintweave->activateWindow();
  QTest::keyClick(Glintweave, Qt::Key_F1);
  Settle();
  auto* form = Glintweave->findChild<THelpForm*>(QStringLiteral("HelpForm"));
  ASSERT_NE(form, nullptr);
  EXPECT_TRUE(form->isVisible());
  EXPECT_FALSE(form->isModal());
  auto* text = form->findChild<QTextBrowser*>(QStringLiteral("HelpText"));
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(text->documentTitle(), QStringLiteral("Glintweave guide"));
  // Asked again, the same window comes up rather than a second one.
  Glintweave->HelpContentsItem->trigger();
  Settle();
  EXPECT_EQ(Glintweave->findChildren<THelpForm*>().size(), 1);
  QTest::mouseClick(form->findChild<QPushButton*>(QStringLiteral("CloseBtn")), Qt::LeftButton);
  Settle();
  EXPECT_FALSE(form->isVisible());
}

TEST_F(HelpWindow, TheGuideNamesEveryToolAndOnlyShortCutsTheFrameHas) {
  Glintweave->HelpContentsItem->trigger();
  Settle();
  const QString guide = Glintweave->HelpWindow->HelpText->toPlainText();
  // Every toolbar button with a tooltip must have that exact text somewhere in the guide.
  for (QToolButton* b : Glintweave->ToolBar->findChildren<QToolButton*>()) {
    const QString hint = b->toolTip();
    if (!hint.isEmpty()) {
      EXPECT_TRUE(guide.contains(hint)) << hint.toStdString();
    }
  }
  // Every short-cut the guide names is one the frame really answers to.
  QList<QKeySequence> keys;
  for (QAction* a : Glintweave->findChildren<QAction*>())
    if (!a->shortcut().isEmpty()) keys << a->shortcut();
  // Matches Ctrl plus one capital letter, or F with digits. Each match is parsed into a
  // QKeySequence and must equal a shortcut on one of the frame's actions.
  const QRegularExpression shortcut(QStringLiteral("\\b(Ctrl\\+[A-Z]|F[0-9]+)\\b"));
  int named = 0;
  for (auto it = shortcut.globalMatch(guide); it.hasNext();) {
    const QString key = it.next().captured(1);
    ++named;
    EXPECT_TRUE(keys.contains(QKeySequence(key))) << key.toStdString();
  }
  // Requiring at least eight matches keeps the check from passing on a guide that names no
  // short-cuts.
  EXPECT_GE(named, 8);
}

}  // namespace
