// File > Import Picture...: a picture of any format made into a new chart
// window through the dialog of sizes, colour limits, palettes and dithering.
#include "chartwindow/ChildWin.h"
#include "frame/ImportPictureForm.h"
#include "frame/Main.h"
#include "frame/Main_Print.h"
#include "platform/UserInterface.h"

void TGlintweave::ImportPictureClick() {
  try {
    TFileRequest request;
    request.Title = QStringLiteral("Import Picture");
    request.Filter = QStringLiteral(
        "Pictures (*.png *.jpg *.jpeg *.gif *.bmp *.webp *.tif *.tiff);;Any (*.*)");
    const auto name = UI().ChooseOpenFile(request);
    if (!name) return;
    ImportPictureFile(*name);
  } catch (const std::exception&) {
  }
  UpdateMenuItems();
}

void TGlintweave::ImportPictureFile(const QString& name) {
  try {
    TImportPictureForm form(this);
    if (!form.SetPictureFile(name)) return;
    if (form.exec() != QDialog::Accepted || !form.Ready()) return;
    const TChartSettings settings = form.Settings();
    OpenImportedChart(form.Result(), settings.Style, settings.Worked);
  } catch (const std::exception&) {
  }
  UpdateMenuItems();
}

TMDIChild* TGlintweave::OpenImportedChart(const TChartResult& chart, EPattern style, EWorked worked) {
  // The chart window builds from the conversion result path; the conversion
  // window's own list is put back afterwards, untouched.
  const auto conversionList = ConvertedBeads;
  ConvertedBeads = std::make_shared<::ConvertedBeads>(chart.Beads);
  CreateMode = 1;
  NewStyle = style;
  NewWorked = worked;
  TMDIChild* child = CreateMDIChild(QStringLiteral("NONAME") + QString::number(MDIChildCount() + 1));
  ConvertedBeads = conversionList;
  if (!child) return nullptr;
  // The colours used, named, each with its own print identifier.
  child->ColorList() = chart.Palette;
  if (child->Pattern) child->Pattern->SetFinishes(chart.Finishes);
  child->Pattern->Names() = chart.Names;
  // Bead Counts followed the window before it had its names.
  if (PrintCommands) PrintCommands->PaletteChanged(&child->ColorList());
  SelectSpeedBtn(16);
  return child;
}
