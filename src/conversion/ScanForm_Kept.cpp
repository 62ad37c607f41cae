// The conversion window opens with the choices of its last use, in this run or
// an earlier one: the stitch, the colour reduction and the bead outlines. The
// bead size follows each picture, as before.
#include "conversion/ScanForm.h"

#include "platform/Settings.h"

#include <QAction>

namespace {
const QString Group = QStringLiteral("ConvertPicture");
}  // namespace

void TScan_f::RestoreChoices() {
  const QVariantMap kept = KeptChoices(Group);
  // The file is the user's to edit: an unknown value leaves the default.
  bool ok = false;
  const int style = kept.value(QStringLiteral("Style")).toInt(&ok);
  if (ok) {
    for (auto [item, s] : {std::pair{Square1, BPsquare}, {Brick1, BPbrick}, {Peyote1, BPpeyote},
                           {TwoDropPeyote1, BP2DropPeyote}, {Loom1, BPloom}, {Herringbone1, BPherringbone},
                           {findChild<QAction*>(QStringLiteral("Raw1")), BPraw}}) {
      if (int(s) != style) continue;
      item->setChecked(true);
      ConvertStyle = s;
    }
  }
  const int reduce = kept.value(QStringLiteral("Reduce")).toInt(&ok);
  if (ok) {
    for (auto [item, mask] : {std::pair{N01, ReduceNone}, {N11, Reduce12}, {N31, Reduce25},
                              {N251, Reduce38}, {N501, Reduce50}}) {
      if (int(mask) != reduce) continue;
      item->setChecked(true);
      ReduceMask = mask;
    }
  }
  if (kept.contains(QStringLiteral("Outline"))) {
    OutlineBeads = kept.value(QStringLiteral("Outline")).toBool();
    OutLineBeads1->setChecked(OutlineBeads);
  }
}

void TScan_f::KeepChoices() const {
  ::KeepChoices(Group, {{QStringLiteral("Style"), int(ConvertStyle)},
                        {QStringLiteral("Reduce"), int(ReduceMask)},
                        {QStringLiteral("Outline"), OutlineBeads}});
}
