/*
 * Builds the help window and the Information menu item that opens it. The constructor registers
 * the help resources, then points a text browser at the guide inside them. BuildHelpItem adds the
 * F1 item to the Information menu, which BuildMenus must already have made. HelpContentsItemClick
 * makes the window on first use and brings the same one forward afterwards.
 */
#include "frame/HelpForm.h"

#include "frame/Main.h"

#include <QBoxLayout>
#include <QMenu>
#include <QPushButton>
#include <QTextBrowser>
#include <QUrl>

// The guide lives in the static library; bring it in before the first use.
static void InitHelpResources() { Q_INIT_RESOURCE(help); }

THelpForm::THelpForm(QWidget* parent) : QDialog(parent) {
  // This has to run before setSource below; if it did not, the guide could not be found among the
  // resources.
  InitHelpResources();
  setObjectName(QStringLiteral("HelpForm"));
  setWindowTitle(QStringLiteral("Glintweave Help"));
  // A window of its own beside the charts, not a modal question.
  setModal(false);
  resize(640, 560);

  HelpText = new QTextBrowser(this);
  HelpText->setObjectName(QStringLiteral("HelpText"));
  HelpText->setOpenExternalLinks(false);
  // Putting "qrc" in front of the resource path gives "qrc:/help/guide.html", the URL form a text
  // browser uses to read from the program's resources.
  HelpText->setSource(QUrl(QStringLiteral("qrc") + QString::fromLatin1(HelpGuideResource)));

  CloseBtn = new QPushButton(QStringLiteral("&Close"), this);
  CloseBtn->setObjectName(QStringLiteral("CloseBtn"));
  CloseBtn->setDefault(true);
  connect(CloseBtn, &QPushButton::clicked, this, &QDialog::close);

  auto* column = new QVBoxLayout(this);
  column->addWidget(HelpText, 1);
  auto* row = new QHBoxLayout();
  row->addStretch(1);
  row->addWidget(CloseBtn);
  column->addLayout(row);
}

void TGlintweave::BuildHelpItem() {
  Help1->addSeparator();
  HelpContentsItem = Help1->addAction(QStringLiteral("&Help"));
  HelpContentsItem->setObjectName(QStringLiteral("HelpContentsItem"));
  HelpContentsItem->setShortcut(QKeySequence(Qt::Key_F1));
  connect(HelpContentsItem, &QAction::triggered, this, &TGlintweave::HelpContentsItemClick);
}

void TGlintweave::HelpContentsItemClick() {
  // The window is made only once. Close hides it without destroying it, so later clicks show the
  // same window again.
  if (!HelpWindow) HelpWindow = new THelpForm(this);
  HelpWindow->show();
  HelpWindow->raise();
  HelpWindow->activateWindow();
}
