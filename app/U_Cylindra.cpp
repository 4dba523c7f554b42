// The main window: its controls as laid out, the start-up activation, the board's
// click, the reload button, the footer link and the board's context menu.
#include "U_Cylindra.h"

#include <QApplication>
#include <QClipboard>
#include <QIcon>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextBlock>
#include <QTextCursor>
#include <QTimer>
#include <limits>
#include <random>

#include "Accessibility.h"
#include "BoardMenu.h"
#include "Platform.h"
#include "PuzzleCode.h"
#include "PuzzleGenerator.h"
#include "QtWidgetsServices.h"
#include "SizedIcon.h"
#include "StringGrid.h"
#include "UDict.h"

TForm1* Form1 = nullptr;

const char* const kCreditLine = "Cylindra - a letter-column puzzle. Visit the maker's web site";
const char* const kMakerUrl = "https://example.org/cylindra/";

namespace {

// The first line doubles as the built-in puzzle's title: StartPuzzle is given it again on each
// reload, and ShowPuzzleTitle compares it with the first line of Memo1. It must stay a single
// line.
const char* const kInstructions[] = {
    "MENSA Calendar Puzzle for June 16, 2016",
    "",
    "Revolve each colomn of letters up or down to form a ",
    "common English word reading across each row.  When a ",
    "column revolves, all the letters move up or down in order.  If ",
    "revolving up, the letter at the top of a column wraps around ",
    "to the bottom.  If revolving down, then bottom letter wraps ",
    "around to the top.  Deciding how far to revolve in each ",
    "column is up to you.",
    "",
    "Click a cell in the top row to rotate that column up by one ",
    "letter.  Click the bottom row to move down. The first column ",
    "is preset and does not revolve.",
};

// The size is in pixels, not points, so that text keeps its proportion to the controls, whose
// geometry is in pixels too.
QFont ArialFont(int pixels) {
  QFont font("Arial");
  font.setPixelSize(pixels);
  return font;
}

QPlainTextEdit* NewMemo(QWidget* parent, const QRect& geometry, const QFont& font) {
  auto* memo = new QPlainTextEdit(parent);
  memo->setGeometry(geometry);
  memo->setFont(font);
  // Without this, Tab would type a tab into the memo and the keyboard could not move on to the
  // next control.
  memo->setTabChangesFocus(true);
  memo->setLineWrapMode(QPlainTextEdit::WidgetWidth);
  memo->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  return memo;
}

QPushButton* NewButton(QWidget* parent, const QString& caption, const QRect& geometry) {
  auto* button = new QPushButton(caption, parent);
  button->setGeometry(geometry);
  button->setFont(ArialFont(13));
  // Enter presses the focused button, as Space does; outside a dialog no button is
  // pressed by Enter from elsewhere.
  button->setAutoDefault(true);
  return button;
}

QString InstructionsText() {
  QStringList lines;
  for (const char* line : kInstructions) lines << QString::fromLatin1(line);
  return lines.join('\n');
}

}  // namespace

// The controls have to exist before the events and the menu are connected, since both connect to
// StringGrid1 and the menu takes the three memos. No puzzle is loaded here; that waits for the
// first activation of the window.
TForm1::TForm1(QWidget* parent) : QWidget(parent), aligner_(this, 0) {
  Accessibility::InstallControlFactory();
  setObjectName("Form1");
  setWindowTitle("Cylindra");
  setFont(ArialFont(11));
  setBackgroundRole(QPalette::Button);
  setAutoFillBackground(true);
  resize(kFormClientWidth, kFormClientHeight);
  CreateControls();
  ConnectEvents();
  ConnectMenu();
  Platform::CentreOnScreenWhenShown(*this);
}

// The controls made in CreateControls need no delete: each has the window or one of its panels as
// parent, and Qt deletes children with their parent.
TForm1::~TForm1() { FreeDicForm(); }

