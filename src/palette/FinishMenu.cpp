/*
 * Builds the Finish menu. It has one checkable item per FinishNames entry, and each item's index
 * is its EBeadFinish value. All items share one exclusive action group, so exactly the current
 * finish is checked.
 */
#include "palette/FinishMenu.h"

#include <QActionGroup>

QMenu* MakeFinishMenu(QWidget* parent, EBeadFinish current, std::function<void(EBeadFinish)> chosen) {
  auto* menu = new QMenu(QStringLiteral("Finish"), parent);
  menu->setObjectName(QStringLiteral("FinishMenu"));
  auto* group = new QActionGroup(menu);
  const QStringList names = FinishNames();
  for (int i = 0; i < names.size(); ++i) {
    QAction* item = menu->addAction(names[i]);
    QString objectName = names[i];
    objectName.remove(QLatin1Char('-'));
    // Hyphens are removed, then the first letter is uppercased and the rest lowercased, so
    // "Silver-lined" becomes "FinishSilverlined".
    item->setObjectName(QStringLiteral("Finish") + objectName.left(1).toUpper() + objectName.mid(1).toLower());
    item->setCheckable(true);
    item->setChecked(EBeadFinish(i) == current);
    group->addAction(item);
    QObject::connect(item, &QAction::triggered, menu, [chosen, i] { chosen(EBeadFinish(i)); });
  }
  return menu;
}
