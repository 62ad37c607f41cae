// The palette editor: its pages, selection, Add / Edit / Replace / Delete,
// naming, and where its list comes from (New, Original, Save, Open).
#include "palette/PaletteTest.h"
#include "palette/Pallet_File.h"

#include <QMenu>
#include <QtEndian>

namespace {

// Fixture for the palette editor, PalletChange, using only the shared helpers.
class Pallet : public PaletteTest {};

// No list has been set, so the editor starts from its own ten empty slots.
TEST_F(Pallet, StartsWithTenEmptySlotsAndItsComponents) {
  EXPECT_EQ(PalletChange->windowTitle(), QStringLiteral("Pallet"));
  EXPECT_FALSE(PalletChange->isModal());
  for (int k = 1; k <= 10; ++k) {
    for (const char* prefix : {"DbImage", "ColorName", "PrintID", "DbBevel"})
      Ed(QString::fromLatin1(prefix) + QString::number(k));
  }
  const std::pair<const char*, const char*> captions[] = {
      {"AddBtn", "Add"}, {"EditBtn", "Edit"}, {"DeleteBtn", "Delete"}, {"ReplaceBtn", "Replace"},
      {"FirstBtn", "First"}, {"LastBtn", "Last"}};
  for (const auto& [name, caption] : captions)
    EXPECT_EQ(Ed<QToolButton>(QString::fromLatin1(name))->text(), QString::fromLatin1(caption));
  const std::pair<const char*, const char*> items[] = {
      {"Done1", "Done"}, {"Save1", "Save"}, {"Open1", "Open"}, {"UseInChart1", "Use in Chart"},
      {"Hex1", "Hex"}, {"New1", "New"}, {"Original1", "Original"}};
  for (const auto& [name, caption] : items) EXPECT_EQ(EdItem(name)->text(), QString::fromLatin1(caption));
  EXPECT_EQ(In<QMenu>(PalletChange, QStringLiteral("ChangPalette1"))->title(), QStringLiteral("Chang Palette "));
  EXPECT_EQ(PalletChange->EntryCount, 10);
  for (const char* bar : {"RedTBar", "GreenTbar", "BlueTBar", "BrightTBar"})
    EXPECT_EQ(Ed<QSlider>(QString::fromLatin1(bar))->value(), 128);
  PalletChange->ShowModeless();
  Settle();
  EXPECT_EQ(Info(PalletChange), QStringLiteral("Viewing Colors 1 through 10 of 10"));
  for (int k = 1; k <= 10; ++k) {
    EXPECT_EQ(NameIn(k), QString());
    EXPECT_EQ(SwatchOf(PalletChange, k), ButtonFace());
  }
  // 128 on each channel reads as 0x808080 anywhere in the mixer swatch, here at pixel (85, 85).
  EXPECT_EQ(FromQRgb(Ed<TPaletteImage>(QStringLiteral("AddColor"))->Picture().pixel(85, 85)), 0x808080u);
}

// With 25 entries the last page starts at 15 = 25 - 10. Down10 from 0 reaches 10, Last jumps to
// 15, Up1 gives 14, Up10 gives 4, First gives 0 and Down1 gives 1.
TEST_F(Pallet, PagesThroughTwentyFiveEntries) {
  auto list = Colors(25);
  OpenEditorOn(list);
  struct TStep { const char* Button; int First; const char* Label; const char* On; };
  // In the paging string, Up10 is off below 10, as at 4 and 1. Down10 is off where ten more would
  // pass 15, as at 10 and 14. All three down buttons are off on the last page.
  const TStep steps[] = {
      {nullptr, 0, "Viewing Colors 1 through 10 of 25", "000111"},
      {"Down10Btn", 10, "Viewing Colors 11 through 20 of 25", "111101"},
      {"LastBtn", 15, "Viewing Colors 16 through 25 of 25", "111000"},
      {"Up1Btn", 14, "Viewing Colors 15 through 24 of 25", "111101"},
      {"Up10Btn", 4, "Viewing Colors 5 through 14 of 25", "101111"},
      {"FirstBtn", 0, "Viewing Colors 1 through 10 of 25", "000111"},
      {"Down1Btn", 1, "Viewing Colors 2 through 11 of 25", "101111"},
  };
  for (const TStep& s : steps) {
    SCOPED_TRACE(s.Button ? s.Button : "shown");
    if (s.Button) Click(Ed(QString::fromLatin1(s.Button)));
    EXPECT_EQ(PalletChange->FirstShown, s.First);
    EXPECT_EQ(Info(PalletChange), QString::fromLatin1(s.Label));
    EXPECT_EQ(PagingOn(PalletChange), QString::fromLatin1(s.On));
    // Slot k always shows entry FirstShown + k - 1.
    for (int k = 1; k <= 10; ++k) {
      EXPECT_EQ(NameIn(k), QStringLiteral("Name%1").arg(s.First + k - 1));
      EXPECT_EQ(SwatchOf(PalletChange, k), ColorOf(s.First + k - 1));
    }
  }
  // The label stays centred under the slots.
  const QLabel* info = Ed<QLabel>(QStringLiteral("InfoLbl"));
  // Halving the two widths rounds down, so the centres may differ by one pixel.
  EXPECT_LE(std::abs(info->x() + info->width() / 2 - PalletChange->width() / 2), 1);
}

// An empty list gives the label "1 through 0" and disables all six paging buttons. Add then
// appends an entry named Color1 with print id 'C', still pending a name, in the mixer colour, and
// selects it.
TEST_F(Pallet, EmptyListShowsTenEmptySlotsAndAddAppendsTheFirstColour) {
  auto list = std::make_shared<TColorList>();
  OpenEditorOn(list);
  EXPECT_EQ(Info(PalletChange), QStringLiteral("Viewing Colors 1 through 0 of 0"));
  EXPECT_EQ(PagingOn(PalletChange), QStringLiteral("000000"));
  SetMix(10, 20, 30);
  Click(Ed(QStringLiteral("AddBtn")));
  ASSERT_EQ(list->size(), 1u);
  EXPECT_EQ((*list)[0].NameText(), QStringLiteral("Color1"));
  EXPECT_EQ((*list)[0].PrintIdChar(), QLatin1Char('C'));
  EXPECT_EQ((*list)[0].NamePending, 1);
  EXPECT_EQ((*list)[0].Color, MakeColor(10, 20, 30));
  EXPECT_EQ(SwatchOf(PalletChange, 1), MakeColor(10, 20, 30));
  EXPECT_EQ(PalletChange->Selected, 0);
  EXPECT_TRUE(LooksSelected(1));
}

// With no list set, the ten default placeholders are filled in order, each Add selecting and
// naming slot n as Color<n>. The eleventh Add appends and scrolls one step (FirstShown 1), so
// index 10 shows selected in slot 10.
TEST_F(Pallet, AddFillsTheTenPlaceholdersThenAppends) {
  PalletChange->ShowModeless();
  Settle();
  SetMix(200, 100, 50);
  for (int n = 1; n <= 10; ++n) {
    Click(Ed(QStringLiteral("AddBtn")));
    EXPECT_EQ(PalletChange->Selected, n - 1);
    EXPECT_TRUE(LooksSelected(n));
    EXPECT_EQ(SwatchOf(PalletChange, n), MakeColor(200, 100, 50));
    EXPECT_EQ(NameIn(n), QStringLiteral("Color%1").arg(n));
  }
  Click(Ed(QStringLiteral("AddBtn")));
  const TColorList& list = *PalletChange->WorkList;
  ASSERT_EQ(list.size(), 11u);
  EXPECT_EQ(list[10].NameText(), QStringLiteral("Color11"));
  EXPECT_EQ(Info(PalletChange), QStringLiteral("Viewing Colors 2 through 11 of 11"));
  EXPECT_EQ(PalletChange->Selected, 10);
  EXPECT_TRUE(LooksSelected(10));
  EXPECT_FALSE(LooksSelected(9));
}

// Three coloured entries leave no placeholder to fill, so Add appends index 3 as Color4.
TEST_F(Pallet, AddAfterThreeColoursAppendsTheFourth) {
  auto list = Colors(3);
  OpenEditorOn(list);
  Click(Ed(QStringLiteral("AddBtn")));
  ASSERT_EQ(list->size(), 4u);
  EXPECT_EQ((*list)[3].NameText(), QStringLiteral("Color4"));
  EXPECT_EQ(PalletChange->Selected, 3);
  EXPECT_TRUE(LooksSelected(4));
}

// Selected holds -10 when nothing is selected. Edit is enabled only while something is, and
// clicking the selected slot again clears the selection.
TEST_F(Pallet, SlotClicksSelectToggleAndMoveTheSelection) {
  auto list = Colors(3);
  OpenEditorOn(list);
  QToolButton* edit = Ed<QToolButton>(QStringLiteral("EditBtn"));
  EXPECT_FALSE(edit->isEnabled());
  ClickSlot(2);
  EXPECT_EQ(PalletChange->Selected, 1);
  EXPECT_TRUE(LooksSelected(2));
  EXPECT_TRUE(edit->isEnabled());
  ClickSlot(3);
  EXPECT_EQ(PalletChange->Selected, 2);
  EXPECT_TRUE(LooksSelected(3));
  EXPECT_FALSE(LooksSelected(2));
  ClickSlot(3);
  EXPECT_EQ(PalletChange->Selected, -10);
  EXPECT_FALSE(LooksSelected(3));
  EXPECT_FALSE(edit->isEnabled());
  // A slot after the end of the list shows nothing and selects nothing.
  ClickSlot(7);
  EXPECT_EQ(PalletChange->Selected, -10);
  EXPECT_FALSE(LooksSelected(7));
  EXPECT_FALSE(Ed<QToolButton>(QStringLiteral("DeleteBtn"))->isEnabled());
}

// Index 4 is a placeholder. Slot 7 is index 6, recoloured to (90, 30, 60).
TEST_F(Pallet, EditTakesTheSelectedColourIntoTheMixer) {
  auto list = Colors(12, {4});
  (*list)[6].SetColor(MakeColor(90, 30, 60));
  OpenEditorOn(list);
  ClickSlot(7);
  Click(Ed(QStringLiteral("EditBtn")));
  EXPECT_EQ(Ed<QSlider>(QStringLiteral("RedTBar"))->value(), 90);
  EXPECT_EQ(Ed<QSlider>(QStringLiteral("GreenTbar"))->value(), 30);
  EXPECT_EQ(Ed<QSlider>(QStringLiteral("BlueTBar"))->value(), 60);
  EXPECT_EQ(PalletChange->MixColor, MakeColor(90, 30, 60));
  // The brightness slider reads 90 here, the largest of the three channels.
  EXPECT_EQ(Ed<QSlider>(QStringLiteral("BrightTBar"))->value(), 90);
  EXPECT_EQ(FromQRgb(Ed<TPaletteImage>(QStringLiteral("AddColor"))->Picture().pixel(0, 0)),
            MakeColor(90, 30, 60));
  EXPECT_TRUE(Ui.Messages.empty());
  // A placeholder has no colour to take.
  ClickSlot(5);
  Click(Ed(QStringLiteral("EditBtn")));
  EXPECT_EQ(Ui.Texts(), QStringList{QStringLiteral("There is no color in the current Selection.")});
  EXPECT_EQ(PalletChange->MixColor, MakeColor(90, 30, 60));
  // A double click on a swatch (its first click selects) edits too.
  Ui.Clear();
  ClickSlot(2);
  // Slot 2 is already selected, so the double click edits entry 1.
  QTest::mouseDClick(Ed(QStringLiteral("DbImage2")), Qt::LeftButton, {}, QPoint(4, 4));
  EXPECT_EQ(PalletChange->MixColor, ColorOf(1));
}

// The placeholder at index 2 gets a name and print id first. Replace must then set only its
// colour, mark it coloured and keep both.
TEST_F(Pallet, ReplaceGivesAPlaceholderTheMixerColourAndKeepsItsName) {
  auto list = Colors(5, {2});
  (*list)[2].SetName(QStringLiteral("Color3"));
  (*list)[2].SetPrintId(QLatin1Char('C'));
  OpenEditorOn(list);
  SetMix(1, 2, 3);
  ClickSlot(3);
  Click(Ed(QStringLiteral("ReplaceBtn")));
  const TColorEntry& e = (*list)[2];
  EXPECT_EQ(e.HasColor, 1);
  EXPECT_EQ(e.ComponentColor(), MakeColor(1, 2, 3));
  EXPECT_EQ(e.Color, MakeColor(1, 2, 3));
  EXPECT_EQ(e.NameText(), QStringLiteral("Color3"));
  EXPECT_EQ(e.PrintIdChar(), QLatin1Char('C'));
  EXPECT_EQ(NameIn(3), QStringLiteral("Color3"));
  EXPECT_EQ(IdIn(3), QStringLiteral("C"));
  EXPECT_EQ(SwatchOf(PalletChange, 3), MakeColor(1, 2, 3));
  EXPECT_EQ(PalletChange->Selected, 2);
  EXPECT_TRUE(PalletChange->SlotFilled[2]);
}

// Each case gives a count, the page to start on, the slot to delete and the expected first entry
// after. For 30 entries shown from 20, slot 3 removes Name22 and the 29 left make the last page
// start at 19.
TEST_F(Pallet, DeleteRemovesTheEntryAndRepages) {
  struct TCase { int Count, First, Slot, NewFirst; };
  const TCase cases[] = {
      {14, 4, 1, 0},    // 13 left: the first page
      {30, 20, 3, 19},  // the last page moves back one
      {30, 5, 3, 5},    // stays
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Count);
    auto list = Colors(c.Count);
    OpenEditorOn(list);
    while (PalletChange->FirstShown < c.First) Click(Ed(QStringLiteral("Down1Btn")));
    ASSERT_EQ(PalletChange->FirstShown, c.First);
    ClickSlot(c.Slot);
    const QString gone = QStringLiteral("Name%1").arg(c.First + c.Slot - 1);
    Click(Ed(QStringLiteral("DeleteBtn")));
    ASSERT_EQ(int(list->size()), c.Count - 1);
    EXPECT_EQ(PalletChange->EntryCount, c.Count - 1);
    for (const TColorEntry& e : *list) EXPECT_NE(e.NameText(), gone);
    EXPECT_EQ(PalletChange->FirstShown, c.NewFirst);
    EXPECT_EQ(PalletChange->Selected, -10);
    // Slot 1 must show the entry at the new first position, proving the view was redrawn.
    EXPECT_EQ(NameIn(1), (*list)[std::size_t(c.NewFirst)].NameText());
  }
}

