// The file commands: New, Open, Save, Save As, Close, Exit, and closing the frame.
#include "frame/Main.h"

#include "chartwindow/ChildWin.h"
#include "frame/ChartRulers.h"
#include "frame/PatternSizeForm.h"
#include "model/RawUnits.h"
#include "model/RopeAround.h"
#include "platform/SaveFile.h"
#include "platform/Settings.h"
#include "platform/UserInterface.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QLineEdit>
#include <QMdiArea>

#include <exception>

namespace {

const QString PatternFilter = QStringLiteral("Bead File Pattern (*.BFP *.bfp)");

TFileRequest OpenRequest() {
  TFileRequest r;
  r.Filter = QStringLiteral("Any (*.*);;") + PatternFilter;
  r.SelectedFilter = PatternFilter;
  r.DefaultSuffix = QStringLiteral("BFP");
  return r;
}

TFileRequest SaveRequest() {
  TFileRequest r;
  r.Title = QStringLiteral(" ");
  r.Filter = QStringLiteral("BitMap (*.BMP *.bmp);;") + PatternFilter;
  r.SelectedFilter = PatternFilter;
  r.DefaultSuffix = QStringLiteral("BFP");
  return r;
}

}  // namespace

QString TGlintweave::CaptionOf(const QString& fileName) {
  const int cut = std::max(fileName.lastIndexOf(QLatin1Char('\\')), fileName.lastIndexOf(QLatin1Char('/')));
  return fileName.mid(cut + 1);
}

QString TGlintweave::ExtensionOf(const QString& fileName) {
  const int dot = fileName.lastIndexOf(QLatin1Char('.'));
  if (dot < 0) return fileName.left(3).toLower();
  return fileName.mid(dot + 1, 3).toLower();
}

void TGlintweave::ShowChartRequired() { UI().ShowMessage(QString::fromLatin1(ChartRequiredText)); }

TMDIChild* TGlintweave::CreateMDIChild(const QString& name) {
  TMDIChild* child = nullptr;
  try {
    // Built before it joins the workspace, so nothing can reach it half made.
    child = new TMDIChild(*ChartHost);
    if (child->Failed()) {
      delete child;
      return nullptr;
    }
    child->FileName = name;
    child->SetCaption(CaptionOf(name));
    const QAction* rulers = findChild<QAction*>(QStringLiteral("Rulers1"));
    AttachRulers(*child, !rulers || rulers->isChecked());
    ClientArea->addSubWindow(child);
    // The window tells when weave mode starts, moves or ends, whoever changed it.
    connect(child, &TMDIChild::WeaveChanged, this, &TGlintweave::ShowWeaveMode);
    connect(child, &TMDIChild::TitleChanged, this, &TGlintweave::ShowFrameTitle);
    connect(child, &QObject::destroyed, this,
            [this] { QMetaObject::invokeMethod(this, &TGlintweave::UpdateMenuItems, Qt::QueuedConnection); });
    child->show();
    child->FitToPicture();
    // However it was opened, the new chart is the one the keys and the
    // status bar act on.
    ClientArea->setActiveSubWindow(child);
    child->widget()->setFocus(Qt::OtherFocusReason);
    return child;
  } catch (const std::exception&) {
    ShowError(QStringLiteral("MDI Child Failed"));
    return child;
  }
}

void TGlintweave::NewFile() {
  try {
    PatternSize_f->exec();
    if (PatternSize_f->Cancelled) {
      PatternSize_f->Cancelled = false;
      return;
    }
    bool heightOk = false, widthOk = false;
    int height = PatternSize_f->HeightEdit->text().toInt(&heightOk);
    int width = PatternSize_f->WidthEdit->text().toInt(&widthOk);
    const auto style = static_cast<EPattern>(PatternSize_f->StyleChoice);
    if (!heightOk || !widthOk || height < 0 || width < 0) {
      // Digits too many for a number: a size no chart can have.
      const QString digits = QStringLiteral("0123456789");
      auto allDigits = [&](const QString& t) {
        if (t.isEmpty()) return false;
        for (QChar c : t)
          if (!digits.contains(c)) return false;
        return true;
      };
      if (allDigits(PatternSize_f->HeightEdit->text()) && allDigits(PatternSize_f->WidthEdit->text()))
        ShowError(QString::fromLatin1(ChartTooLargeText));
      return;
    }
    if (IsRope(style) && !FitsRopeAround(width)) {
      ShowError(QStringLiteral("I am sorry %1.").arg(RopeAroundLimit()));
      return;
    }
    if (IsRaw(style) && !FitsRawUnits(width, height)) {
      ShowError(QStringLiteral("I am sorry %1.").arg(RawUnitsLimit()));
      return;
    }
    // Right-angle weave is asked for in units: its store is U + 1 columns by 2V + 1 rows.
    if (IsRaw(style)) {
      width = TStitchGeometry::RawColumns(width);
      height = TStitchGeometry::RawRows(height);
    }
    // Refused before anything changes: the chart's positions must fit 16 bits.
    if (!TBeadPattern::LayoutFits(style, width, height, 1.0f, 1, 1)) {
      ShowError(QString::fromLatin1(ChartTooLargeText));
      return;
    }
    // Herringbone goes in pairs of columns: an odd width is rounded up, and said so.
    int paired = width;
    if (IsHerringbone(style) && width % 2 == 1) {
      paired = width + 1;
      UI().MessageBox(QStringLiteral("Herringbone is worked in pairs of columns: the chart is %1 beads wide.")
                          .arg(paired),
                      QStringLiteral("Herringbone"), TButtons::Ok, TIcon::Information);
    }
    CreateMode = 0;
    NewHeight = static_cast<std::int16_t>(height);
    NewWidth = static_cast<std::int16_t>(paired);
    NewStyle = style;
    NewWorked = PatternSize_f->WorkedInRound->isChecked() && CanWorkInRound(style) ? EWorked::Round : EWorked::Flat;
    CheckStyleItem(NewStyle);
    CreateMDIChild(QStringLiteral("NONAME") + QString::number(MDIChildCount() + 1));
    SelectSpeedBtn(16);
  } catch (const std::exception&) {
  }
}

