#pragma once
// TGlintweave: the main frame. It owns the application-wide editing state that
// chart windows read when they handle input, the fields a chart window reads
// while it is built, the bead clipboard, and the menus, tool bar and status bar.
//
//   Main.cpp        construction: menus, tool bar, status bar, resources
//   Main_Tools.cpp  tool selection, the shape popup, menu enabling, Window menu
//   Main_File.cpp   New, Open, Save, Save As, Close, Exit and closing the frame
//   Main_Colors.cpp paint and fill colour choice, Modify Palette
//   Main_Edit.cpp   Edit menu, the Draw options the tools read, bead highlight,
//                   pattern information
//   Main_Comfort.cpp  Redo, the connected-area fill mode, the flips
//   Main_Recent.cpp File > Recent Files, opening a pattern file, the frame's kept place
//   Main_CommandLine.cpp  the files named on the command line
//   HelpForm.cpp    Information > Help and its window
//   Main_Weave.cpp  View > Weave Mode
#include "chartwindow/ChildWin_Clipboard.h"
#include "frame/ColorDialog.h"
#include "model/Beads_Classes.h"

#include <QLabel>
#include <QMainWindow>
#include <QPixmap>
#include <QPointer>
#include <QString>
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

class QAction;
class QActionGroup;
class QButtonGroup;
class TStartPage;
class QMdiArea;
class QMdiSubWindow;
class QMenu;
class QToolButton;
class TChartHost;
class TMDIChild;
struct TChartResult;
class THelpForm;
class TPrintCommands;
class TDrawCommands;
class TAutosave;

// A status bar label or swatch that answers a click.
class TClickLabel : public QLabel {
  Q_OBJECT
public:
  using QLabel::QLabel;
signals:
  void clicked();
protected:
  void mousePressEvent(QMouseEvent* event) override;
};

// A bevel of the status bar: a raised line down its left edge, or a box.
class TBevel : public QWidget {
  Q_OBJECT
public:
  enum TShape { LeftLine, Box };
  TBevel(TShape shape, QWidget* parent);
protected:
  void paintEvent(QPaintEvent* event) override;
private:
  TShape Shape;
};

class TGlintweave : public QMainWindow {
  Q_OBJECT
public:
  explicit TGlintweave(QWidget* parent = nullptr);
  ~TGlintweave() override;

  // ---- application-wide editing state, read by the chart windows
  std::uint8_t ToolCode = 0;  // only SelectSpeedBtn writes it
  std::uint8_t ShapeKind = 4;
  TColor CurrentPaintColor = 0xFF0000;
  TColor CurrentFillColor = 0xFF0000;
  std::uint8_t FillMode = 1;
  float LineDeviation = 0.1f;
  bool FillPolygons = false;
  bool UseProgressBar = true;

  // ---- what the next chart window is built from
  std::uint8_t CreateMode = 0;  // 0 new, 1 conversion result, 2 pattern file
  std::int16_t NewHeight = 0;
  std::int16_t NewWidth = 0;
  EPattern NewStyle = BPbrick;
  EWorked NewWorked = EWorked::Flat;
  QString PendingFileName;
  // The conversion window's result list after a conversion (shared, not copied).
  std::shared_ptr<::ConvertedBeads> ConvertedBeads;
  // The bead clipboard all charts share.
  std::vector<BeadRecord> BeadClipboard;
  // The whole names and finishes of its colours, from the chart they were copied from.
  TClipboardColours BeadClipboardColours;
  // What every chart window is given to reach the frame (Main_ChartHost.cpp).
  std::unique_ptr<TChartHost> ChartHost;

  QPixmap RectGlyph, LinesGlyph, CircleGlyph, AllShapesGlyph;
  // Cursor slots 5 to 12; a slot whose cursor did not load stays empty.
  std::array<std::optional<QCursor>, 13> ScreenCursors;

