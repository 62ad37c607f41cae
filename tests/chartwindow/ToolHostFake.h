/*
 * Implements TChartToolHost over an in-memory TTestChart so TChartTools can be driven with no
 * window, answering every callback from public fields or counting it into them. The pointer
 * helpers pass coordinates straight to the tools' MouseMove, MouseDown and MouseUp, while Bead,
 * Index and Centre read positions from the test chart. Settings returns the Frame that
 * TakePaintColor and SelectTool write, and both rebuild callbacks redraw the picture through
 * Rebuild. ClearRecord resets the update, repaint and modified record between steps and leaves the
 * rebuild counts, popups, Busy and row and column text as they were.
 */
#pragma once
// A chart window stand-in for the tools: the chart and its picture, the main
// frame's editing state, and a record of what the tools asked for.
#include "ChartFixture.h"
#include "chartwindow/ChildWin_Tools.h"

#include <QRect>
#include <memory>
#include <vector>

class TToolHostFake : public TChartToolHost {
public:
  TToolHostFake(EPattern style, int width, int height, float zoom = 1.0f)
      : Chart(std::make_unique<TTestChart>(style, width, height, zoom)), Tools(*this) {}

  // Returns a copy, so a tool sees Frame as it was at the moment of the call.
  TToolSettings Settings() const override { return Frame; }
  TBeadPattern& Pattern() override { return Chart->Pattern; }
  TPicture& Bitmap() override { return Chart->Bitmap; }
  bool WindowActive() const override { return Active; }
  TBeadList& Selection() override { return SelectionList; }
  TBeadList& BeadClipboard() override { return *Clipboard; }
  void ClipboardFilled() override { ClipLabelEnabled = true; }
  void SetModified() override { Modified = true; }
  void UpdateArea(const QRect& area) override {
    Updated.push_back(area);
    // UpdatedAll grows to the bounding rectangle of all areas, and an empty area leaves it
    // unchanged because QRect union ignores empty rectangles.
    UpdatedAll |= area;
  }
  void RepaintChart() override { ++FullRepaints; }
  void ShowRowColumn(const QString& row, const QString& column) override {
    RowText = row;
    ColumnText = column;
  }
  void TakePaintColor(TColor color) override { Frame.PaintColor = color; }
  void SelectTool(int code) override { Frame.ToolCode = code; }
  bool RebuildForZoom() override {
    // With RefuseLayout set, it reports failure and leaves the picture and ZoomRebuilds untouched.
    if (RefuseLayout) return false;
    Rebuild();
    ++ZoomRebuilds;
    return true;
  }
  void RebuildForRowsColumns() override { Rebuild(); ++RowColumnRebuilds; }
  void ShowPopup(int x, int y) override { Popups.push_back(QPoint(x, y)); }
  // Busy is the number of true calls minus false calls, so it returns to zero once every
  // SetBusy(true) is matched.
  void SetBusy(bool busy) override { Busy += busy ? 1 : -1; }
  void LetPendingRun() override {}

  // The window's CreateNewBitmap and DrawBitmap in redraw mode.
  void Rebuild() {
    // The zoom list is made first, then the bitmap is sized and filled with the background before
    // the beads are drawn, since a fill after drawing would wipe them.
    TBeadPattern& p = Chart->Pattern;
    p.MakeZoomList();
    const QSize size = p.PictureSize();
    Chart->Bitmap.SetSize(size.width(), size.height());
    Chart->Bitmap.Fill(p.BackGround());
    p.DrawFromStruct(&Chart->Bitmap.Canvas());
  }

  // ---- driving the tools with the pointer over beads
  QPoint Centre(int row, int column) const { return Chart->Centre(row, column); }
  void Move(QPoint p, TKeyState keys = {}) { Tools.MouseMove(keys, p.x(), p.y()); }
  void Press(QPoint p, TKeyState keys = {}, TMouseButton b = TMouseButton::Left) {
    Tools.MouseDown(b, keys, p.x(), p.y());
  }
  void Release(QPoint p, TKeyState keys = {}, TMouseButton b = TMouseButton::Left) {
    Tools.MouseUp(b, keys, p.x(), p.y());
  }
  // Moves there, then presses and releases, as a hand would.
  void Click(QPoint p, TKeyState keys = {}) {
    Move(p, keys);
    Press(p, keys);
    Release(p, keys);
  }
  void Click(int row, int column, TKeyState keys = {}) { Click(Centre(row, column), keys); }
  // Press on one bead, move through the others, release on the last.
  void Drag(const std::vector<QPoint>& path, TKeyState keys = {}) {
    // The same keys go with every event, so a modifier holds for the whole drag.
    Move(path.front(), keys);
    Press(path.front(), keys);
    for (std::size_t i = 1; i < path.size(); ++i) Move(path[i], keys);
    Release(path.back(), keys);
  }

  PlacedBead Bead(int row, int column) const { return Chart->Bead(row, column); }
  int Index(int row, int column) const { return Chart->Index(row, column); }
  QRect BeadArea(int row, int column) const {
    const PlacedBead b = Bead(row, column);
    return QRect(QPoint(b.Left, b.Top), QPoint(b.Right - 1, b.Bottom - 1));
  }
  void ClearRecord() {
    Updated.clear();
    UpdatedAll = QRect();
    FullRepaints = 0;
    Modified = false;
  }

  std::unique_ptr<TTestChart> Chart;
  TToolSettings Frame;
  // BeadClipboard hands out a reference to this shared list, so two hosts given the same pointer
  // use one clipboard.
  std::shared_ptr<TBeadList> Clipboard = std::make_shared<TBeadList>();
  bool Active = true;
  bool RefuseLayout = false;
  TBeadList SelectionList;
  bool Modified = false;
  bool ClipLabelEnabled = false;
  std::vector<QRect> Updated;
  QRect UpdatedAll;
  int FullRepaints = 0;
  int ZoomRebuilds = 0;
  int RowColumnRebuilds = 0;
  int Busy = 0;
  // Stays "?" until ShowRowColumn is first called.
  QString RowText = QStringLiteral("?"), ColumnText = QStringLiteral("?");
  std::vector<QPoint> Popups;
  // Declared last, so it is constructed after Chart and all the state above, which it reaches
  // through the host passed in as *this.
  TChartTools Tools;
};
