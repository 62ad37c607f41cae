#pragma once
// The frame's empty area while no chart is open: where to begin. A new
// chart, an open one, a picture to convert, or one of the recent charts,
// each one click away. It covers the chart area and goes when a chart opens.
#include <QStringList>
#include <QWidget>

class QVBoxLayout;
class QLabel;

class TStartPage : public QWidget {
  Q_OBJECT
public:
  // Placed over area (the chart area's viewport), following its size.
  explicit TStartPage(QWidget* area);
  // Lists these charts, most recent first (elided to fit, full name as the tip).
  void ShowRecent(const QStringList& files);

signals:
  void NewPatternClicked();
  void OpenClicked();
  void ImportPictureClicked();
  void RecentClicked(const QString& file);

protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  QVBoxLayout* RecentList = nullptr;
  QLabel* RecentTitle = nullptr;
  QStringList Listed;  // what the recent list shows now
};
