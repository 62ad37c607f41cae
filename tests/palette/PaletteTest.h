#pragma once
// The palette windows driven as a user drives them: components found by their
// object names, mouse clicks and keys through QTest, dialogs answered by the
// scripted seam.
#include "frame/GuiTest.h"
#include "palette/ColorBox.h"
#include "palette/PaletteWidgets.h"
#include "palette/Pallet.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QSlider>
#include <QToolButton>

class PaletteTest : public GuiTest {
protected:
  // count entries; entry i (0-based) is "Name<i>", print id 'a' + i % 26 and
  // colour (i, 2i, 3i) modulo 256; positions in placeholders hold no colour.
  static std::shared_ptr<TColorList> Colors(int count, std::initializer_list<int> placeholders = {}) {
    auto list = std::make_shared<TColorList>();
    list->reserve(std::size_t(count));
    for (int i = 0; i < count; ++i)
      list->push_back(MakeColorEntry(QStringLiteral("Name%1").arg(i), QChar('a' + i % 26),
                                     ColorOf(i)));
    for (int p : placeholders) {
      (*list)[std::size_t(p)].HasColor = 0;
      (*list)[std::size_t(p)].NamePending = 1;
    }
    return list;
  }
  static TColor ColorOf(int i) { return MakeColor(unsigned(i), unsigned(2 * i), unsigned(3 * i)); }

  template <class T = QWidget>
  static T* In(QWidget* window, const QString& name) {
    T* w = window->findChild<T*>(name);
    EXPECT_NE(w, nullptr) << name.toStdString();
    return w;
  }
  template <class T = QWidget>
  static T* Ed(const QString& name) { return In<T>(PalletChange, name); }
  static QAction* EdItem(const char* name) { return In<QAction>(PalletChange, QString::fromLatin1(name)); }
  static void Click(QWidget* w) { QTest::mouseClick(w, Qt::LeftButton, {}, QPoint(4, 4)); }
  static void ClickSlot(int k) { Click(Ed(QStringLiteral("DbImage%1").arg(k))); }
  static QString NameIn(int k) { return Ed<QLineEdit>(QStringLiteral("ColorName%1").arg(k))->text(); }
  static QString IdIn(int k) { return Ed<QLineEdit>(QStringLiteral("PrintID%1").arg(k))->text(); }
  static bool LooksSelected(int k) { return Ed<TSlotBevel>(QStringLiteral("DbBevel%1").arg(k))->SelectedLook(); }
  static TColor SwatchOf(QWidget* window, int k) {
    return FromQRgb(In<TPaletteImage>(window, QStringLiteral("DbImage%1").arg(k))->Picture().pixel(0, 0));
  }
  static TColor ButtonFace() { return FromQColor(ButtonFaceColor()); }
  static QString Info(QWidget* window) { return In<QLabel>(window, QStringLiteral("InfoLbl"))->text(); }
  // The enabled states of the six paging buttons, First to Last, as "101101".
  static QString PagingOn(QWidget* window) {
    QString s;
    for (const char* n : {"FirstBtn", "Up10Btn", "Up1Btn", "Down1Btn", "Down10Btn", "LastBtn"})
      s += In<QToolButton>(window, QString::fromLatin1(n))->isEnabled() ? '1' : '0';
    return s;
  }
  // The editor on screen beside the frame, showing list.
  static void OpenEditorOn(const std::shared_ptr<TColorList>& list) {
    PalletChange->SetPalette(list);
    PalletChange->ShowModeless();
    Settle();
  }
  static void SetMix(int red, int green, int blue) {
    Ed<QSlider>(QStringLiteral("RedTBar"))->setValue(red);
    Ed<QSlider>(QStringLiteral("GreenTbar"))->setValue(green);
    Ed<QSlider>(QStringLiteral("BlueTBar"))->setValue(blue);
  }
};
