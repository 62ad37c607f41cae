// Mouse and key handling of the chart window, the overlay drawn over the beads,
// the Edit commands on a chart, and the popup's row and column items. The
// tools themselves are TChartTools; this file connects them to the window
// and its host.
#include "chartwindow/ChildWin.h"
#include "model/StitchGeometry_Drawing.h"
#include "chartwindow/WeaveMode.h"
#include "export/FinishedSize.h"
#include "model/ShownColor.h"

#include "platform/Colors.h"
#include "platform/Guard.h"
#include "platform/UserInterface.h"

#include <QApplication>
#include <QMdiArea>
#include <QMenu>
#include <QPainter>

// ---------------------------------------------------------------- the host

TToolSettings TChildToolHost::Settings() const { return Owner.Host().ToolSettings(); }

TBeadPattern& TChildToolHost::Pattern() { return *Owner.Pattern; }
// The window keeps no picture to draw into: an edit records where it changed
// the model, and the window repaints that from the model.
TDirtyCanvas TChildToolHost::EditCanvas() { return TDirtyCanvas(Owner.Bitmap.PictureSize()); }
void TChildToolHost::RedrawChart() { Owner.Bitmap.ForgetDrawing(); }
bool TChildToolHost::WindowActive() const { return Owner.WindowActive; }
TBeadList& TChildToolHost::Selection() { return Owner.Selection; }
TBeadList& TChildToolHost::BeadClipboard() { return Owner.Host().BeadClipboard(); }
TClipboardColours* TChildToolHost::ClipboardColours() { return Owner.Host().ClipboardColours(); }

void TChildToolHost::ClipboardFilled() { Owner.Host().ClipboardFilled(); }

void TChildToolHost::SetModified() { Owner.Modified = true; }

void TChildToolHost::UpdateArea(const QRect& area) {
  if (area.isEmpty()) return;
  Owner.InvalidatePicture(area);
  Owner.FlushChanges();
}

void TChildToolHost::RepaintChart() { Owner.RepaintChart(); }

void TChildToolHost::ShowRowColumn(const QString& row, const QString& column) {
  Owner.Host().ShowRowColumn(row, column);
}

void TChildToolHost::TakePaintColor(TColor color) { Owner.Host().TakePaintColor(color); }

void TChildToolHost::SelectTool(int code) { Owner.Host().SelectTool(code); }

bool TChildToolHost::RebuildForZoom() {
  // A window pushed partly out of the workspace comes back to its corner.
  if (Owner.pos().x() < 0 || Owner.pos().y() < 0)
    Owner.move(std::max(0, Owner.pos().x()), std::max(0, Owner.pos().y()));
  Owner.PaintingSuspended = true;
  Owner.ProgressSetUp();
  Owner.ProgressPhase(QStringLiteral("Setting up."));
  const bool made = Owner.CreateNewBitmap();
  if (made) {
    Owner.ProgressPhase(QStringLiteral("Drawing Bitmap"));
    Owner.DrawBitmap(false);
  }
  Owner.ProgressDone();
  Owner.PaintingSuspended = false;
  Owner.RepaintChart();
  return made;
}

void TChildToolHost::RebuildForRowsColumns() {
  Owner.CreateNewBitmap();
  Owner.DrawBitmap(false);
}

void TChildToolHost::ShowPopup(int x, int y) {
  // Not modal here: the press goes on to its lookup, and the menu runs its own way.
  Owner.PopupMenu1->popup(Owner.View()->mapToGlobal(QPoint(x, y)));
}

void TChildToolHost::SetBusy(bool busy) {
  if (busy)
    QApplication::setOverrideCursor(Qt::WaitCursor);
  else
    QApplication::restoreOverrideCursor();
}

void TChildToolHost::LetPendingRun() { UI().ProcessPendingEvents(false); }

// ---------------------------------------------------------------- events

namespace {
TKeyState KeysOf(Qt::KeyboardModifiers keys) {
  return TKeyState{keys.testFlag(Qt::ShiftModifier), keys.testFlag(Qt::ControlModifier)};
}
TMouseButton ButtonOf(Qt::MouseButton button) {
  switch (button) {
    case Qt::LeftButton: return TMouseButton::Left;
    case Qt::RightButton: return TMouseButton::Right;
    default: return TMouseButton::Other;
  }
}
}  // namespace