void TForm1::CreateControls() {
  StaticText1 = new TLinkLabel(QString::fromLatin1(kCreditLine), this);
  StaticText1->setGeometry(0, 485, 744, 22);
  QFont link = ArialFont(15);
  link.setBold(true);
  link.setUnderline(true);
  StaticText1->setFont(link);
  QPalette blue = StaticText1->palette();
  blue.setColor(QPalette::WindowText, Qt::blue);
  StaticText1->setPalette(blue);
  // Its own text role: the window's button-face background would give it button text.
  StaticText1->setForegroundRole(QPalette::WindowText);
  StaticText1->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
  StaticText1->setCursor(Qt::PointingHandCursor);

  Panel1 = new TPanel(this);
  Panel1->setGeometry(0, 0, 744, 485);
  aligner_.Add(StaticText1, TAlign::Bottom);
  aligner_.Add(Panel1, TAlign::Client);

  Memo1 = NewMemo(Panel1, QRect(44, 13, 371, 260), ArialFont(13));
  Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  Memo1->setPlainText(InstructionsText());

  StringGrid1 = new TStringGrid(Panel1);
  StringGrid1->setGeometry(48, 288, 209, 177);
  StringGrid1->setFont(ArialFont(15));

  SearchBtn = NewButton(Panel1, "Searh for solution}", QRect(280, 328, 193, 25));
  DebugBox = new TWrapCheckBox("Show trial configurations  (for debugging)", Panel1);
  DebugBox->setGeometry(280, 384, 177, 49);
  DebugBox->setFont(ArialFont(13));
  ReloadBtn = NewButton(Panel1, "Reload default puzzle", QRect(280, 288, 193, 25));

  DebugPanel = new TPanel(Panel1);
  // Inside the 744 x 485 of Panel1 this leaves one pixel free at the right (502 + 241 = 743), the
  // top and the bottom (1 + 483 = 484).
  DebugPanel->setGeometry(502, 1, 241, 483);
  DebugPanel->setFont(ArialFont(13));
  QFont century("Century");
  century.setPixelSize(11);
  century.setFixedPitch(true);
  // Where the named family is not installed, the hint and the fixed pitch steer Qt to a typewriter
  // face, which keeps the letters of the trial log in columns.
  century.setStyleHint(QFont::TypeWriter);
  Memo2 = NewMemo(DebugPanel, QRect(1, 1, 239, 361), century);
  Memo2->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  Memo3 = NewMemo(DebugPanel, QRect(1, 362, 239, 111), ArialFont(11));
  Memo3->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  Memo3->setPlainText("Memo3");

  Panel1->Aligner().Add(Memo1, TAlign::None, kAnchorAll);
  Panel1->Aligner().Add(StringGrid1, TAlign::None);
  Panel1->Aligner().Add(SearchBtn, TAlign::None);
  Panel1->Aligner().Add(DebugBox, TAlign::None);
  Panel1->Aligner().Add(ReloadBtn, TAlign::None);
  Panel1->Aligner().Add(DebugPanel, TAlign::Right);
  DebugPanel->Aligner().Add(Memo2, TAlign::Top);
  DebugPanel->Aligner().Add(Memo3, TAlign::None);

  // Tab order: Memo1, the board, search, debug box, reload, then the debug panel's memos.
  QWidget::setTabOrder(Memo1, StringGrid1);
  // Each call puts its second control right behind its first, so the calls form a chain and have
  // to run in this order.
  QWidget::setTabOrder(StringGrid1, SearchBtn);
  QWidget::setTabOrder(SearchBtn, DebugBox);
  QWidget::setTabOrder(DebugBox, ReloadBtn);
  QWidget::setTabOrder(ReloadBtn, Memo2);
  QWidget::setTabOrder(Memo2, Memo3);

  NameControls();
}

