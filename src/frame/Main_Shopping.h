#pragma once
// What the frame adds for buying beads and for designers' own layouts:
// Pattern > Bead Type... and File > Export SVG...
#include <QObject>

class QAction;
class TGlintweave;

class TShoppingCommands : public QObject {
  Q_OBJECT
public:
  // Adds the items to the frame's Pattern and File menus.
  explicit TShoppingCommands(TGlintweave& frame);

  QAction* BeadType1 = nullptr;
  QAction* ExportSvg1 = nullptr;

  void BeadType1Click();
  void ExportSvg1Click();

private:
  TGlintweave& Frame;
};
