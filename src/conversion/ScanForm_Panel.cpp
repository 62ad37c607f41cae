// The floating tool panel with its drag strip, the bead size arrows, and the
// progress panel with the big cancel button.
#include "conversion/ScanForm.h"

#include <QAction>
#include <QApplication>
#include <QIcon>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollBar>
#include <QStyle>
#include <QToolButton>

#include <algorithm>

// ---------------------------------------------------------------- bead size arrows

TBeadSizeUpDown::TBeadSizeUpDown(int minimum, int maximum, int position, QWidget* parent)
    : QWidget(parent), Minimum(minimum), Maximum(maximum), Position_(position) {
  // Each arrow steps the position by one. Auto-repeat makes a held arrow keep stepping, and with
  // no focus a click leaves keyboard focus where it was.
  UpButton = new QToolButton(this);
  UpButton->setObjectName(QStringLiteral("Up"));
  UpButton->setArrowType(Qt::UpArrow);
  DownButton = new QToolButton(this);
  DownButton->setObjectName(QStringLiteral("Down"));
  DownButton->setArrowType(Qt::DownArrow);
  for (QToolButton* b : {UpButton, DownButton}) {
    b->setAutoRepeat(true);
    b->setFocusPolicy(Qt::NoFocus);
  }
  connect(UpButton, &QToolButton::clicked, this, [this] {
    // At the maximum a press does nothing, so the position never wraps round to the minimum.
    if (Position_ < Maximum) SetPosition(Position_ + 1);
  });
  connect(DownButton, &QToolButton::clicked, this, [this] {
    if (Position_ > Minimum) SetPosition(Position_ - 1);
  });
}

void TBeadSizeUpDown::SetPosition(int position) {
  // With the range 1 to 22, SetPosition(30) lands on 22. If the position is already 22, no Changed
  // is sent, which is why PaintView calls BeadSizeUpDwnChanging itself after SetPosition(13).
  position = std::clamp(position, Minimum, Maximum);  // no wrap
  if (position == Position_) return;
  Position_ = position;
  emit Changed(position);
}

// ---------------------------------------------------------------- panels

TDragFrame::TDragFrame(TScan_f& owner, QWidget* parent) : QFrame(parent), Owner(owner) {}

void TDragFrame::mousePressEvent(QMouseEvent* event) {
  // Any button starts the drag. Accepting the press keeps it from reaching the view's own press
  // handler, which would show the thinking message during a conversion.
  if (event->button() != Qt::NoButton) Owner.PanelMouseDown();
  event->accept();
}

void TDragFrame::mouseMoveEvent(QMouseEvent* event) {
  // The point is in this frame's coordinates. Passing `this` lets PanelMouseMove map it to the
  // view whether the strip or the panel itself was under the pointer.
  Owner.PanelMouseMove(this, event->position().toPoint());
  event->accept();
}

void TDragFrame::mouseReleaseEvent(QMouseEvent* event) {
  Owner.PanelMouseUp();
  event->accept();
}