// Every entry is pending a name, so focusing a name edit clears it and selects that slot. Return
// stores the typed name, clears the pending flag and drops the selection.
TEST_F(Pallet, NamingASlotOnce) {
  auto list = Colors(4);
  for (auto& e : *list) e.NamePending = 1;
  OpenEditorOn(list);
  QLineEdit* name1 = Ed<QLineEdit>(QStringLiteral("ColorName1"));
  name1->setFocus(Qt::MouseFocusReason);
  EXPECT_EQ(name1->text(), QString());  // ready for the new name
  EXPECT_EQ(PalletChange->Selected, 0);
  QTest::keyClicks(name1, QStringLiteral("Moonstone"));
  QTest::keyClick(name1, Qt::Key_Return);
  EXPECT_EQ((*list)[0].NameText(), QStringLiteral("Moonstone"));
  EXPECT_EQ((*list)[0].NamePending, 0);
  EXPECT_EQ(PalletChange->Selected, -10);
  // The name is final: entering the edit again keeps it.
  Ed<QLineEdit>(QStringLiteral("ColorName3"))->setFocus(Qt::MouseFocusReason);
  name1->setFocus(Qt::MouseFocusReason);
  EXPECT_EQ(name1->text(), QStringLiteral("Moonstone"));
  // A name typed in slot 4 is kept too.
  QLineEdit* name4 = Ed<QLineEdit>(QStringLiteral("ColorName4"));
  name4->setFocus(Qt::MouseFocusReason);
  QTest::keyClicks(name4, QStringLiteral("Jet"));
  QTest::keyClick(name4, Qt::Key_Return);
  EXPECT_EQ((*list)[3].NameText(), QStringLiteral("Jet"));
  // A print identifier typed into a slot becomes its entry's.
  QLineEdit* id2 = Ed<QLineEdit>(QStringLiteral("PrintID2"));
  id2->setFocus(Qt::MouseFocusReason);
  // selectAll makes the typed character replace the one-character id rather than add to it.
  id2->selectAll();
  QTest::keyClicks(id2, QStringLiteral("x"));
  QTest::keyClick(id2, Qt::Key_Return);
  EXPECT_EQ((*list)[1].PrintIdChar(), QLatin1Char('x'));
}

