// The frame's status bar: the row and column read-outs, the clipboard
// indicator and the paint and fill panels. Its height comes from the frame's
// starting size. The panels are placed for the frame's width when it is built
// and again when the frame is put back where the user left it; later resizing
// leaves them where they are, unless the bar becomes narrower than that width
// (a smaller frame, a dock beside the charts), when they keep within it. The
// paint and fill panels keep to the right edge, the last of them reaching it,
// and the clipboard indicator is centred.
#include "frame/Main.h"

#include "chartwindow/ChildWin.h"
#include "export/FinishedSize.h"
#include "frame/Main_ChartHost.h"

#include <QMdiArea>

#include <QFrame>
#include <QResizeEvent>

#include <algorithm>
#include <functional>

namespace {

QFont LabelFont(bool bold = false) {
  QFont f(QStringLiteral("Times New Roman"));
  // Where Times New Roman itself is missing, a serif with its metrics.
  f.setFamilies({QStringLiteral("Times New Roman"), QStringLiteral("Liberation Serif"),
                 QStringLiteral("Tinos"), QStringLiteral("Nimbus Roman"), QStringLiteral("Times")});
  f.setStyleHint(QFont::Serif);
  f.setPixelSize(16);
  f.setBold(bold);
  return f;
}

// The bar itself, which knows how to place its panels for a width.
class TStatusBarFrame : public QFrame {
public:
  TStatusBarFrame(QWidget* parent, std::function<void(int width)> layOut)
      : QFrame(parent), LayOut(std::move(layOut)) {}

  // The panels are placed for width, or for the bar's own width while that is
  // less (a dock beside the charts takes room from the bar): never cut off.
  void PlaceFor(int width) {
    Requested = width;
    PlaceNow();
  }

protected:
  void resizeEvent(QResizeEvent* event) override {
    QFrame::resizeEvent(event);
    if (Requested > 0) PlaceNow();
  }

private:
  void PlaceNow() {
    const int room = isVisible() ? std::min(Requested, width()) : Requested;
    LayOut(std::max(room, minimumWidth()));
  }

  std::function<void(int)> LayOut;
  int Requested = 0;
};

// Wide enough for the label's whole text in its own font.
int FittingWidth(const QLabel* label) {
  const QMargins m = label->contentsMargins();
  const int text = QFontMetrics(label->font()).horizontalAdvance(label->text());
  return std::max(label->sizeHint().width(), text + m.left() + m.right() + 2 * label->margin());
}

constexpr int SwatchWidth = 25, SwatchHeight = 13;
// Room left between a panel's caption and its swatch, and round the clipboard indicator.
constexpr int Gap = 4;

}  // namespace