// Object names as the controls are called here; accessible names for a screen reader.
// The board's cells are announced by their letters, which the grid's model keeps current.
void TForm1::NameControls() {
  struct TNames {
    QWidget* Control;
    const char* ObjectName;
    QString AccessibleName;
  };
  const TNames names[] = {
      {StaticText1, "StaticText1", QString::fromLatin1(kCreditLine)},
      {Panel1, "Panel1", "Puzzle"},
      {Memo1, "Memo1", "Instructions"},
      {StringGrid1, "StringGrid1", "Puzzle board"},
      {SearchBtn, "SearchBtn", "Search for solution"},
      {DebugBox, "DebugBox", "Show trial configurations (for debugging)"},
      {ReloadBtn, "ReloadBtn", "Reload default puzzle"},
      {DebugPanel, "DebugPanel", "Debugging"},
      {Memo2, "Memo2", "Trial log"},
      {Memo3, "Memo3", "Memo3"},
  };
  for (const TNames& name : names) {
    name.Control->setObjectName(name.ObjectName);
    name.Control->setAccessibleName(name.AccessibleName);
  }
  setAccessibleName("Cylindra");
}

void TForm1::ConnectEvents() {
  using Platform::RunGuarded;
  connect(StaticText1, &TLinkLabel::Clicked, this, [this] { RunGuarded([this] { StaticText1Click(); }); });
  connect(SearchBtn, &QPushButton::clicked, this, [this] { RunGuarded([this] { SearchBtnClick(); }); });
  connect(ReloadBtn, &QPushButton::clicked, this, [this] { RunGuarded([this] { ReloadBtnClick(); }); });
  connect(StringGrid1, &TStringGrid::Click, this,
          [this] { RunGuarded([this] { StringGrid1Click(StringGrid1); }); });
}

// The base class handles the event first. The flag is set before FormActivate runs, because a
// message box opened in there would activate the window again on closing and start the work a
// second time.
bool TForm1::event(QEvent* event) {
  const bool handled = QWidget::event(event);
  if (event->type() == QEvent::WindowActivate && !activated_) {
    activated_ = true;
    Platform::RunGuarded([this] { FormActivate(); });
#ifdef CYLINDRA_QUIT_AFTER_FIRST_ACTIVATION
    // Queued, so that the quit is carried out by the event loop after this event has been dealt
    // with, not in the middle of it.
    QMetaObject::invokeMethod(qApp, &QCoreApplication::quit, Qt::QueuedConnection);
#endif
  }
  return handled;
}

void TForm1::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  aligner_.Arrange();
}

// Asks to become the active window once first shown, so that the first activation
// comes even where no window manager hands out the focus.
void TForm1::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  if (shown_) return;
  shown_ = true;
  // The timer lets the showing finish first. Activation may have come by itself in the meantime,
  // so the flag is looked at only when the timer fires; with the window as context, the call is
  // dropped if the window is gone by then.
  QTimer::singleShot(0, this, [this] {
    if (!activated_) activateWindow();
  });
}

void TForm1::StaticText1Click() { Platform::Services().UrlOpener->OpenUrl(kMakerUrl); }

namespace {
std::vector<std::string> BuiltInPuzzle() { return {DefaultPuzzle.begin(), DefaultPuzzle.end()}; }
}  // namespace

// Reached once, from the first activation. MainDic must be set by then, and the dictionary is
// loaded before the puzzle appears. With CYLINDRA_SKIP_STARTUP_WORK defined, only the built-in
// puzzle is set up.
void TForm1::FormActivate() {
#ifndef CYLINDRA_SKIP_STARTUP_WORK
  MainDic->LoadLargeDictionary();
#endif
  StartPuzzle(BuiltInPuzzle(), kInstructions[0]);
}

namespace {

// The search's view of the window: the debug box, the debug panel and the trial log.
// Log lines are held back and go into Memo2 together when the search shows its log
// (before each "Solved!" box and at the end), so that the memo lays out and scrolls
// once per batch rather than once per line.
class TFormSearchView final : public ISearchView {
 public:
  explicit TFormSearchView(TForm1& form) : form_(form) {}
  // A solution put on the board counts as a move, so that Undo can take it back like a click.
  void SolutionWritten() override { form_.RecordMove(); }
  // Lines still held back reach the memo even when the search is left by an exception.
  ~TFormSearchView() override { ShowLog(); }
  bool DebugTicked() override { return form_.DebugBox->isChecked(); }
  void SetDebugPanelVisible(bool visible) override { form_.DebugPanel->setVisible(visible); }
  void ClearLog() override {
    // The held-back lines go too, or lines from before the clearing would turn up in the emptied
    // log at the next ShowLog.
    pending_.clear();
    form_.Memo2->clear();
  }
  void AddLogLine(const std::string& line) override {
    pending_ << QString::fromLatin1(line.data(), static_cast<qsizetype>(line.size()));
  }
  void ShowLog() override {
    // Appending an empty text would still add a blank line to the memo.
    if (pending_.isEmpty()) return;
    form_.Memo2->appendPlainText(pending_.join('\n'));
    pending_.clear();
  }

