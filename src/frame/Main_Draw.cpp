/*
 * Builds the frame's newer drawing items and holds their choices, all in one QObject owned by the
 * frame. The constructor adds every item to the frame's existing Draw and Edit menus. The
 * deviation and mirror choices live in Unbroken and Mirror, which the tools read through
 * FillSettings. Only the deviation is written to the settings under Draw/Deviation, and it is read
 * back once, at construction.
 */
#include "frame/Main_Draw.h"

#include "chartwindow/ChildWin.h"
#include "chartwindow/ChildWin_Tools.h"
#include "frame/Main.h"
#include "frame/TextForm.h"
#include "platform/Settings.h"

#include <QAction>
#include <QActionGroup>
#include <QMenu>

namespace {
const QString DrawGroup = QStringLiteral("Draw");
const QString DeviationKey = QStringLiteral("Deviation");
// The kept text for the unbroken choice; any other kept value is a deviation written with two
// decimals.
const QString UnbrokenValue = QStringLiteral("unbroken");
// The numeric items' values, in menu order (N0051 ... N0351).
constexpr float Deviations[7] = {0.05f, 0.10f, 0.15f, 0.20f, 0.25f, 0.30f, 0.35f};
}  // namespace

TDrawCommands::TDrawCommands(TGlintweave& frame) : QObject(&frame), Frame(frame) {
  // Building checks Unbroken first. RestoreDeviation must come after it, so that checking a kept
  // numeric item in the same group can uncheck Unbroken again.
  BuildDeviationItems();
  RestoreDeviation();
  BuildMirrorItems();
  BuildSelectionItems();
  BuildTextItem();
}

void TDrawCommands::BuildTextItem() {
  Text1 = Frame.Draw1->addAction(QStringLiteral("Text..."));
  Text1->setObjectName(QStringLiteral("Text1"));
  connect(Text1, &QAction::triggered, this, &TDrawCommands::Text1Click);
}

void TDrawCommands::Text1Click() {
  TMDIChild* child = Frame.ActiveMDIChild();
  if (!child) {
    TGlintweave::ShowChartRequired();
    return;
  }
  TTextForm form(*child->Pattern, &Frame);
  // A cancelled form, or lettering that yields no beads, arms nothing.
  if (form.exec() != QDialog::Accepted || form.Beads().empty()) return;
  // The chart may have closed while the form was up.
  if (Frame.ActiveMDIChild() != child) return;
  child->Tools.ArmStamp(form.Beads());
}

void TDrawCommands::BuildMirrorItems() {
  QMenu* menu = Frame.Draw1->addMenu(QStringLiteral("Mirror Painting"));
  menu->setObjectName(QStringLiteral("MirrorPainting1"));
  menu->menuAction()->setObjectName(QStringLiteral("MirrorPainting1Title"));
  auto* group = new QActionGroup(this);
  const struct {
    QAction** Item;
    const char* Name;
    const char* Caption;
  } items[] = {{&MirrorOff1, "MirrorOff1", "Off"},
               {&MirrorLeftRight1, "MirrorLeftRight1", "Left-Right"},
               {&MirrorTopBottom1, "MirrorTopBottom1", "Top-Bottom"},
               {&MirrorFourWays1, "MirrorFourWays1", "Four Ways"}};
  // mode counts along with the items, giving Off 0, Left-Right 1, Top-Bottom 2 and Four Ways 3,
  // the values Mirror uses. Each lambda captures its own copy.
  int mode = 0;
  for (const auto& d : items) {
    QAction* a = menu->addAction(QString::fromUtf8(d.Caption));
    a->setObjectName(QString::fromLatin1(d.Name));
    a->setCheckable(true);
    group->addAction(a);
    connect(a, &QAction::triggered, this, [this, mode] { SetMirror(mode); });
    *d.Item = a;
    ++mode;
  }
  // This matches Mirror's starting value of 0.
  MirrorOff1->setChecked(true);
}

void TDrawCommands::SetMirror(int mode) {
  Mirror = mode;
  // The guides show or go at once in every chart.
  for (int i = 0; i < Frame.MDIChildCount(); ++i) Frame.MDIChildren(i)->RepaintChart();
}