void TMDIChild::FormMouseDown(Qt::MouseButton button, Qt::KeyboardModifiers keys, int x, int y) {
  if (!Pattern) return;
  if (Weave) {
    if (button == Qt::LeftButton) Weave->MouseDown(x, y);
    return;
  }
  Tools.MouseDown(ButtonOf(button), KeysOf(keys), x, y);
}

void TMDIChild::FormMouseMove(Qt::MouseButtons, Qt::KeyboardModifiers keys, int x, int y) {
  if (!Pattern || Weave) return;
  Tools.MouseMove(KeysOf(keys), x, y);
}

void TMDIChild::FormMouseUp(Qt::MouseButton button, Qt::KeyboardModifiers keys, int x, int y) {
  if (!Pattern || Weave) return;
  Tools.MouseUp(ButtonOf(button), KeysOf(keys), x, y);
}

void TMDIChild::FormKeyDown(int key, Qt::KeyboardModifiers) {
  if (Weave) {
    Weave->KeyDown(key);
    return;
  }
  // Escape drops a move, paste or stamp in progress.
  if (key == Qt::Key_Escape && Tools.Cancel()) return;
  Tools.KeyDown(key == Qt::Key_Shift);
}

void TMDIChild::FormKeyUp(int, Qt::KeyboardModifiers) {
  if (!Weave) Tools.KeyUp();
}

// ---------------------------------------------------------------- overlay

void TMDIChild::PaintStepUps(QPainter& painter, const QRect& area) {
  // Round a tube, the first bead of every round (or where a spiral begins)
  // framed, weaving or not: the step-up diagonal. One line inside the bead,
  // black on a light bead and white on a dark one, so its colour still shows.
  const TStitchGeometry stitch = Pattern->Geometry();
  if (!stitch.Round()) return;
  const auto& beads = Pattern->Beads();
  if (beads.size() != std::size_t(stitch.Width()) * std::size_t(stitch.Height())) return;
  painter.setBrush(Qt::NoBrush);
  for (const int i : stitch.MarkedStarts()) {
    const PlacedBead b = Pattern->Bead(std::size_t(i));
    const QRect r(QPoint(b.Left, b.Top), QPoint(b.Right - 1, b.Bottom - 1));
    if (!r.intersects(area)) continue;
    const StoredBead& bead = beads[std::size_t(i)];
    const QColor shown = ToQColor(ShownColorOf(*Pattern, bead.State, bead.Color));
    painter.setPen(QPen(shown.lightness() < 110 ? Qt::white : Qt::black, 0));
    if (!stitch.Pairs()) {
      painter.drawRect(r.adjusted(0, 0, -1, -1));
      continue;
    }
    // A herringbone bead leans: the frame leans with it.
    const int w = b.Right - b.Left, h = b.Bottom - b.Top;
    const TLeanSpan lean(stitch.LeanDegrees(b.Column), w, h);
    const int top = b.Top, bottom = b.Bottom - 1, last = lean.Width() - 1;
    const QPoint corners[4] = {{b.Left + lean.Offset(0), top}, {b.Left + lean.Offset(0) + last, top},
                               {b.Left + lean.Offset(h - 1) + last, bottom}, {b.Left + lean.Offset(h - 1), bottom}};
    painter.drawPolygon(corners, 4);
  }
}