// Focus passes through pending name edits without typing. Each must get its old name back and stay
// pending.
TEST_F(Pallet, LeavingANameEditEmptyNeverBlanksAName) {
  auto list = Colors(6);
  for (auto& e : *list) e.NamePending = 1;
  OpenEditorOn(list);
  // Through slot 1 and slot 2 without typing, then elsewhere.
  for (int k : {1, 2, 5, 3}) Ed<QLineEdit>(QStringLiteral("ColorName%1").arg(k))->setFocus(Qt::TabFocusReason);
  Ed<QLineEdit>(QStringLiteral("PrintID6"))->setFocus(Qt::TabFocusReason);
  for (int k = 1; k <= 6; ++k) {
    EXPECT_EQ(NameIn(k), QStringLiteral("Name%1").arg(k - 1)) << k;
    EXPECT_EQ((*list)[std::size_t(k - 1)].NameText(), QStringLiteral("Name%1").arg(k - 1));
    EXPECT_EQ((*list)[std::size_t(k - 1)].NamePending, 1);
  }
}

// New empties the chart's own list in place, from 12 entries to ten placeholders named Color1 to
// Color10. Original then points the editor back at that same list.
TEST_F(Pallet, NewAndOriginalOnAChartPalette) {
  auto chart = Colors(12);
  OpenEditorOn(chart);
  EdItem("New1")->trigger();
  ASSERT_EQ(chart->size(), 10u);  // the chart's palette itself is replaced
  for (int n = 1; n <= 10; ++n) {
    EXPECT_EQ((*chart)[std::size_t(n - 1)].HasColor, 0);
    EXPECT_EQ((*chart)[std::size_t(n - 1)].NameText(), QStringLiteral("Color%1").arg(n));
  }
  EXPECT_EQ(Info(PalletChange), QStringLiteral("Viewing Colors 1 through 10 of 10"));
  EdItem("Original1")->trigger();
  EXPECT_EQ(PalletChange->WorkList, chart);
  EXPECT_EQ(NameIn(1), QString());  // the same ten placeholders
}

