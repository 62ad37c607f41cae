// File > Convert: a bitmap picture is chosen, the conversion window is shown
// with the frame hidden, and its result becomes a new chart window.
#include "frame/Main.h"

#include "chartwindow/ChildWin.h"
#include "conversion/ScanForm.h"
#include "platform/UserInterface.h"

#include <QMdiArea>

#include <exception>

namespace {
// Shows the frame again however the conversion window is left.
class TShowAgain {
public:
  explicit TShowAgain(QWidget& frame) : Frame(frame) {}
  ~TShowAgain() { Frame.show(); }
  TShowAgain(const TShowAgain&) = delete;
  TShowAgain& operator=(const TShowAgain&) = delete;
private:
  QWidget& Frame;
};
}  // namespace

QString TGlintweave::ConvertedChartName(const QString& fileName) {
  const QString caption = CaptionOf(fileName);
  const int dot = caption.lastIndexOf(QLatin1Char('.'));
  return dot < 0 ? caption : caption.left(dot);
}

void TGlintweave::ConvertFile() {
  try {
    if (!Scan_f) return;
    for (;;) {
      if (!Scan_f->OpenPictureDialog1.Execute()) return;
      Scan_f->ChosenFile = Scan_f->OpenPictureDialog1.FileName;
      if (ExtensionOf(CaptionOf(Scan_f->ChosenFile)) == QLatin1String("bmp")) break;
      UI().MessageBox(QStringLiteral("This file can not be converted."), QStringLiteral("Warning"),
                      TButtons::Ok, TIcon::Warning);
    }
    {
      TShowAgain showAgain(*this);
      const QSize client = ClientArea->size();
      hide();
      Scan_f->SetClientSize(client.width(), client.height());
      Scan_f->exec();
    }
    if (Scan_f->ConvertedBeads && !Scan_f->ConvertedBeads->empty()) {
      // Shared, not copied: the chart window copies what it needs as it is built.
      ConvertedBeads = Scan_f->ConvertedBeads;
      OpenConverted(ConvertedChartName(Scan_f->ChosenFile));
    }
  } catch (const std::exception&) {
  }
}

void TGlintweave::OpenConverted(const QString& name) {
  CreateMode = 1;
  NewWorked = EWorked::Flat;
  if (TMDIChild* child = CreateMDIChild(name)) child->AskForName = true;
  SelectSpeedBtn(16);
}
