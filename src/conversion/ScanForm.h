#pragma once
// TScan_f: the conversion window. It shows the chosen picture at zoom levels
// 1 to 20, lets the user pick the stitch style, bead size, outline preview and
// colour reduction, runs the cell walk with a progress panel and a cancel
// button, and is left through Done or Cancel. The frame reads ConvertedBeads
// once the window has closed.
//
//   ScanForm.cpp          construction, showing, the menus, Done and Cancel
//   ScanForm_View.cpp     the picture view: zoom, layout, scroll bars, painting
//   ScanForm_Panel.cpp    the floating tool panel, its drag strip and the bead size
//   ScanForm_Convert.cpp  loading, refreshing, converting, Start Over
#include "conversion/LoadImage.h"
#include "conversion/NearestScale.h"
#include "conversion/ScanForm_Walk.h"
#include "model/Beads_Classes.h"
#include "platform/Picture.h"
#include "platform/UserInterface.h"

#include <QDialog>
#include <QFrame>
#include <QRect>
#include <QString>
#include <cstdint>
#include <memory>
#include <optional>

class QAction;
class QPainter;
class QActionGroup;
class QLabel;
class QMenu;
class QMenuBar;
class QProgressBar;
class QPushButton;
class QScrollBar;
class QToolButton;
class TScan_f;

// The message every refused action shows while a conversion runs.
extern const char* const ThinkingText;

// The picture view, the window's client area. It keeps no zoomed copy of the
// picture: each paint scales just the region it is asked for, straight into
// the window's own buffer where it can, and a scroll moves what is already on
// the screen so that only the strip coming into sight is painted.
class TScanView : public QWidget {
  Q_OBJECT
public:
  explicit TScanView(TScan_f& owner);
  // Moves what the view shows by (dx, dy): the picture moved under it.
  void ScrollPicture(int dx, int dy);
  // Paints `area` (view coordinates) of what the view shows into `target`,
  // the pixel for area's top-left, whose lines are `stride` pixels apart.
  void Render(const QRect& area, QRgb* target, qsizetype stride);

protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;

private:
  bool PaintStraight(QPainter& painter, const QRegion& region);
  QRect ScrollArea() const;

  TScan_f& Owner;
  TNearestScaler Scaler;
  QImage Scratch;  // where a paint that cannot write straight goes; at most the view's size
};

// The floating tool panel and its drag strip: a press starts a drag, moves
// carry the panel with the pointer, the release puts it down.
class TDragFrame : public QFrame {
  Q_OBJECT
public:
  TDragFrame(TScan_f& owner, QWidget* parent);

protected:
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

private:
  TScan_f& Owner;
};

// Up and down arrows over a position, without wrapping.
class TBeadSizeUpDown : public QWidget {
  Q_OBJECT
public:
  TBeadSizeUpDown(int minimum, int maximum, int position, QWidget* parent);
  int Position() const { return Position_; }
  // Moves to position (clamped); reports a change.
  void SetPosition(int position);
  QToolButton* UpButton = nullptr;
  QToolButton* DownButton = nullptr;
signals:
  void Changed(int position);

private:
  int Minimum, Maximum, Position_;
};

// The picture dialog the frame opens before showing the window.
struct TOpenPictureDialog {
  TFileRequest Request;
  QString FileName;
  // True (and FileName the choice) when a file was chosen.
  bool Execute();
};

class TScan_f : public QDialog {
  Q_OBJECT
  friend class TScanView;
  friend class TDragFrame;

public:
  explicit TScan_f(QWidget* parent = nullptr);
  ~TScan_f() override;

  // ---- fields
  QString ChosenFile;
  TPicture SourcePicture;  // the decoded picture, never drawn on
  TPicture WorkPicture;    // outlines and converted colours go here
  QRect ViewRect;          // where the zoomed picture lies in the view's buffer
  QRect ImageRect;         // where the zoomed picture lies in the window, scrolled
  std::int16_t ZoomLevel = 10;
  std::uint8_t ScrollState = 0;  // 0 fits, 1 wider and taller, 2 only taller, 3 only wider
  bool LayoutBusy = false;
  bool DraggingPanel = false;
  EPattern ConvertStyle = BPsquare;
  std::uint8_t ReduceMask = ReduceNone;
  bool OutlineBeads = false;
  bool Converting = false;
  bool CancelRequested = false;
  // The last conversion's records, shared with the frame after the window closes.
  std::shared_ptr<::ConvertedBeads> ConvertedBeads = std::make_shared<::ConvertedBeads>();
  TImageLoad ImageLoad;
  TOpenPictureDialog OpenPictureDialog1;
  // How often the walk lets pending events run, in milliseconds (0: every cell).
  int PumpIntervalMs = 10;