 private:
  TForm1& form_;
  QStringList pending_;
};

}  // namespace

// The view is made last and so destroyed first: its final log lines are in Memo2 before
// boardInBoxes ends.
void TForm1::SearchBtnClick() {
  const Accessibility::TBoardInBoxes boardInBoxes(*StringGrid1);
  TFormSearchView view(*this);
  SearchForSolution(*StringGrid1, view);
}

// The grid raises Click for a keyboard move of the current cell as well, so arrow keys reach this
// too. A click that RevolveAtCurrentCell answers with false is neither recorded nor announced nor
// checked. The move is recorded before the check for a winner, so the history and the menu are
// already up to date when that runs.
void TForm1::StringGrid1Click(TStringGrid* sender) {
  const Accessibility::TBoardInBoxes boardInBoxes(*sender);
  if (!RevolveAtCurrentCell(*sender)) return;
  if (sender == StringGrid1) RecordMove();
  Accessibility::AnnounceRevolve(*sender);
  CheckForWinner(*sender);
}

// Goes through StartPuzzle and so begins a new history, whereas RestartPuzzleClick adds a step to
// the running one.
void TForm1::ReloadBtnClick() { StartPuzzle(BuiltInPuzzle(), kInstructions[0]); }

void TForm1::LoadPuzzle(std::span<const std::string> rows, int rowCount, int colCount) {
  LoadPuzzleIntoGrid(*StringGrid1, rows, rowCount, colCount);
}

void TForm1::ConnectMenu() {
  BoardMenu = new TBoardMenu(*this);
  for (QPlainTextEdit* memo : {Memo1, Memo2, Memo3}) BoardMenu->LeaveUnusedKeysToTheWindow(*memo);
  const std::pair<QAction*, void (TForm1::*)()> entries[] = {
      {BoardMenu->NewPuzzle, &TForm1::NewPuzzleClick},
      {BoardMenu->PuzzleOfTheDay, &TForm1::PuzzleOfTheDayClick},
      {BoardMenu->EnterPuzzle, &TForm1::EnterPuzzleClick},
      {BoardMenu->CopyPuzzleCode, &TForm1::CopyPuzzleCodeClick},
      {BoardMenu->PastePuzzle, &TForm1::PastePuzzleClick},
      {BoardMenu->RestartPuzzle, &TForm1::RestartPuzzleClick},
      {BoardMenu->UndoMove, &TForm1::UndoMoveClick},
      {BoardMenu->RedoMove, &TForm1::RedoMoveClick},
      {BoardMenu->ChooseDictionary, &TForm1::ChooseDictionaryClick},
  };
  for (const auto& entry : entries) {
    // Copied out of the table because the lambda outlives it: the entries are gone when
    // ConnectMenu returns, while the connection stays.
    const auto handler = entry.second;
    // Qt does not support an exception leaving a slot, and reading the answer words can throw, so
    // the handlers run through RunGuarded.
    connect(entry.first, &QAction::triggered, this,
            [this, handler] { Platform::RunGuarded([this, handler] { (this->*handler)(); }); });
  }
  connect(BoardMenu, &TBoardMenu::AboutToShow, this, &TForm1::UpdateMenu);
  connect(StringGrid1, &TStringGrid::MenuRequested, BoardMenu, &TBoardMenu::Popup);
  UpdateMenu();
}

// Called after each change of the history and not just before the menu opens, because a disabled
// action ignores its shortcut as well: the state has to be right while the menu is closed.
void TForm1::UpdateMenu() {
  const bool playing = history_.Started();
  BoardMenu->CopyPuzzleCode->setEnabled(playing);
  // The boards are compared, not the number of moves: a column turned up once and down once gives
  // the start again, and Restart is greyed although two moves were made.
  BoardMenu->RestartPuzzle->setEnabled(playing && history_.Present() != history_.StartBoard());
  BoardMenu->UndoMove->setEnabled(history_.CanUndo());
  BoardMenu->RedoMove->setEnabled(history_.CanRedo());
}

