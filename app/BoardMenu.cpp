// The board's context menu and its shortcuts.
#include "BoardMenu.h"

#include <QAction>
#include <QKeyEvent>
#include <QMenu>
#include <QPlainTextEdit>
#include <QWidget>

namespace {

QAction* NewEntry(QWidget& window, QMenu& menu, const QString& text, const QList<QKeySequence>& keys) {
  auto* action = new QAction(text, &window);
  action->setShortcuts(keys);
  action->setShortcutContext(Qt::WindowShortcut);
  action->setShortcutVisibleInContextMenu(true);
  window.addAction(action);
  menu.addAction(action);
  return action;
}

// Whether the editable memo would do something with a key its text control claims.
bool MemoUsesKey(const QPlainTextEdit& memo, const QKeyEvent& key) {
  if (key.matches(QKeySequence::Copy)) return memo.textCursor().hasSelection();
  if (key.matches(QKeySequence::Undo)) return memo.document()->isUndoAvailable();
  if (key.matches(QKeySequence::Redo)) return memo.document()->isRedoAvailable();
  return true;
}

}  // namespace

TBoardMenu::TBoardMenu(QWidget& window) : QObject(&window), Menu(new QMenu(&window)) {
  Menu->setObjectName("BoardMenu");
  Menu->setAccessibleName("Puzzle");
  const auto ctrl = [](Qt::Key key) { return QKeySequence(Qt::CTRL | key); };
  NewPuzzle = NewEntry(window, *Menu, "New puzzle", {ctrl(Qt::Key_N)});
  PuzzleOfTheDay = NewEntry(window, *Menu, "Puzzle of the day", {ctrl(Qt::Key_D)});
  EnterPuzzle = NewEntry(window, *Menu, QString::fromUtf8("Enter puzzle\u2026"), {ctrl(Qt::Key_E)});
  CopyPuzzleCode = NewEntry(window, *Menu, "Copy puzzle code", {ctrl(Qt::Key_C)});
  PastePuzzle = NewEntry(window, *Menu, "Paste puzzle", {ctrl(Qt::Key_V)});
  RestartPuzzle = NewEntry(window, *Menu, "Restart this puzzle", {ctrl(Qt::Key_R)});
  UndoMove = NewEntry(window, *Menu, "Undo move", {ctrl(Qt::Key_Z)});
  RedoMove = NewEntry(window, *Menu, "Redo move", {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), ctrl(Qt::Key_Y)});
  Menu->addSeparator();
  ChooseDictionary = NewEntry(window, *Menu, QString::fromUtf8("Choose dictionary\u2026"), {});
  connect(Menu, &QMenu::aboutToShow, this, &TBoardMenu::AboutToShow);
}

void TBoardMenu::Popup(const QPoint& globalPos) { Menu->popup(globalPos); }

void TBoardMenu::LeaveUnusedKeysToTheWindow(QPlainTextEdit& memo) { memo.installEventFilter(this); }

// Before a shortcut fires, the widget with the keyboard may claim its key
// (ShortcutOverride); a memo's text control claims copy, undo and redo even when it
// has nothing to copy, undo or redo, so those go on to the window's shortcuts then.
bool TBoardMenu::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::ShortcutOverride) {
    const auto* memo = qobject_cast<QPlainTextEdit*>(watched);
    auto* key = static_cast<QKeyEvent*>(event);
    if (memo && !memo->isReadOnly() && !MemoUsesKey(*memo, *key)) {
      key->ignore();
      return true;
    }
  }
  return QObject::eventFilter(watched, event);
}