  // ---- components
  QMenuBar* MainMenu1 = nullptr;
  QMenu *File1 = nullptr, *View1 = nullptr, *PatternM1 = nullptr, *Options1 = nullptr,
        *Pattern1 = nullptr, *ReduceColors1 = nullptr;
  QAction *Done1 = nullptr, *Cancel1 = nullptr, *ToolBar1 = nullptr, *Create1 = nullptr,
          *Undo1 = nullptr, *OutLineBeads1 = nullptr;
  QAction *Brick1 = nullptr, *Peyote1 = nullptr, *TwoDropPeyote1 = nullptr, *Loom1 = nullptr,
          *Square1 = nullptr, *Herringbone1 = nullptr;
  QAction *N01 = nullptr, *N11 = nullptr, *N31 = nullptr, *N251 = nullptr, *N501 = nullptr;

  TScanView* View = nullptr;
  QScrollBar* HScrlBar = nullptr;
  QScrollBar* VScrlBar = nullptr;

  TDragFrame* SpeedPanel = nullptr;
  TDragFrame* Panel3 = nullptr;
  QToolButton *ExitSptdBttn = nullptr, *ZoomInSpdBtn = nullptr, *ZoomOutSpdBtn = nullptr,
              *UndoSpdBttn = nullptr, *ConvertSpdBttn = nullptr;
  QLabel* Panel2 = nullptr;
  TBeadSizeUpDown* BeadSizeUpDwn = nullptr;
  QLabel *BeadSizeLbl = nullptr, *RowLbl = nullptr, *ColumnLbl = nullptr;
  QLabel *RowPnl = nullptr, *ColmnPnl = nullptr;

  QFrame* ProgressPnl = nullptr;
  QLabel* ProgressLbl = nullptr;
  QProgressBar* ProgressBar1 = nullptr;
  QPushButton* BitBtn1 = nullptr;

  // ---- operations (ScanForm_View.cpp, ScanForm_Convert.cpp, ScanForm_Panel.cpp)
  void LoadPicture(const QString& fileName);
  QSize ZoomedSize() const;  // width and height of the zoomed picture
  void LayoutView(bool reset);
  void PaintView(bool reset);
  // Empties ConvertedBeads and starts WorkPicture afresh; walks when converting or outlining.
  TWalkResult RefreshWork();
  void CentreProgressPanel();
  // The walk over WorkPicture with the window's settings; the read-outs follow it.
  TWalkResult WalkCells();
  // The part of the view the zoomed picture covers, in view coordinates.
  QRect PictureArea() const;
  // The view's size: the window's client area under the menu bar.
  int ClientWidth() const;
  int ClientHeight() const;
  // Sizes the window so that its client area is width by height.
  void SetClientSize(int width, int height);

  // ---- handlers
  void FormShow();
  void ToolBar1Click();
  void ExitSptdBttnClick();
  void ZoomInSpdBtnClick();
  void ZoomOutSpdBtnClick();
  void StyleClick(QAction* item, EPattern style);
  void Brick1Click() { StyleClick(Brick1, BPbrick); }
  void Peyote1Click() { StyleClick(Peyote1, BPpeyote); }
  void TwoDropPeyote1Click() { StyleClick(TwoDropPeyote1, BP2DropPeyote); }
  void Loom1Click() { StyleClick(Loom1, BPloom); }
  void Square1Click() { StyleClick(Square1, BPsquare); }
  void OutLineBeads1Click();
  // The stitch, reduction and outlines of the last use (ScanForm_Kept.cpp).
  void RestoreChoices();
  void KeepChoices() const;
  void ReduceClick(QAction* item, std::uint8_t mask);
  void N01Click() { ReduceClick(N01, ReduceNone); }
  void N11Click() { ReduceClick(N11, Reduce12); }
  void N31Click() { ReduceClick(N31, Reduce25); }
  void N251Click() { ReduceClick(N251, Reduce38); }
  void N501Click() { ReduceClick(N501, Reduce50); }
  void BeadSizeUpDwnChanging(int beadSize);
  void ConvertSpdBttnClick();
  void Create1Click() { ConvertSpdBttnClick(); }
  void UndoSpdBttnClick();
  void Undo1Click() { UndoSpdBttnClick(); }
  void BitBtn1Click();
  void Done1Click();
  void Cancel1Click();
  void HScrlBarChange(int position);
  void VScrlBarChange(int position);
  void PanelMouseDown();
  void PanelMouseMove(QWidget* under, const QPoint& at);
  void PanelMouseUp();

  // Escape is Cancel.
  void reject() override;

protected:
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

private:
  void BuildMenus();
  void BuildSpeedPanel();
  void BuildProgressPanel();
  void SetPatternControlsEnabled(bool enabled);
  void ClearResult();
  // Closes the showing: the modal loop ends and the frame takes over.
  void Leave();

  // What to do once the running walk has returned.
  enum class TAfterWalk { Nothing, Done, Close };
  TAfterWalk AfterWalk = TAfterWalk::Nothing;
  TWalkSettings* RunningWalk = nullptr;
  bool Leaving = false;
  bool InShowEvent = false;
  int LastHPosition = -1;
  int LastVPosition = -1;
  QRect DragMark;  // the dotted rectangle of a panel drag
};

extern TScan_f* Scan_f;
