#pragma once
// The help window of Information > Help: the short user guide that comes with
// the program as a resource (resources/help/guide.html).
#include <QDialog>

class QPushButton;
class QTextBrowser;

class THelpForm : public QDialog {
  Q_OBJECT
public:
  explicit THelpForm(QWidget* parent = nullptr);

  QTextBrowser* HelpText = nullptr;
  QPushButton* CloseBtn = nullptr;
};

// Where the guide lives among the program's resources.
inline constexpr char HelpGuideResource[] = ":/help/guide.html";