void TScan_f::BuildSpeedPanel() {
  // As a child of the view, the panel's geometry is in view coordinates, the same ones DragMark
  // and ScrollPicture use.
  SpeedPanel = new TDragFrame(*this, View);
  SpeedPanel->setObjectName(QStringLiteral("SpeedPanel"));
  SpeedPanel->setFrameStyle(QFrame::Panel | QFrame::Raised);
  SpeedPanel->setAutoFillBackground(true);
  QPalette pal = SpeedPanel->palette();
  pal.setColor(QPalette::Window, QApplication::palette().color(QPalette::Button));
  SpeedPanel->setPalette(pal);
  SpeedPanel->setGeometry(15, 15, 118, 135);

  // The drag strip is a TDragFrame too, so a press on the strip starts the same drag as a press on
  // the panel.
  Panel3 = new TDragFrame(*this, SpeedPanel);
  Panel3->setObjectName(QStringLiteral("Panel3"));
  Panel3->setAutoFillBackground(true);
  QPalette teal = Panel3->palette();
  teal.setColor(QPalette::Window, QColor(0, 128, 128));
  Panel3->setPalette(teal);
  Panel3->setGeometry(2, 2, 100, 12);
  Panel3->setCursor(Qt::SizeAllCursor);

  ExitSptdBttn = new QToolButton(SpeedPanel);
  ExitSptdBttn->setObjectName(QStringLiteral("ExitSptdBttn"));
  ExitSptdBttn->setAutoRaise(true);
  ExitSptdBttn->setText(QStringLiteral("x"));
  ExitSptdBttn->setGeometry(103, 2, 13, 12);
  connect(ExitSptdBttn, &QToolButton::clicked, this, &TScan_f::ExitSptdBttnClick);

  struct TButtonDef {
    QToolButton** Button;
    const char* Name;
    const char* Hint;
    QIcon Icon;
  };
  const TButtonDef defs[] = {
      {&ZoomInSpdBtn, "ZoomInSpdBtn", "Zoom In", QIcon(QStringLiteral(":/buttons/zoomin.png"))},
      {&ZoomOutSpdBtn, "ZoomOutSpdBtn", "Zoom Out", QIcon(QStringLiteral(":/buttons/zoomout.png"))},
      {&UndoSpdBttn, "UndoSpdBttn", "Start Over", style()->standardIcon(QStyle::SP_BrowserReload)},
      {&ConvertSpdBttn, "ConvertSpdBttn", "Convert to Bitmap", style()->standardIcon(QStyle::SP_MediaPlay)},
  };
  // The buttons sit 27 pixels apart from x 4, at 4, 31, 58 and 85; the last ends at 111, inside
  // the panel's 118.
  int left = 4;
  for (const TButtonDef& d : defs) {
    auto* b = new QToolButton(SpeedPanel);
    b->setObjectName(QString::fromLatin1(d.Name));
    b->setToolTip(QString::fromLatin1(d.Hint));
    b->setAutoRaise(true);
    b->setIcon(d.Icon);
    b->setIconSize(QSize(20, 20));
    b->setFocusPolicy(Qt::NoFocus);
    b->setGeometry(left, 18, 26, 26);
    left += 27;
    *d.Button = b;
  }
  // Start Over stays off until SetPatternControlsEnabled(true) runs at the end of a conversion.
  UndoSpdBttn->setEnabled(false);
  connect(ZoomInSpdBtn, &QToolButton::clicked, this, &TScan_f::ZoomInSpdBtnClick);
  connect(ZoomOutSpdBtn, &QToolButton::clicked, this, &TScan_f::ZoomOutSpdBtnClick);
  connect(UndoSpdBttn, &QToolButton::clicked, this, &TScan_f::UndoSpdBttnClick);
  connect(ConvertSpdBttn, &QToolButton::clicked, this, &TScan_f::ConvertSpdBttnClick);

  auto box = [this](const char* name) {
    auto* l = new QLabel(SpeedPanel);
    l->setObjectName(QString::fromLatin1(name));
    l->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    l->setAlignment(Qt::AlignCenter);
    l->setAutoFillBackground(true);
    QPalette white = l->palette();
    white.setColor(QPalette::Window, Qt::white);
    white.setColor(QPalette::WindowText, Qt::black);
    l->setPalette(white);
    return l;
  };
  auto caption = [this](const char* name, const char* text, const QRect& at) {
    auto* l = new QLabel(QString::fromLatin1(text), SpeedPanel);
    l->setObjectName(QString::fromLatin1(name));
    l->setGeometry(at);
    return l;
  };
  Panel2 = box("Panel2");
  Panel2->setGeometry(4, 50, 30, 22);
  // This starting text matches the arrows' starting position of 13; BeadSizeUpDwnChanging rewrites
  // it on every change.
  Panel2->setText(QStringLiteral("13"));
  BeadSizeUpDwn = new TBeadSizeUpDown(1, 22, 13, SpeedPanel);
  BeadSizeUpDwn->setObjectName(QStringLiteral("BeadSizeUpDwn"));
  BeadSizeUpDwn->setGeometry(34, 50, 14, 22);
  BeadSizeUpDwn->UpButton->setGeometry(0, 0, 14, 11);
  BeadSizeUpDwn->DownButton->setGeometry(0, 11, 14, 11);
  connect(BeadSizeUpDwn, &TBeadSizeUpDown::Changed, this, &TScan_f::BeadSizeUpDwnChanging);
  BeadSizeLbl = caption("BeadSizeLbl", "Bead Size", QRect(52, 53, 62, 16));
  RowLbl = caption("RowLbl", "Row", QRect(6, 80, 50, 16));
  ColumnLbl = caption("ColumnLbl", "Column", QRect(60, 80, 54, 16));
  RowPnl = box("RowPnl");
  RowPnl->setGeometry(4, 98, 52, 22);
  ColmnPnl = box("ColmnPnl");
  ColmnPnl->setGeometry(60, 98, 52, 22);
  // The panel stays hidden until a drag is put down, since PanelMouseUp shows it.
  SpeedPanel->hide();
}