// The bytes of a palette file as the format lays them out.
QByteArray PaletteFile(const TColorList& list) {
  QByteArray bytes("HEY", 4);
  char count[4];
  // The length field counts bytes, not entries: ten entries give 280.
  qToLittleEndian<quint32>(quint32(list.size() * 28), count);
  bytes.append(count, 4);
  for (const TColorEntry& e : list) {
    QByteArray entry(28, '\0');
    entry[0] = char(e.HasColor);
    entry[1] = char(e.NamePending);
    entry[2] = char(e.Red);
    entry[3] = char(e.Green);
    entry[4] = char(e.Blue);
    qToLittleEndian<quint32>(e.Color, entry.data() + 8);
    const QByteArray name = e.NameText().toLatin1();
    std::copy(name.begin(), name.end(), entry.begin() + 12);
    entry[25] = e.PrintId[0];
    bytes += entry;
  }
  return bytes;
}

// The scripted answer supplies the file name. The default ten placeholders give 8 + 10 * 28 = 288
// bytes.
TEST_F(Pallet, SaveWritesThePaletteFileByteForByte) {
  const QString name = Path(QStringLiteral("ten.PAL"));
  PalletChange->ShowModeless();
  Ui.SaveFiles.push_back(name);
  EdItem("Save1")->trigger();
  QFile f(name);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  const QByteArray bytes = f.readAll();
  EXPECT_EQ(bytes.size(), 288);
  EXPECT_EQ(bytes, PaletteFile(*PalletChange->WorkList));
  ASSERT_EQ(Ui.FileRequests.size(), 1u);
  EXPECT_TRUE(Ui.FileRequests[0].Filter.contains(QStringLiteral("*.PAL")));
  // Cancelled: nothing is written.
  f.close();
  QFile::remove(name);
  // nullopt answers the save dialog as cancelled.
  Ui.SaveFiles.push_back(std::nullopt);
  EdItem("Save1")->trigger();
  EXPECT_FALSE(QFile::exists(name));
}