// Every way to begin a puzzle ends here. The rows must not be empty and must be as long as the
// first one, which gives the column count: four rows of five letters load as 4 x 5. The menu comes
// last because it reads the history just started.
void TForm1::StartPuzzle(const std::vector<std::string>& rows, const std::string& title) {
  LoadPuzzle(rows, static_cast<int>(rows.size()), static_cast<int>(rows.front().size()));
  Accessibility::AnnounceBoard(*StringGrid1);
  history_.Start(rows);
  ShowPuzzleTitle(title);
  UpdateMenu();
}

// The first line of Memo1 becomes the title; the user's own edits of the memo below
// it stay, but can no longer be undone there.
void TForm1::ShowPuzzleTitle(const std::string& title) {
  QTextDocument* memo = Memo1->document();
  const QString text = QString::fromStdString(title);
  // An unchanged title leaves the memo alone, and with it the user's undo steps there.
  if (memo->firstBlock().text() == text) return;
  // Switching undo off empties the memo's undo stack, so that Ctrl+Z in the memo cannot bring the
  // previous title back.
  memo->setUndoRedoEnabled(false);
  QTextCursor line(memo->firstBlock());
  // The selection stops at the end of the line and leaves the line break, so the new title
  // replaces the old one without joining the next line to it.
  line.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
  line.insertText(text);
  memo->setUndoRedoEnabled(true);
}

// Takes the board from the grid itself, so it has to be called after the new letters have been
// written there.
void TForm1::RecordMove() {
  history_.Record(GridRowStrings(*StringGrid1));
  UpdateMenu();
}

// The list is read once and kept. A missing file is reported here, while a read error leaves as an
// exception before answerWords_ is assigned, so the next call tries again. A file without words
// still gives true; the failure then shows in MakePuzzle.
bool TForm1::AnswerWordsRead() {
  if (!answerWords_.empty()) return true;
  const std::string path = Platform::Services().ProgramDir + kAnswerWordsFile;
  if (!Platform::Services().Files->FileExists(path)) {
    Platform::ShowMessage(std::string("No puzzle can be made: the list of answer words ") + kAnswerWordsFile +
                          " is missing beside the program");
    return false;
  }
  answerWords_ = ReadAnswerWords(path);
  return true;
}

namespace {
// With no dictionary object nothing counts as a word, so the generator finds no puzzle instead of
// the call going through a null pointer.
bool IsMainDicWord(const std::string& word) { return MainDic && MainDic->IsWord(word); }
}  // namespace

// The result depends on the seed, the answer words and the dictionary in use, so two players share
// a puzzle of the day only when all three agree. A failure is reported here, and callers just
// return.
std::optional<TGeneratedPuzzle> TForm1::MakePuzzle(std::uint64_t seed) {
  std::optional<TGeneratedPuzzle> puzzle = GeneratePuzzle(answerWords_, IsMainDicWord, seed);
  if (!puzzle) Platform::ShowMessage("No puzzle could be made from the words of the dictionary in use");
  return puzzle;
}

namespace {
// The device gives 32 bits a draw, so two draws fill the seed. The first is widened before the
// shift, as shifting a 32-bit value by 32 is undefined.
std::uint64_t RandomSeed() {
  std::random_device random;
  return (std::uint64_t{random()} << 32) ^ random();
}
}  // namespace

// A new puzzle differs from the one in play: a draw that makes the same is drawn again.
void TForm1::NewPuzzleClick() {
  if (!AnswerWordsRead()) return;
  constexpr int kDraws = 4;
  std::optional<TGeneratedPuzzle> puzzle;
  // The first draw is made in any case, as puzzle is still empty; another follows only if it
  // equals the start of the puzzle in play. After four equal draws the last one is used all the
  // same. A failed draw leaves the board as it was.
  for (int draw = 0; draw < kDraws && (!puzzle || puzzle->Start == history_.StartBoard()); ++draw)
    if (!(puzzle = MakePuzzle(RandomSeed()))) return;
  StartPuzzle(puzzle->Start, CodedPuzzleTitle(puzzle->Start));
}

