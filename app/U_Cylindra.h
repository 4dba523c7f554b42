// The main window unit: TForm1 with the board, the search and the footer link.
#pragma once

#include <QWidget>

class TForm1 : public QWidget {
  Q_OBJECT
 public:
  explicit TForm1(QWidget* parent = nullptr);
};

extern TForm1* Form1;

namespace U_Cylindra {
void Initialization();  // nothing to do
void Finalization();    // releases the built-in puzzle's strings
}  // namespace U_Cylindra
