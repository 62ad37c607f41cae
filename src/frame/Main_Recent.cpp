// What the frame remembers between runs: File > Recent Files, and its own size
// and place.
#include "frame/Main.h"

#include "chartwindow/ChildWin.h"
#include "platform/Settings.h"

#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMenu>
#include <QScreen>

#include <exception>

void TGlintweave::BuildRecentFilesMenu() {
  RecentFiles1 = new QMenu(QStringLiteral("&Recent Files"), this);
  RecentFiles1->setObjectName(QStringLiteral("RecentFiles1"));
  RecentFiles1->menuAction()->setObjectName(QStringLiteral("RecentFiles1Title"));
  // After Save As, before the separator that leads to Exit.
  QAction* before = FileExitItem;
  const QList<QAction*> items = File1->actions();
  const qsizetype exitAt = items.indexOf(FileExitItem);
  if (exitAt > 0 && items[exitAt - 1]->isSeparator()) before = items[exitAt - 1];
  File1->insertMenu(before, RecentFiles1);

  RecentFilesClear1 = new QAction(QStringLiteral("&Clear"), RecentFiles1);
  RecentFilesClear1->setObjectName(QStringLiteral("RecentFilesClear1"));
  connect(RecentFilesClear1, &QAction::triggered, this, [this] {
    ClearRecentFiles();
    FillRecentFilesMenu();
  });
  // Files deleted or moved since are dropped each time the menu opens.
  connect(RecentFiles1, &QMenu::aboutToShow, this, &TGlintweave::FillRecentFilesMenu);
  FillRecentFilesMenu();
}

void TGlintweave::FillRecentFilesMenu() {
  RecentFiles1->removeAction(RecentFilesClear1);
  for (QAction* a : RecentFiles1->actions()) {
    RecentFiles1->removeAction(a);
    a->deleteLater();
  }
  const QStringList files = PruneRecentFiles();
  const QFontMetrics metrics(RecentFiles1->font());
  for (int i = 0; i < files.size(); ++i) {
    const QString shown = metrics.elidedText(QDir::toNativeSeparators(files[i]), Qt::ElideMiddle, 480);
    // Access keys 1 to 9, then the 0 of 10; a "&" in a file name is a plain character.
    const QString key = i < 9 ? QStringLiteral("&%1").arg(i + 1) : QStringLiteral("1&0");
    auto* item = new QAction(key + QLatin1Char(' ') + QString(shown).replace(QLatin1Char('&'), QStringLiteral("&&")),
                             RecentFiles1);
    item->setObjectName(QStringLiteral("RecentFile%1").arg(i + 1));
    item->setData(files[i]);
    item->setToolTip(files[i]);
    item->setStatusTip(files[i]);
    const QString file = files[i];
    connect(item, &QAction::triggered, this, [this, file] {
      try {
        OpenPatternFile(file);
      } catch (const std::exception&) {
      }
    });
    RecentFiles1->addAction(item);
  }
  if (!files.isEmpty()) RecentFiles1->addSeparator();
  RecentFiles1->addAction(RecentFilesClear1);
  RecentFilesClear1->setEnabled(!files.isEmpty());
}

TMDIChild* TGlintweave::OpenPatternFile(const QString& name) {
  CreateMode = 2;
  PendingFileName = name;
  TMDIChild* child = CreateMDIChild(name);
  // Only a chart that was read joins the list; a refused file is not offered again.
  if (child) NoteRecentFile(name);
  SelectSpeedBtn(16);
  UpdateMenuItems();
  return child;
}

void TGlintweave::KeepFramePlace() { KeepFrameGeometry(saveGeometry()); }

void TGlintweave::RestoreFramePlace() {
  const QByteArray kept = FrameGeometry();
  // A kept place that no longer fits any screen is put back on one by Qt.
  if (!kept.isEmpty()) {
    restoreGeometry(kept);
  } else if (const QScreen* screen = QGuiApplication::primaryScreen()) {
    // The first start: room for a big chart, about two thirds of the screen,
    // centred, and never smaller than the frame's own design size.
    const QRect room = screen->availableGeometry();
    resize(size().expandedTo(room.size() * 2 / 3).boundedTo(room.size()));
    move(room.center() - QPoint(width() / 2, height() / 2));
  }
  // The frame starts at the kept size, so its status bar is laid out for it.
  PlaceStatusPanels();
}