void TGlintweave::BuildStatusBar() {
  // The captions keep the places the frame starts with unless their text
  // needs more room before the swatch.
  auto layOut = [this](int width) {
    if (!FillOuterBvl) return;  // not built yet
    ClipLbl->move(width / 2 - ClipLbl->width() / 2, ClipLbl->y());
    PaintColor->move(width - 130, PaintColor->y());
    PaintInnerBvl->setGeometry(PaintColor->geometry().adjusted(-1, -1, 1, 1));
    PaintLbl->move(std::min(width - 165, PaintColor->x() - Gap - PaintLbl->width()), PaintLbl->y());
    FillColor->move(width - 50, FillColor->y());
    FillInnerBvl->setGeometry(FillColor->geometry().adjusted(-1, -1, 1, 1));
    FillLbl->move(std::min(width - 75, FillColor->x() - Gap - FillLbl->width()), FillLbl->y());
    // Each panel reaches to the next; the last one to the bar's edge.
    const int barHeight = StatusBar->height();
    FillOuterBvl->setGeometry(FillLbl->x() - 7, 0, width - (FillLbl->x() - 7), barHeight);
    PaintOuterBvl->setGeometry(PaintLbl->x() - 7, 0, FillOuterBvl->x() - (PaintLbl->x() - 7), barHeight);
    // The finished size between the clipboard indicator and the paint panel,
    // where there is room for it.
    if (auto* size = StatusBar->findChild<QLabel*>(QStringLiteral("FinishedSizeLbl"))) {
      const int left = ClipLbl->geometry().right() + 3 * Gap;
      size->setGeometry(left, ClipLbl->y(), PaintOuterBvl->x() - Gap - left, ClipLbl->height());
    }
  };
  auto* bar = new TStatusBarFrame(this, layOut);
  StatusBar = bar;
  StatusBar->setObjectName(QStringLiteral("StatusBar"));
  bar->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  const int barHeight = height() / 20;
  StatusBar->setFixedHeight(barHeight);

  auto makeLabel = [this](auto* label, const char* name, const QString& text) {
    label->setParent(StatusBar);
    label->setObjectName(QString::fromLatin1(name));
    label->setText(text);
    label->setFont(LabelFont());
    // Black while enabled; a disabled label keeps the style's grey.
    QPalette pal = label->palette();
    pal.setColor(QPalette::Active, QPalette::WindowText, Qt::black);
    pal.setColor(QPalette::Inactive, QPalette::WindowText, Qt::black);
    label->setPalette(pal);
    label->adjustSize();
    return label;
  };
  auto makeBevel = [this](TBevel::TShape shape, const char* name) {
    auto* b = new TBevel(shape, StatusBar);
    b->setObjectName(QString::fromLatin1(name));
    return b;
  };

  FirstBevel = makeBevel(TBevel::LeftLine, "FirstBevel");
  FirstBevel->setGeometry(80, 0, 5, barHeight);
  SecndBevel = makeBevel(TBevel::LeftLine, "SecndBevel");
  SecndBevel->setGeometry(180, 0, 5, barHeight);

  Row1Lbl = makeLabel(new QLabel, "Row1Lbl", QStringLiteral("Row : "));
  const int labelHeight = Row1Lbl->height();
  const int top = barHeight / 2 - labelHeight / 2 - 1;
  // The widths are the least a label gets; a wider font never clips a caption.
  auto widthOf = [](QLabel* label, int least) { return std::max(least, label->sizeHint().width()); };
  Row1Lbl->setGeometry(5, top, widthOf(Row1Lbl, 40), labelHeight);
  Row2Lbl = makeLabel(new QLabel, "Row2Lbl", QString());
  Row2Lbl->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  // A read-out is wide enough for the largest row or column a chart can have
  // (its file counts them in 16 bits: five digits); the line after it moves
  // right when the starting place leaves too little room.
  auto readoutWidth = [](QLabel* label) {
    const QFontMetrics metrics(label->font());
    int widest = 0;
    for (char digit = '0'; digit <= '9'; ++digit)
      widest = std::max(widest, metrics.horizontalAdvance(QLatin1Char(digit)));
    return std::max(20, 5 * widest + 1);
  };
  auto lineAfter = [](QWidget* line, const QLabel* readOut) {
    line->move(std::max(line->x(), readOut->geometry().right() + 2), line->y());
  };
  const int row2Left = Row1Lbl->geometry().right() + 1 + 5;
  Row2Lbl->setGeometry(row2Left, top, readoutWidth(Row2Lbl), labelHeight);
  lineAfter(FirstBevel, Row2Lbl);
  Column1Lbl = makeLabel(new QLabel, "Column1Lbl", QStringLiteral("Column : "));
  Column1Lbl->setGeometry(FirstBevel->x() + 5, top, widthOf(Column1Lbl, 60), labelHeight);
  Column2Lbl = makeLabel(new QLabel, "Column2Lbl", QString());
  Column2Lbl->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  const int column2Left = Column1Lbl->geometry().right() + 1 + 5;
  Column2Lbl->setGeometry(column2Left, top, readoutWidth(Column2Lbl), labelHeight);
  lineAfter(SecndBevel, Column2Lbl);

  ClipLbl = makeLabel(new QLabel, "ClipLbl", QStringLiteral("Clipboard"));
  ClipLbl->setFont(LabelFont(true));
  {
    QPalette pal = ClipLbl->palette();
    pal.setColor(QPalette::Active, QPalette::WindowText, QColor(0, 255, 0));
    pal.setColor(QPalette::Inactive, QPalette::WindowText, QColor(0, 255, 0));
    ClipLbl->setPalette(pal);
  }
  ClipLbl->adjustSize();
  ClipLbl->move(ClipLbl->x(), top);
  ClipLbl->setEnabled(false);

  const int swatchTop = barHeight / 2 - SwatchHeight / 2;
  PaintLbl = makeLabel(new QLabel, "PaintLbl", QStringLiteral("Paint"));
  PaintLbl->setGeometry(0, top, FittingWidth(PaintLbl), PaintLbl->height());
  PaintColor = makeLabel(new TClickLabel, "PaintColor", QString());
  PaintColor->setGeometry(0, swatchTop, SwatchWidth, SwatchHeight);
  PaintInnerBvl = makeBevel(TBevel::Box, "PaintInnerBvl");
  FillLbl = makeLabel(new TClickLabel, "FillLbl", QStringLiteral("Fill"));
  FillLbl->setGeometry(0, top, FittingWidth(FillLbl), FillLbl->height());
  FillColor = makeLabel(new TClickLabel, "FillColor", QString());
  FillColor->setGeometry(0, swatchTop, SwatchWidth, SwatchHeight);
  FillInnerBvl = makeBevel(TBevel::Box, "FillInnerBvl");
  PaintOuterBvl = makeBevel(TBevel::LeftLine, "PaintOuterBvl");
  FillOuterBvl = makeBevel(TBevel::LeftLine, "FillOuterBvl");
  auto* finished = makeLabel(new QLabel, "FinishedSizeLbl", QString());
  finished->move(0, top);
  finished->setToolTip(QStringLiteral("The finished piece, for the chart's bead type"));
  connect(ClientArea, &QMdiArea::subWindowActivated, this, [this] { ShowFinishedSize(*this); });
  // The bevels stay behind the labels they frame.
  for (TBevel* b : {FirstBevel, SecndBevel, PaintInnerBvl, FillInnerBvl, PaintOuterBvl, FillOuterBvl})
    b->lower();

  // Never so narrow that the clipboard indicator, centred, meets the read-outs
  // on its left or the paint panel on its right.
  const int leftEnd = std::max({SecndBevel->geometry().right(), Column2Lbl->geometry().right()}) + 1;
  const int rightPanels = std::max(165, 130 + Gap + PaintLbl->width()) + 7;
  const int least = 2 * (std::max(leftEnd, rightPanels) + Gap) + ClipLbl->width();
  StatusBar->setMinimumWidth(least);
  PlaceStatusPanels();
}

void TGlintweave::PlaceStatusPanels() {
  if (auto* bar = dynamic_cast<TStatusBarFrame*>(StatusBar)) bar->PlaceFor(width());
}

void ShowFinishedSize(TGlintweave& frame) {
  auto* label = frame.StatusBar ? frame.StatusBar->findChild<QLabel*>(QStringLiteral("FinishedSizeLbl")) : nullptr;
  if (!label) return;
  const TMDIChild* child = frame.ActiveMDIChild();
  label->setText(child && child->Pattern ? FinishedSizeText(*child->Pattern) : QString());
}
