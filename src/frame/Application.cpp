#include "frame/Application.h"

#include "chartwindow/ChildWin.h"
#include "conversion/ScanForm.h"
#include "frame/CommandLine.h"
#include "frame/FillMenuForm.h"
#include "frame/Main.h"
#include "frame/PatternSizeForm.h"
#include "frame/ProgressDialog.h"
#include "frame/WidgetUserInterface.h"
#include "frame/about.h"
#include "palette/ColorBox.h"
#include "palette/Pallet.h"

#include <QApplication>
#include <QTimer>

void CreateApplicationForms() {
  Glintweave = new TGlintweave();
  AboutBox = new TAboutBox();
  FillMenu = new TFillMenu();
  PatternSize_f = new TPatternSize_f();
  Scan_f = new TScan_f();
  ProgressDlg = new TProgressDlg();
  PalletChange = new TPalletChange();
  ColorSelect = new TColorSelect();
}

template <class T>
static void Free(T*& form) {
  delete form;
  form = nullptr;
}

void DestroyApplicationForms() {
  // The charts go with the frame; the progress window must outlive them.
  delete Glintweave;
  Glintweave = nullptr;
  Free(ColorSelect);
  Free(PalletChange);
  Free(ProgressDlg);
  Free(Scan_f);
  Free(PatternSize_f);
  Free(FillMenu);
  Free(AboutBox);
  LastActiveChart.clear();
}

int RunGlintweave(int argc, char** argv) {
  // --help and --version need no display.
  if (const auto answered = AnswerInformationOptions(argc, argv)) return *answered;
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Glintweave"));
  QApplication::setApplicationDisplayName(QStringLiteral("Glintweave"));
  // The desktop entry's name: Wayland shells find the icon through it.
  QGuiApplication::setDesktopFileName(QStringLiteral("org.glintweave.Glintweave"));
  QStringList files;
  if (const auto refused = TakeFileArguments(argc, argv, files)) return *refused;
  TWidgetUserInterface ui;
  TScopedUI installed(ui);
  CreateApplicationForms();
  Glintweave->RestoreFramePlace();
  Glintweave->show();
  // Copies left by an instance that died are offered once the frame is up.
  QTimer::singleShot(0, Glintweave, [] { Glintweave->OfferRecovery(); });
  // Opened from the running loop, so the frame is up behind any message.
  if (!files.isEmpty())
    QTimer::singleShot(0, Glintweave, [files] { Glintweave->OpenFiles(files); });
  const int result = app.exec();
  DestroyApplicationForms();
  return result == 0 ? 0 : result;
}