// Index 3 is a placeholder and index 2 is marked pending, so both flags travel through the file.
// Only the first entry's name differs from the chart.
TEST_F(Pallet, OpenReadsIntoItsOwnListAndOriginalReturnsUntouched) {
  auto chart = Colors(7, {3});
  (*chart)[2].NamePending = 1;
  OpenEditorOn(chart);
  const TColorList before = *chart;
  // A file with the chart's entries changed, saved and opened again.
  TColorList other = *chart;
  other[0].SetName(QStringLiteral("FromFile"));
  const QString name = Path(QStringLiteral("other.PAL"));
  {
    QFile f(name);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(PaletteFile(other));
  }
  Ui.OpenFiles.push_back(name);
  EdItem("Open1")->trigger();
  // Open loads into the editor's own file list and leaves the chart list as the original.
  EXPECT_NE(PalletChange->WorkList, chart);
  EXPECT_EQ(PalletChange->WorkList, PalletChange->FileList);
  ASSERT_EQ(PalletChange->WorkList->size(), 7u);
  EXPECT_EQ(NameIn(1), QStringLiteral("FromFile"));
  for (std::size_t i = 0; i < 7; ++i) {
    const TColorEntry& e = (*PalletChange->WorkList)[i];
    // Each loaded entry must match the written one in its first 28 bytes.
    EXPECT_EQ(std::memcmp(&e, &other[i], 28), 0) << i;
  }
  // Edits go to the file's list, not the chart's.
  ClickSlot(2);
  Click(Ed(QStringLiteral("DeleteBtn")));
  EXPECT_EQ(PalletChange->WorkList->size(), 6u);
  EdItem("Original1")->trigger();
  ASSERT_EQ(chart->size(), before.size());
  for (std::size_t i = 0; i < before.size(); ++i) EXPECT_EQ(std::memcmp(&(*chart)[i], &before[i], 28), 0);
  EXPECT_EQ(NameIn(1), QStringLiteral("Name0"));
}