void TDrawCommands::BuildSelectionItems() {
  QMenu* edit = Frame.Edit1;
  edit->addSeparator();
  const struct {
    QAction** Item;
    const char* Name;
    const char* Caption;
    TSelectionTurn Turn;
  } items[] = {
      {&FlipSelectionH1, "FlipSelectionH1", "Flip Selection Horizontal",
       TSelectionTurn::FlipHorizontal},
      {&FlipSelectionV1, "FlipSelectionV1", "Flip Selection Vertical", TSelectionTurn::FlipVertical},
      {&RotateSelection1801, "RotateSelection1801", "Rotate Selection 180°",
       TSelectionTurn::Rotate180},
      {&RotateSelection901, "RotateSelection901", "Rotate Selection 90°", TSelectionTurn::Rotate90}};
  for (const auto& d : items) {
    QAction* a = edit->addAction(QString::fromUtf8(d.Caption));
    a->setObjectName(QString::fromLatin1(d.Name));
    // The turn is copied out of the table because the table is local to this function; the lambda
    // must hold the value itself.
    const TSelectionTurn turn = d.Turn;
    connect(a, &QAction::triggered, this, [this, turn] {
      TMDIChild* child = Frame.ActiveMDIChild();
      if (!child) {
        TGlintweave::ShowChartRequired();
        return;
      }
      child->TurnSelection(turn);
    });
    *d.Item = a;
  }
}

void TDrawCommands::BuildDeviationItems() {
  // First in the submenu and in the numeric items' group, so that choosing
  // one of them unchecks it.
  QMenu* menu = Frame.LineDevation1;
  DeviationUnbroken1 = new QAction(QStringLiteral("Unbroken"), this);
  DeviationUnbroken1->setObjectName(QStringLiteral("DeviationUnbroken1"));
  DeviationUnbroken1->setCheckable(true);
  // The new item goes before the frame's first numeric item, followed by a separator. It shares
  // that item's group only if the item has one.
  QAction* first = Frame.LineDeviationItems[0];
  if (first && first->actionGroup()) first->actionGroup()->addAction(DeviationUnbroken1);
  menu->insertAction(first, DeviationUnbroken1);
  menu->insertSeparator(first);
  DeviationUnbroken1->setChecked(true);
  connect(DeviationUnbroken1, &QAction::triggered, this, [this] {
    Unbroken = true;
    KeepDeviation();
  });
  for (QAction* item : Frame.LineDeviationItems) {
    if (!item) continue;
    // After the frame's own handler has set the value.
    connect(item, &QAction::triggered, this, [this] {
      Unbroken = false;
      KeepDeviation();
    });
  }
}

void TDrawCommands::KeepDeviation() const {
  QString value = UnbrokenValue;
  // Built from the frame's value: for example, 0.15 is kept as "0.15".
  if (!Unbroken) value = QString::number(double(Frame.LineDeviation), 'f', 2);
  KeepChoices(DrawGroup, {{DeviationKey, value}});
}

void TDrawCommands::RestoreDeviation() {
  // The settings file is the user's to edit: anything but a known value is ignored.
  const QString kept = KeptChoices(DrawGroup).value(DeviationKey).toString();
  // Nothing kept, or "unbroken": the checked Unbroken item and Unbroken = true stand as built.
  if (kept.isEmpty() || kept == UnbrokenValue) return;
  for (int i = 0; i < 7; ++i) {
    // The match is made on text. A kept "0.20" matches the fourth value, while "0.2" matches none
    // and changes nothing. A value whose menu item is missing is skipped.
    if (kept != QString::number(double(Deviations[i]), 'f', 2) || !Frame.LineDeviationItems[i])
      continue;
    Unbroken = false;
    Frame.LineDeviation = Deviations[i];
    // setChecked does not emit triggered. That is why neither the frame's handler nor
    // KeepDeviation runs here, and why LineDeviation is set directly above.
    Frame.LineDeviationItems[i]->setChecked(true);
    return;
  }
}

void TDrawCommands::FillSettings(TToolSettings& settings) const {
  settings.Unbroken = Unbroken;
  settings.Mirror = Mirror;
}