  // ---- components, named as the forms name them
  QMdiArea* ClientArea = nullptr;
  QMenu *File1 = nullptr, *Edit1 = nullptr, *Pattern1 = nullptr, *View1 = nullptr, *Options1 = nullptr,
        *Draw1 = nullptr, *Help1 = nullptr;
  QAction* ImportPicture1 = nullptr;
  QAction *FileNewItem = nullptr, *Convert1 = nullptr, *FileOpenItem = nullptr,
          *FileCloseItem = nullptr, *FileSaveItem = nullptr, *FileSaveAsItem = nullptr,
          *FileExitItem = nullptr;
  QAction *Undo1 = nullptr, *Copy1 = nullptr, *Cut1 = nullptr, *Past1 = nullptr;
  QMenu* Style1 = nullptr;
  QAction* WorkedInRound1 = nullptr;
  QAction *Brick1 = nullptr, *Peyote1 = nullptr, *Square1 = nullptr, *TwoDropPeyote1 = nullptr;
  QAction* Crochet1 = nullptr;  // a bead crochet rope
  QAction* Herringbone1 = nullptr;
  // Pattern > Twisted Tubular Herringbone: a herringbone tube stepping up through three.
  QAction* TwistedTube1 = nullptr;
  QAction *ChangePaintPallete1 = nullptr, *ChangeFillPalette1 = nullptr,
          *ChangePalette1 = nullptr, *ChangeBackGround1 = nullptr;
  QMenu *ChangeBeadHighlightColor1 = nullptr, *Style2 = nullptr;
  QAction *HighlightColor1 = nullptr, *Solid1 = nullptr, *Dot1 = nullptr,
          *BeadHighlight1 = nullptr;
  QMenu *RowGap1 = nullptr, *ColumnGap1 = nullptr;
  std::array<QAction*, 10> RowGapItems{};     // N11 ... N101
  std::array<QAction*, 10> ColumnGapItems{};  // N12 ... N102
  QAction* UseProgressBar1 = nullptr;
  QMenu* Window1 = nullptr;
  QAction *WindowCascadeItem = nullptr, *WindowTileItem = nullptr,
          *WindowArrangeItem = nullptr, *WindowMinimizeItem = nullptr;
  QMenu *Fill1 = nullptr, *LineDevation1 = nullptr;
  QAction *ReplaceColor1 = nullptr, *FillOnlyBasebeads1 = nullptr, *Floodeverything1 = nullptr;
  std::array<QAction*, 7> LineDeviationItems{};  // N0051 ... N0351
  QAction* FillPolygons1 = nullptr;
  QAction *HelpAboutItem = nullptr, *PatternInformation1 = nullptr;
  QAction *Redo1 = nullptr, *FillConnected1 = nullptr, *FlipHorizontal1 = nullptr,
          *FlipVertical1 = nullptr;
  // Print, preview, PDF and word chart export, Bead Counts (Main_Print.cpp).
  TPrintCommands* PrintCommands = nullptr;
  // Draw > Unbroken and the other newer drawing choices (Main_Draw.cpp).
  TDrawCommands* DrawCommands = nullptr;
  // Recovery copies of changed charts (Autosave.cpp) and, at start-up, the
  // offer of copies left by an instance that died (RecoveryDialog.cpp).
  TAutosave* Autosave = nullptr;
  void OfferRecovery();

  QWidget* ToolBar = nullptr;
  QToolButton *OpenBtn = nullptr, *NewBtn = nullptr, *SaveBtn = nullptr, *ExitBtn = nullptr,
              *PrintBtn = nullptr, *PaintBtn = nullptr, *EyeDropBtn = nullptr,
              *FillBtn = nullptr, *EraseBtn = nullptr, *ShapeBtn = nullptr,
              *ZoomInBtn = nullptr, *ZoomOutBtn = nullptr, *DeleteBtn = nullptr,
              *ArrowSpBtn = nullptr;
  QMenu* ShapePopMnu = nullptr;
  QAction *Rectangel1 = nullptr, *Circle1 = nullptr, *Line2 = nullptr, *None2 = nullptr;

  QWidget* StatusBar = nullptr;
  QLabel *Row1Lbl = nullptr, *Row2Lbl = nullptr, *Column1Lbl = nullptr, *Column2Lbl = nullptr,
         *ClipLbl = nullptr, *PaintLbl = nullptr;
  TClickLabel *PaintColor = nullptr, *FillLbl = nullptr, *FillColor = nullptr;
  TBevel *FirstBevel = nullptr, *SecndBevel = nullptr, *PaintInnerBvl = nullptr,
         *FillInnerBvl = nullptr, *PaintOuterBvl = nullptr, *FillOuterBvl = nullptr;

  // ---- chart windows
  int MDIChildCount() const;
  TMDIChild* MDIChildren(int index) const;  // in the workspace's creation order
  TMDIChild* ActiveMDIChild() const;

  // ---- tools (Main_Tools.cpp)
  void SelectSpeedBtn(int code);
  void SelectShapeTool();
  void ShapeItemClick(std::uint8_t kind);
  void UpdateMenuItems();
  // Fills a swatch with a colour (outline and interior).
  void RefreshSwatch(QLabel* swatch, TColor color);
  // The style and gap marks that follow the active chart.
  void CheckStyleItem(EPattern style);
  // Pattern > Worked in the Round marked as the chart is worked.
  // Offered only for a style that can be worked in the round.
  void CheckWorkedItem(bool round, bool possible);
  void CheckGapItems(int rowGap, int columnGap);
  void WindowMinimizeItemClick();
  void HelpAboutItemClick();

  // ---- the desktop's habits (Main_Desktop.cpp): the tool buttons as one
  //      group, tips with their keys, the title's unsaved mark, the start
  //      page, files dropped on the frame
  QButtonGroup* ToolButtons = nullptr;
  TStartPage* StartPage = nullptr;
  void BuildDesktop();
  // The checked tool button follows ToolCode.
  void ShowToolChecked();
  // "name.bfp* — Glintweave" for the active chart, "Glintweave" without one.
  void ShowFrameTitle();
  // The start page shows while no chart is open.
  void ShowStartPage();
  // Opens dropped pattern files; a dropped picture goes to Import Picture.
  void OpenDropped(const QStringList& files);