void TGlintweave::OpenFile() {
  try {
    if (const auto name = UI().ChooseOpenFile(OpenRequest())) OpenPatternFile(*name);
  } catch (const std::exception&) {
  }
  UpdateMenuItems();
}

bool TGlintweave::save() {
  try {
    TMDIChild* child = ActiveMDIChild();
    if (!child) {
      ShowChartRequired();
      return false;
    }
    return save(child);
  } catch (const std::exception&) {
    UI().ShowMessage(QStringLiteral("Could not Save save(void)"));
    return false;
  }
}

bool TGlintweave::save(TMDIChild* child) {
  try {
    const QString name = CaptionOf(child->FileName);
    if (child->FileName.left(6) == QLatin1String("NONAME")) return saveAs(child);
    if (child->AskForName) return saveAs(child);
    if (!name.contains(QLatin1Char('.'))) return saveAs(child);
    if (ExtensionOf(name) == QLatin1String("bmp")) {
      UI().ShowMessage(QStringLiteral("Warning saving in this format data can\n"
                                      "only be retrieved by converting it back."));
      return WriteBitmap(child);
    }
    // A chart whose file was not written stays marked as changed.
    if (!child->SavePattern()) return false;
    child->Modified = false;
    NoteRecentFile(child->FileName);
    return true;
  } catch (const std::exception&) {
    UI().ShowMessage(QStringLiteral("Could not Save save(TMDIChild *Child)"));
    return false;
  }
}

bool TGlintweave::saveAs() {
  try {
    const auto name = UI().ChooseSaveFile(SaveRequest());
    if (!name) return false;
    TMDIChild* child = ActiveMDIChild();
    if (!child) {
      ShowChartRequired();
      return false;
    }
    return SaveUnder(child, *name);
  } catch (const std::exception&) {
    return false;
  }
}

bool TGlintweave::saveAs(TMDIChild* child) {
  try {
    const auto name = UI().ChooseSaveFile(SaveRequest());
    return name && SaveUnder(child, *name);
  } catch (const std::exception&) {
    return false;
  }
}

// The chart takes the chosen name; a ".bmp" name writes a picture instead.
bool TGlintweave::SaveUnder(TMDIChild* child, const QString& name) {
  child->FileName = name;
  child->AskForName = false;
  if (ExtensionOf(CaptionOf(name)) == QLatin1String("bmp")) return WriteBitmap(child);
  child->SetCaption(CaptionOf(name));
  return save(child);
}

bool TGlintweave::WriteBitmap(TMDIChild* child) {
  // The format is fixed: the name may say ".BmPx". The picture is drawn and
  // written a strip at a time.
  QString error;
  const bool saved = child->Bitmap.Save(child->FileName, &error, "bmp");
  if (!saved) ShowSystemError(error);
  return saved;
}

void TGlintweave::FileCloseItemClick() {
  try {
    TMDIChild* child = ActiveMDIChild();
    if (!child) {
      ShowChartRequired();
    } else if (UI().MessageBox(QStringLiteral("Do you want to close ") + child->FileName +
                                   QStringLiteral(" ?"),
                               QStringLiteral("Warnning"), TButtons::YesNoCancel,
                               TIcon::Question) == TAnswer::Yes) {
      child->close();
    }
  } catch (const std::exception&) {
  }
  UpdateMenuItems();
}

void TGlintweave::FileExitItemClick() {
  try {
    if (UI().MessageBox(QStringLiteral("Do you want to Exit?"), QStringLiteral("Warnning"),
                        TButtons::YesNoCancel, TIcon::Question) == TAnswer::Yes)
      close();
  } catch (const std::exception&) {
  }
}

void TGlintweave::closeEvent(QCloseEvent* event) {
  // Every chart with unsaved changes is asked about first; Cancel (or a save
  // that did not happen) keeps the program, and every chart, open.
  const int count = MDIChildCount();
  for (int i = 0; i < count; ++i) {
    TMDIChild* child = MDIChildren(i);
    if (child && (child->Busy() || !child->ConfirmClose())) {
      event->ignore();
      return;
    }
  }
  for (int i = MDIChildCount() - 1; i >= 0; --i)
    if (TMDIChild* child = MDIChildren(i)) child->CloseWithoutAsking();
  KeepFramePlace();
  event->accept();
  QMainWindow::closeEvent(event);
}
