// Edit > Redo, the fourth fill mode Draw > Flood Fill > "Fill Connected Area",
// and Pattern > Flip Horizontal / Flip Vertical.
#include "frame/Main.h"

#include "chartwindow/ChildWin.h"
#include "frame/FillMenuForm.h"

#include <QAbstractButton>
#include <QAction>
#include <QActionGroup>
#include <QEvent>
#include <QMenu>

namespace {
void ClearFillModeButtons(QWidget* dialog) {
  for (const char* name : {"FloodAll", "FloodNonPainted", "ReplaceRBtn"}) {
    auto* button = dialog->findChild<QAbstractButton*>(QString::fromLatin1(name));
    if (!button) continue;
    // Radio buttons of one group keep one of them checked unless told not to.
    const bool exclusive = button->autoExclusive();
    button->setAutoExclusive(false);
    button->setChecked(false);
    button->setAutoExclusive(exclusive);
  }
}

// The fill mode dialog offers the three whole-chart modes only. While the
// connected-area mode is set it shows none of them checked, so it does not
// claim a mode that is not the one set.
class TFillMenuMarks final : public QObject {
public:
  using QObject::QObject;
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Show && Glintweave && Glintweave->FillMode == 3)
      if (auto* dialog = qobject_cast<QWidget*>(watched)) ClearFillModeButtons(dialog);
    return false;
  }
};
}  // namespace

void TGlintweave::BuildComfortItems() {
  Redo1 = new QAction(QStringLiteral("&Redo"), this);
  Redo1->setObjectName(QStringLiteral("Redo1"));
  Redo1->setShortcuts({QKeySequence(QStringLiteral("Ctrl+Y")),
                       QKeySequence(QStringLiteral("Ctrl+Shift+Z"))});
  Edit1->insertAction(Copy1, Redo1);
  connect(Redo1, &QAction::triggered, this, &TGlintweave::Redo1Click);

  FillConnected1 = Fill1->addAction(QStringLiteral("Fill Connected Area"));
  FillConnected1->setObjectName(QStringLiteral("FillConnected1"));
  FillConnected1->setCheckable(true);
  if (QActionGroup* modes = ReplaceColor1->actionGroup()) modes->addAction(FillConnected1);
  connect(FillConnected1, &QAction::triggered, this, [this] {
    FillMode = 3;
    // The dialog is made after the frame: watch it from the first use of the mode.
    const QString watcher = QStringLiteral("FillMenuMarks");
    if (FillMenu && !findChild<QObject*>(watcher, Qt::FindDirectChildrenOnly)) {
      auto* marks = new TFillMenuMarks(this);
      marks->setObjectName(watcher);
      FillMenu->installEventFilter(marks);
    }
  });

  Pattern1->addSeparator();
  FlipHorizontal1 = Pattern1->addAction(QStringLiteral("Flip &Horizontal"));
  FlipHorizontal1->setObjectName(QStringLiteral("FlipHorizontal1"));
  FlipVertical1 = Pattern1->addAction(QStringLiteral("Flip &Vertical"));
  FlipVertical1->setObjectName(QStringLiteral("FlipVertical1"));
  connect(FlipHorizontal1, &QAction::triggered, this, &TGlintweave::FlipHorizontal1Click);
  connect(FlipVertical1, &QAction::triggered, this, &TGlintweave::FlipVertical1Click);
}

void TGlintweave::Redo1Click() {
  TMDIChild* child = ActiveMDIChild();
  if (!child) {
    ShowChartRequired();
    return;
  }
  child->Redo();
}

void TGlintweave::FlipHorizontal1Click() {
  TMDIChild* child = ActiveMDIChild();
  if (!child) {
    ShowChartRequired();
    return;
  }
  child->Flip(true);
}

void TGlintweave::FlipVertical1Click() {
  TMDIChild* child = ActiveMDIChild();
  if (!child) {
    ShowChartRequired();
    return;
  }
  child->Flip(false);
}