void TMDIChild::PaintOverlay(QPainter& painter, const QRect& area) {
  if (!Pattern) return;
  // Under the marks, so the highlight and selection stay plain to see.
  PaintSpotlight(painter, area, *Pattern, Spotlight);
  PaintStepUps(painter, area);
  // The tools' marks wait, untouched, until weaving ends.
  if (Weave) {
    Weave->Paint(painter, area);
    return;
  }
  const QColor colour = ToQColor(HighlightColor);
  QPen pen(colour);
  pen.setStyle(HighlightStyle == 2 ? Qt::DotLine : Qt::SolidLine);
  pen.setWidth(0);
  painter.setPen(pen);
  painter.setBrush(Qt::NoBrush);
  // A frame whose pixels are exactly the rectangle's border.
  auto frame = [&](const QRect& r) {
    if (r.isNull() || !r.intersects(area)) return;
    painter.drawRect(r.adjusted(0, 0, -1, -1));
  };
  if (FrameHost.ToolSettings().BeadHighlight) frame(Tools.HighlightArea());
  for (const QRect& r : Tools.TraceOutlines().Outlines()) frame(r);
  for (const QRect& mark : Tools.SelectionMarks(area)) painter.fillRect(mark, colour);
  // What follows the pointer: a moved selection, a paste, a stamp.
  for (const TChartTools::TFloatingBead& b : Tools.FloatingBeads(area)) {
    painter.fillRect(b.Area, ToQColor(b.Color));
    painter.drawRect(b.Area.adjusted(0, 0, -1, -1));
  }
  // Thin guides where mirror painting mirrors.
  const std::vector<QLine> axes = Tools.MirrorAxes();
  if (!axes.empty()) {
    QPen guide(colour);
    guide.setStyle(Qt::DashLine);
    guide.setWidth(0);
    painter.setPen(guide);
    for (const QLine& axis : axes) painter.drawLine(axis);
  }
}

// ---------------------------------------------------------------- Edit commands

bool TMDIChild::Undo() {
  // While weaving, Undo takes the place back, not the chart.
  if (Pattern && Weave) return Weave->UndoPlace();
  return Pattern && Tools.Undo();
}

void TMDIChild::CopyBlock(bool copy) {
  // Copying leaves the chart alone; cutting would change it.
  if (Pattern && (copy || !Weave)) Tools.CopyBlock(copy);
}

void TMDIChild::PasteBlock() {
  // The beads follow the pointer; the next click lays them down.
  if (Pattern && !Weave) Tools.ArmPaste();
}

QString TMDIChild::PatternInfo() const {
  QString text;
  try {
    const int width = Pattern->BeadPatternWidth(), height = Pattern->BeadPatternHeight();
    text += QStringLiteral("Width in beads .... ") + QString::number(width) + QLatin1Char('\n');
    text += QStringLiteral("Height in beads ... ") + QString::number(height) + QLatin1Char('\n');
    text += QStringLiteral("Bitmap Width ...... ") + QString::number(Bitmap.Width()) +
            QLatin1Char('\n');
    text += QStringLiteral("Bitmap Height ..... ") + QString::number(Bitmap.Height()) +
            QLatin1Char('\n');
    // Right-angle weave keeps places between its units that are no beads.
    const TStitchGeometry stitch = Pattern->Geometry();
    text += QStringLiteral("Total Beads ....... ") + QString::number(stitch.BeadCount()) + QLatin1Char('\n');
    if (stitch.Raw())
      text += QStringLiteral("Units ............. %1 by %2\n").arg(stitch.UnitsAcross()).arg(stitch.UnitsUp());
    text += QStringLiteral("Finished size ..... ") + FinishedSizeText(*Pattern) + QLatin1Char('\n');
  } catch (const std::exception&) {
    // What was built so far is still worth showing.
  }
  return text;
}

// ---------------------------------------------------------------- popup items

// Row and column edits are not undoable; only Yes goes on to the one-shot tool.
void TMDIChild::ConfirmRowColumnTool(int tool) {
  if (Weave) return;
  const TAnswer answer =
      UI().MessageBox(QStringLiteral("I did not have the energy to implement undo\n ") +
                          QStringLiteral(" for this function.  Do you want to proceed."),
                      QStringLiteral("Error"), TButtons::YesNoCancel, TIcon::Question);
  if (answer == TAnswer::Yes) FrameHost.SelectTool(tool);
}

void TMDIChild::AddRow1Click() { ConfirmRowColumnTool(AddRowTool); }

void TMDIChild::AddColumn1Click() { ConfirmRowColumnTool(AddColumnTool); }

void TMDIChild::DeleteRow1Click() { ConfirmRowColumnTool(DeleteRowTool); }

void TMDIChild::DeleteCoumn1Click() { ConfirmRowColumnTool(DeleteColumnTool); }
