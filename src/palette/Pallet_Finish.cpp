// A colour's bead finish, set from the context menu of its swatch. The finish
// belongs to the chart whose palette the editor shows; the host sets it there.
#include "palette/FinishMenu.h"
#include "palette/PaletteWidgets.h"
#include "palette/Pallet.h"

#include <QContextMenuEvent>

QMenu* TPalletChange::FinishMenu(int slot) {
  if (slot < 1 || slot > 10 || !SlotShowsEntry(slot) || !WorkList) return nullptr;
  const std::int32_t p = SlotPosition[std::size_t(slot - 1)];
  if (p < 0 || std::size_t(p) >= WorkList->size()) return nullptr;
  const TColor color = (*WorkList)[std::size_t(p)].Color;
  TPaletteHost* host = PaletteHost();
  const std::optional<EBeadFinish> current = host ? host->FinishOf(WorkList, color) : std::nullopt;
  // Only a chart's palette has beads to finish.
  if (!current) return nullptr;
  const std::shared_ptr<TColorList> list = WorkList;
  return MakeFinishMenu(this, *current, [list, color](EBeadFinish f) {
    if (TPaletteHost* h = PaletteHost()) h->SetFinishOf(list, color, f);
  });
}

void TPalletChange::BuildFinishMenus() {
  for (int i = 0; i < 10; ++i) {
    QWidget* swatch = DbImage[std::size_t(i)];
    if (!swatch) continue;
    swatch->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(swatch, &QWidget::customContextMenuRequested, this, [this, swatch, i](const QPoint& at) {
      QMenu* menu = FinishMenu(i + 1);
      if (!menu) return;
      menu->setAttribute(Qt::WA_DeleteOnClose);
      menu->popup(swatch->mapToGlobal(at));
    });
  }
}