// Down1 sets FirstShown to 1 so that a failed Open can be seen leaving the page where it was.
TEST_F(Pallet, AFileThatFailsToOpenLeavesListAndViewAlone) {
  auto list = Colors(15);
  OpenEditorOn(list);
  Click(Ed(QStringLiteral("Down1Btn")));
  struct TBad { const char* Name; QByteArray Bytes; const char* Message; };
  const TBad bad[] = {
      {"notmarked.PAL", QByteArray("HEY\1\0\0\0\0", 8), "Not a Palette File"},
      {"short.PAL", QByteArray("HE"), "Not a Palette File"},
  };
  // A wrong header and a file shorter than the header both get the same message, with list, count
  // and page unchanged.
  for (const TBad& b : bad) {
    SCOPED_TRACE(b.Name);
    const QString name = Path(QString::fromLatin1(b.Name));
    QFile f(name);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(b.Bytes);
    f.close();
    Ui.Clear();
    Ui.OpenFiles.push_back(name);
    EdItem("Open1")->trigger();
    EXPECT_EQ(Ui.Texts(), QStringList{QString::fromLatin1(b.Message)});
    EXPECT_EQ(PalletChange->WorkList, list);
    EXPECT_EQ(PalletChange->EntryCount, 15);
    EXPECT_EQ(PalletChange->FirstShown, 1);
    EXPECT_EQ(NameIn(1), QStringLiteral("Name1"));
  }
  // A file that is not there: the system's reason, nothing changes.
  Ui.Clear();
  Ui.OpenFiles.push_back(Path(QStringLiteral("missing.PAL")));
  EdItem("Open1")->trigger();
  ASSERT_EQ(Ui.Messages.size(), 1u);
  EXPECT_EQ(Ui.Messages[0].Caption, QStringLiteral("GetLastError"));
  EXPECT_EQ(PalletChange->WorkList, list);
  EXPECT_EQ(NameIn(1), QStringLiteral("Name1"));
}