// One draw, with no comparison to the puzzle in play: chosen twice on the same day, it sets the
// same puzzle back to its start with a new history.
void TForm1::PuzzleOfTheDayClick() {
  if (!AnswerWordsRead()) return;
  const Platform::TDate today = Platform::Services().Clock->Today();
  if (const auto puzzle = MakePuzzle(DailySeed(today.Year, today.Month, today.Day)))
    StartPuzzle(puzzle->Start, DailyPuzzleTitle(today.Year, today.Month, today.Day));
}

// Text that cannot be read leaves the board and its history untouched. A readable puzzle is put on
// the board before its solutions are counted and stays there even if it has none or several; the
// message only informs.
void TForm1::TakePuzzleText(const std::string& text) {
  const TPuzzleReading reading = ReadPuzzleCode(text);
  if (!reading.Ok()) {
    Platform::ShowMessage(reading.Error);
    return;
  }
  StartPuzzle(reading.Rows, CodedPuzzleTitle(reading.Rows));
  // Counting without a real limit lets the message give the true number; a limit of 2 would report
  // five solutions as 2.
  const int solutions = CountSolutions(reading.Rows, IsMainDicWord, std::numeric_limits<int>::max());
  if (solutions == 0)
    Platform::ShowMessage("This puzzle has no solution in the dictionary");
  else if (solutions > 1)
    Platform::ShowMessage("This puzzle has " + std::to_string(solutions) + " solutions in the dictionary");
}

void TForm1::EnterPuzzleClick() {
  const std::optional<std::string> text =
      Platform::Services().TextInput->AskText("A puzzle code (rows joined by hyphens), or one row per line:");
  if (text) TakePuzzleText(*text);
}

// The code is that of the starting board, not of the present one, so whoever enters it begins
// without the moves made here.
void TForm1::CopyPuzzleCodeClick() {
  if (!history_.Started()) return;
  QGuiApplication::clipboard()->setText(QString::fromStdString(PuzzleCode(history_.StartBoard())));
}

void TForm1::PastePuzzleClick() { TakePuzzleText(QGuiApplication::clipboard()->text().toStdString()); }

// Restart is a step of its own, which Undo takes back.
void TForm1::RestartPuzzleClick() {
  if (!history_.Started()) return;
  WriteGridRows(*StringGrid1, history_.StartBoard());
  Accessibility::AnnounceBoard(*StringGrid1);
  RecordMove();
}

void TForm1::UndoMoveClick() {
  if (history_.CanUndo()) ShowMove(history_.Undo());
}

void TForm1::RedoMoveClick() {
  if (history_.CanRedo()) ShowMove(history_.Redo());
}

// Shows a board the history already holds, so it must not call RecordMove, which would add the
// undone or redone step as a new move. Stepping onto a solved board goes through the same winner
// check as a click.
void TForm1::ShowMove(const TMoveHistory::TBoard& board) {
  const Accessibility::TBoardInBoxes boardInBoxes(*StringGrid1);
  WriteGridRows(*StringGrid1, board);
  Accessibility::AnnounceBoard(*StringGrid1);
  UpdateMenu();
  CheckForWinner(*StringGrid1);
}

// The user's choice of dictionary leaves the board as it is.
void TForm1::ChooseDictionaryClick() { MainDic->ChooseLargeDictionary(); }

// Needs a running QApplication, as pixmaps do. An image that fails to load is a null pixmap, which
// IconOfSizes leaves out, so the icon still works with the others.
QIcon ProgramIcon() {
  QList<QPixmap> images;
  for (int size : {16, 24, 32, 48, 64, 128}) images.append(QPixmap(QString(":/cylindra/icon-%1.png").arg(size)));
  return IconOfSizes(images);
}

namespace U_Cylindra {
void Initialization() {}
void Finalization() {}
}  // namespace U_Cylindra