void TScan_f::BuildProgressPanel() {
  // As a child of the view, the progress panel can be centred by CentreProgressPanel, and
  // ScrollPicture repaints the place it covers.
  ProgressPnl = new QFrame(View);
  ProgressPnl->setObjectName(QStringLiteral("ProgressPnl"));
  ProgressPnl->setFrameStyle(QFrame::Panel | QFrame::Raised);
  ProgressPnl->setAutoFillBackground(true);
  QPalette pal = ProgressPnl->palette();
  pal.setColor(QPalette::Window, QApplication::palette().color(QPalette::Button));
  ProgressPnl->setPalette(pal);
  ProgressPnl->resize(160, 77);
  ProgressLbl = new QLabel(QStringLiteral("Progress of Conversion"), ProgressPnl);
  ProgressLbl->setObjectName(QStringLiteral("ProgressLbl"));
  ProgressLbl->setGeometry(6, 4, 148, 16);
  ProgressBar1 = new QProgressBar(ProgressPnl);
  ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
  // The range is 0 to 100 because TBarSink passes the walk's progress straight through as a
  // percent.
  ProgressBar1->setRange(0, 100);
  ProgressBar1->setTextVisible(false);
  ProgressBar1->setGeometry(6, 22, 148, 16);
  BitBtn1 = new QPushButton(QStringLiteral("Big Cancel Button"), ProgressPnl);
  BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
  BitBtn1->setIcon(style()->standardIcon(QStyle::SP_DialogCancelButton));
  BitBtn1->setGeometry(6, 42, 148, 30);
  // Without this, Enter could press the cancel button as the dialog's default button.
  BitBtn1->setAutoDefault(false);
  // The click only sets CancelRequested. The walk reads that flag through its settings while
  // pending events run, and ConvertSpdBttnClick clears the result afterwards.
  connect(BitBtn1, &QPushButton::clicked, this, &TScan_f::BitBtn1Click);
  ProgressPnl->hide();
}

void TScan_f::CentreProgressPanel() {
  // For example, a 640 by 480 client area and the 160 by 77 panel give a position of (320 - 80,
  // 240 - 38) = (240, 202).
  ProgressPnl->move(ClientWidth() / 2 - ProgressPnl->width() / 2,
                    ClientHeight() / 2 - ProgressPnl->height() / 2);
}

void TScan_f::SetPatternControlsEnabled(bool enabled) {
  BeadSizeUpDwn->setEnabled(enabled);
  // Disabling the menu's action greys out the whole stitch menu at once.
  PatternM1->menuAction()->setEnabled(enabled);
  Create1->setEnabled(enabled);
  UndoSpdBttn->setEnabled(enabled);
  Undo1->setEnabled(enabled);
  ConvertSpdBttn->setEnabled(enabled);
}

// ---------------------------------------------------------------- dragging

void TScan_f::PanelMouseDown() { DraggingPanel = true; }

void TScan_f::PanelMouseMove(QWidget* under, const QPoint& at) {
  if (!DraggingPanel) return;
  // A visible scroll bar takes its strip out of the area the panel may be put down in.
  const int usableWidth = ClientWidth() - (VScrlBar->isVisible() ? 16 : 0);
  const int usableHeight = ClientHeight() - (HScrlBar->isVisible() ? 16 : 0);
  // The panel's top-left corner follows the pointer, within the usable area.
  QPoint corner = under->mapTo(View, at);
  // With a usable width of 640 and the 118 wide panel, x is kept between 0 and 522, so a pointer
  // at 600 gives 522. The max comes last, so a view narrower than the panel gives 0.
  corner.setX(std::max(0, std::min(corner.x(), usableWidth - SpeedPanel->width())));
  corner.setY(std::max(0, std::min(corner.y(), usableHeight - SpeedPanel->height())));
  // The panel does not move during the drag; only the dotted mark does. Repainting the old and new
  // marks together erases the earlier outline.
  const QRect old = DragMark;
  DragMark = QRect(corner, SpeedPanel->size());
  View->update(old.united(DragMark));
}

void TScan_f::PanelMouseUp() {
  // A release with no panel press before it is ignored.
  if (!DraggingPanel) return;
  DraggingPanel = false;
  // A press and release with no move between them leaves DragMark null, so the panel stays where
  // it was.
  if (!DragMark.isNull()) SpeedPanel->move(DragMark.topLeft());
  // Clearing the mark before the full update lets paintEvent skip the dotted rectangle, and
  // ScrollPicture goes back to moving pixels instead of repainting everything.
  DragMark = QRect();
  SpeedPanel->show();
  View->update();
}
