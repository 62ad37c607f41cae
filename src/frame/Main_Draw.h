#pragma once
// The newer drawing commands: Draw > LineDevation > "Unbroken" (the deviation
// remembered across runs), Draw > Mirror Painting, Draw > Text..., and Edit's
// flips and turns of the selection. The tools read the choices through the chart host.
#include <QObject>
#include <vector>

class QAction;
class TGlintweave;
struct TToolSettings;

class TDrawCommands : public QObject {
  Q_OBJECT
public:
  // Adds the items to the frame's menus and takes up the kept choices.
  explicit TDrawCommands(TGlintweave& frame);

  // Shapes are traced unbroken; the frame's LineDeviation is then unused.
  bool Unbroken = true;
  QAction* DeviationUnbroken1 = nullptr;
  // Mirror painting: 0 off, 1 left-right, 2 top-bottom, 3 four ways.
  int Mirror = 0;
  QAction *MirrorOff1 = nullptr, *MirrorLeftRight1 = nullptr, *MirrorTopBottom1 = nullptr,
          *MirrorFourWays1 = nullptr;
  QAction* Text1 = nullptr;
  QAction *FlipSelectionH1 = nullptr, *FlipSelectionV1 = nullptr, *RotateSelection1801 = nullptr,
          *RotateSelection901 = nullptr;

  // The items that change the chart (the selection's turns, the lettering).
  std::vector<QAction*> ChartEdits() const {
    return {Text1, FlipSelectionH1, FlipSelectionV1, RotateSelection1801, RotateSelection901};
  }

  // Hands these choices to the tools.
  void FillSettings(TToolSettings& settings) const;

private:
  void BuildDeviationItems();
  void BuildMirrorItems();
  void BuildSelectionItems();
  void BuildTextItem();
  // Draw > Text...: the form, and OK arms the stamp on the active chart.
  void Text1Click();
  void SetMirror(int mode);
  // The deviation as kept: "unbroken" or one of the numeric captions.
  void KeepDeviation() const;
  void RestoreDeviation();

  TGlintweave& Frame;
};
