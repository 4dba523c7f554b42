// The main window unit: TForm1 with the board, the search and the footer link.
#pragma once

#include <QWidget>
#include <span>
#include <string>
#include <vector>

#include "Board.h"
#include "Controls.h"

class QIcon;
class QPlainTextEdit;
class QPushButton;
class TStringGrid;

// The footer's credit line and the web address it opens.
extern const char* const kCreditLine;
extern const char* const kMakerUrl;

// The client area the main window's controls are laid out for, and which the window
// keeps whatever frame a window manager draws around it (760 x 545 with the frame of
// the desktop it was designed on).
inline constexpr int kFormClientWidth = 744;
inline constexpr int kFormClientHeight = 507;

// The program's icon, built into the program, in the sizes title bars and task
// switchers ask for.
QIcon ProgramIcon();

class TForm1 : public QWidget {
  Q_OBJECT
 public:
  explicit TForm1(QWidget* parent = nullptr);
  ~TForm1() override;

  TLinkLabel* StaticText1;
  TPanel* Panel1;
  QPlainTextEdit* Memo1;
  TStringGrid* StringGrid1;
  QPushButton* SearchBtn;
  TWrapCheckBox* DebugBox;
  QPushButton* ReloadBtn;
  TPanel* DebugPanel;
  QPlainTextEdit* Memo2;
  QPlainTextEdit* Memo3;

  void StaticText1Click();
  void FormActivate();
  void SearchBtnClick();
  void StringGrid1Click(TStringGrid* sender);
  void ReloadBtnClick();

  void LoadPuzzle(std::span<const std::string> rows, int rowCount, int colCount);

 protected:
  bool event(QEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private:
  void CreateControls();
  void NameControls();
  void ConnectEvents();
  TAligner aligner_;
  bool activated_ = false;
  bool shown_ = false;
};

extern TForm1* Form1;

namespace U_Cylindra {
void Initialization();  // nothing to do
void Finalization();    // nothing to release: the built-in puzzle is a constant
}  // namespace U_Cylindra