  // ---- File > Import Picture... (Main_Import.cpp)
  void ImportPictureClick();
  void ImportPictureFile(const QString& name);
  // Opens a chart made from a picture as a new chart window.
  TMDIChild* OpenImportedChart(const TChartResult& chart, EPattern style, EWorked worked);

  // ---- file commands (Main_File.cpp)
  void NewFile();
  void OpenFile();
  // Each returns true when the chart was written (as a pattern file or picture).
  bool save();
  bool save(TMDIChild* child);
  bool saveAs();
  bool saveAs(TMDIChild* child);
  bool SaveUnder(TMDIChild* child, const QString& name);
  void FileCloseItemClick();
  void FileExitItemClick();
  TMDIChild* CreateMDIChild(const QString& name);

  // ---- edit commands and drawing options (Main_Edit.cpp)
  void ConnectEditCommands();
  void Undo1Click();
  void Copy1Click();
  void Cut1Click();
  void Past1Click();
  void BeadHighlight1Click();
  void PatternInformation1Click();

  // ---- colour commands (Main_Colors.cpp)
  void ConnectColorCommands();
  void ChangePaintPallete1Click();
  void ChangeFillPalette1Click();
  void ChangePalette1Click();
  // The frame became active again: the active chart takes its colours afresh.
  void FrameActivated();
  // ---- chart options and File > Convert (Main_Options.cpp, Main_Convert.cpp)
  void ConnectOptionCommands();
  void StyleItemClick(EPattern style);
  void WorkedInRound1Click();
  void TwistedTube1Click();
  void GapItemClick(bool row, int gap);
  void HighlightColor1Click();
  void HighlightStyleClick(int style);
  void ChangeBackGround1Click();
  void FillLblClick();
  void ConvertFile();
  void OpenConverted(const QString& name);
  // A converted chart's name: the picture's file name without its folder and last extension.
  static QString ConvertedChartName(const QString& fileName);
  TColorDialog ColorDialog1;
  // What the style, gap and highlight style marks last showed.
  EPattern ShownStyle = BPsquare;
  int ShownRowGap = 1, ShownColumnGap = 1;
  int HighlightStyleMark = 0;
  // ---- redo, the connected fill mode and the flips (Main_Comfort.cpp)
  void BuildComfortItems();
  void Redo1Click();
  void FlipHorizontal1Click();
  void FlipVertical1Click();
  // ---- Pattern > Clean Up... and Show Only Paint Color (Main_CleanUp.cpp)
  QAction *CleanUp1 = nullptr, *ShowOnlyColor1 = nullptr;
  void BuildCleanUpItems();
  void CleanUp1Click();
  void ShowOnlyColor1Click(bool checked);
  // The paint colour swatch now shows color: the charts follow it while
  // Show Only Paint Color is on.
  void PaintColorShown(TColor color);

  // The plain message of every command that needs a chart window and finds none.
  static void ShowChartRequired();
  // The part of a file name after its last folder separator.
  static QString CaptionOf(const QString& fileName);
  // The three characters after the last ".", lower case; without a ".", the first three.
  static QString ExtensionOf(const QString& fileName);

  // ---- recent files, opening files, the frame's place (Main_Recent.cpp,
  //      Main_CommandLine.cpp)
  QMenu* RecentFiles1 = nullptr;
  QAction* RecentFilesClear1 = nullptr;
  // Opens a pattern file in a new chart window as File > Open does; null when
  // it could not be read (the reader has said why).
  TMDIChild* OpenPatternFile(const QString& name);
  void OpenFiles(const QStringList& names);
  void FillRecentFilesMenu();
  void KeepFramePlace();
  void RestoreFramePlace();

  // ---- View > Weave Mode (Main_Weave.cpp)
  QAction* WeaveMode1 = nullptr;
  void BuildWeaveItems();
  void WeaveMode1Click();
  // The check mark follows the active chart.
  void ShowWeaveMode();

  // ---- Information > Help (HelpForm.cpp)
  QAction* HelpContentsItem = nullptr;
  QPointer<THelpForm> HelpWindow;
  void HelpContentsItemClick();

protected:
  void closeEvent(QCloseEvent* event) override;
  void changeEvent(QEvent* event) override;
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dropEvent(QDropEvent* event) override;

private:
  void BuildMenus();
  void BuildToolBar();
  void BuildStatusBar();
  void PlaceStatusPanels();
  void LoadResources();
  void ChartActivated(QMdiSubWindow* window);
  void FillWindowMenu();
  void BuildRecentFilesMenu();
  void BuildHelpItem();
  bool WriteBitmap(TMDIChild* child);
  void ChooseColor(bool paint);

  QActionGroup* ShapeGroup = nullptr;
  QActionGroup* StyleGroup = nullptr;
  QActionGroup* RowGapGroup = nullptr;
  QActionGroup* ColumnGapGroup = nullptr;
  QPointer<TMDIChild> LastActivated;
  QList<QAction*> WindowListItems;
};

extern TGlintweave* Glintweave;

// The message every chart command shows when no chart window is active.
extern const char* const ChartRequiredText;