// Only whole 28-byte records present are taken, whatever the length field says. 30 bytes give one
// entry, 56 bytes give two even under a huge claimed length, and none give an empty list.
TEST_F(Pallet, OpenTakesOnlyTheWholeEntriesTheFileHolds) {
  const struct { const char* Name; quint32 Count; int Held; std::size_t Entries; } cases[] = {
      {"thirty.PAL", 30, 30, 1},          // two extra bytes ignored
      {"claims.PAL", 0xFFFFFFF0u, 56, 2},  // a count far beyond the file
      {"empty.PAL", 0, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    QByteArray bytes("HEY", 4);
    char count[4];
    qToLittleEndian<quint32>(c.Count, count);
    bytes.append(count, 4);
    // The body is the records of a three-entry file with its 8-byte header dropped, cut to the
    // bytes held.
    QByteArray body = PaletteFile(*Colors(3)).mid(8).left(c.Held);
    bytes += body;
    const QString name = Path(QString::fromLatin1(c.Name));
    QFile f(name);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
    f.close();
    Ui.OpenFiles.push_back(name);
    EdItem("Open1")->trigger();
    EXPECT_EQ(PalletChange->WorkList->size(), c.Entries);
    EXPECT_EQ(PalletChange->EntryCount, int(c.Entries));
  }
  // The empty list shows ten empty slots.
  PalletChange->ShowModeless();
  Settle();
  EXPECT_EQ(Info(PalletChange), QStringLiteral("Viewing Colors 1 through 0 of 0"));
  for (int k = 1; k <= 10; ++k) EXPECT_EQ(SwatchOf(PalletChange, k), ButtonFace());
}

// Setting a new list while scrolled and with slot 4 selected returns to the first entry with no
// selection. Delete then finds nothing to remove in either list.
TEST_F(Pallet, ANewListShownAtOnceOnScreen) {
  auto first = Colors(20);
  OpenEditorOn(first);
  Click(Ed(QStringLiteral("Down10Btn")));
  ClickSlot(4);
  auto second = Colors(3);
  for (auto& e : *second) e.SetName(QStringLiteral("Other"));
  PalletChange->SetPalette(second);
  // The slots show the list that the commands act on, with nothing selected.
  EXPECT_EQ(NameIn(1), QStringLiteral("Other"));
  EXPECT_EQ(NameIn(4), QString());
  EXPECT_EQ(PalletChange->Selected, -10);
  EXPECT_EQ(Info(PalletChange), QStringLiteral("Viewing Colors 1 through 3 of 3"));
  Click(Ed(QStringLiteral("DeleteBtn")));
  EXPECT_EQ(second->size(), 3u);
  EXPECT_EQ(first->size(), 20u);
}

// Done hides the editor after paging to the end and selecting. Showing it again starts at entry 0
// with nothing selected.
TEST_F(Pallet, DoneHidesTheWindowAndShowingAgainStartsAtTheFirstPage) {
  auto list = Colors(30);
  OpenEditorOn(list);
  Click(Ed(QStringLiteral("LastBtn")));
  ClickSlot(2);
  EdItem("Done1")->trigger();
  Settle();
  EXPECT_FALSE(PalletChange->isVisible());
  PalletChange->ShowModeless();
  Settle();
  EXPECT_EQ(PalletChange->FirstShown, 0);
  EXPECT_EQ(PalletChange->Selected, -10);
}

}  // namespace
