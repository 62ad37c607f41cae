/*
 * Builds the start page: a centred column of command links for a new pattern, for opening a file
 * and for importing a picture, each click forwarded as a signal. Below the links is a
 * recent-charts list that ShowRecent rebuilds. The page is a child of the area it covers, and an
 * event filter on that area keeps its geometry equal to the area's on every resize.
 */
#include "frame/StartPage.h"

#include <QCommandLinkButton>
#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QLabel>
#include <QVBoxLayout>

namespace {

// Creates one fixed-width link in the column and returns it so that the caller can connect its
// click.
QCommandLinkButton* AddLink(QWidget* parent, QVBoxLayout* column, const char* name, const QString& text,
                            const QString& description) {
  auto* b = new QCommandLinkButton(text, description, parent);
  b->setObjectName(QString::fromLatin1(name));
  b->setFixedWidth(420);
  column->addWidget(b);
  return b;
}

}  // namespace

TStartPage::TStartPage(QWidget* area) : QWidget(area) {
  setObjectName(QStringLiteral("StartPage"));
  setAutoFillBackground(true);
  auto* outer = new QHBoxLayout(this);
  auto* column = new QVBoxLayout;
  // The stretches on both sides centre the column across the page. The column's stretch of 1 above
  // and 2 below puts the content somewhat above the vertical middle.
  outer->addStretch(1);
  outer->addLayout(column);
  outer->addStretch(1);
  column->addStretch(1);
  auto* title = new QLabel(QStringLiteral("Start a chart"), this);
  QFont big = title->font();
  big.setPointSizeF(big.pointSizeF() * 1.5);
  big.setBold(true);
  title->setFont(big);
  column->addWidget(title);
  connect(AddLink(this, column, "StartNewPattern", QStringLiteral("New Pattern"),
                  QStringLiteral("An empty chart of the size and stitch you choose")),
          &QCommandLinkButton::clicked, this, &TStartPage::NewPatternClicked);
  connect(AddLink(this, column, "StartOpen", QStringLiteral("Open"), QStringLiteral("A pattern file (.bfp)")),
          &QCommandLinkButton::clicked, this, &TStartPage::OpenClicked);
  connect(AddLink(this, column, "StartImportPicture", QStringLiteral("Import Picture"),
                  QStringLiteral("A photograph or drawing turned into a chart")),
          &QCommandLinkButton::clicked, this, &TStartPage::ImportPictureClicked);
  RecentTitle = new QLabel(QStringLiteral("Recent charts"), this);
  QFont bold = RecentTitle->font();
  bold.setBold(true);
  RecentTitle->setFont(bold);
  column->addSpacing(12);
  column->addWidget(RecentTitle);
  RecentTitle->hide();  // until there are recent charts
  RecentList = new QVBoxLayout;
  column->addLayout(RecentList);
  column->addStretch(2);
  // Later resizes of the area reach eventFilter; setGeometry below gives the page its first size.
  area->installEventFilter(this);
  setGeometry(area->rect());
}

void TStartPage::ShowRecent(const QStringList& files) {
  // Rebuilds only when the list differs or the layout's count no longer matches it, so repeated
  // calls with the same files leave the buttons alone.
  if (files == Listed && RecentList->count() == files.size()) return;
  Listed = files;
  // takeAt(0) removes items from the front until it returns null; each button widget is deleted
  // together with its layout item.
  while (QLayoutItem* item = RecentList->takeAt(0)) {
    delete item->widget();
    delete item;
  }
  RecentTitle->setVisible(!files.isEmpty());
  const QFontMetrics metrics(font());
  for (int i = 0; i < files.size(); ++i) {
    const QString file = files[i];
    // The caption is the file name and the description its folder, elided in the middle to 360
    // pixels in this page's font, so a long path keeps its start and its end around an ellipsis.
    auto* b = new QCommandLinkButton(QFileInfo(file).fileName(),
                                     metrics.elidedText(QDir::toNativeSeparators(QFileInfo(file).absolutePath()),
                                                        Qt::ElideMiddle, 360),
                                     this);
    // Object names run StartRecent1, StartRecent2 and so on, in list order.
    b->setObjectName(QStringLiteral("StartRecent%1").arg(i + 1));
    b->setToolTip(QDir::toNativeSeparators(file));
    b->setFixedWidth(420);
    // The path is captured by value, so each button emits its own file even after Listed is
    // replaced.
    connect(b, &QCommandLinkButton::clicked, this, [this, file] { emit RecentClicked(file); });
    RecentList->addWidget(b);
  }
}

bool TStartPage::eventFilter(QObject* watched, QEvent* event) {
  // Only resizes of the parent are acted on; the event is then passed on rather than consumed.
  if (watched == parent() && event->type() == QEvent::Resize) setGeometry(parentWidget()->rect());
  return QWidget::eventFilter(watched, event);
}
