// The Qt implementations of the notices, questions, dialog filter and busy cursor,
// checked on the real boxes while they are open.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QFile>
#include <QFileDialog>
#include <QInputDialog>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>
#include <QGuiApplication>
#include <QLabel>
#include <QMessageBox>
#include <QScreen>
#include <QTimer>
#include <QWindow>
#include <functional>

#include "Platform.h"
#include "QtWidgetsServices.h"

namespace {

// Installs the Qt services for one test and puts the previous ones back.
class QtServices : public testing::Test {
 protected:
  // The current services are copied before the install replaces them; in the other order saved_
  // would hold the Qt ones and nothing could be put back.
  void SetUp() override {
    saved_ = Platform::Services();
    Platform::InstallQtWidgetServices();
  }
  // GoogleTest runs this even after a failed ASSERT has left the test body early, so the Qt
  // services don't reach the next test.
  void TearDown() override { Platform::Services() = saved_; }

  // Runs inspect on the modal box as soon as it is open.
  void WhenBoxOpens(std::function<void(QMessageBox&)> inspect) {
    // Drops the handler of an earlier call. Without it a test that calls this in a loop would also
    // run the previous inspect, which presses the previous case's button.
    poll_.disconnect();
    // The call that opens a box blocks in the box's own event loop, so the checks must run from a
    // timer tick inside that loop. Hence this is called before the box is opened, and inspect has
    // to close the box for the blocked call to return.
    QObject::connect(&poll_, &QTimer::timeout, [this, inspect] {
      if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget()); box && box->isVisible()) {
        // Stopped before inspect runs, so that no later tick inspects the same box a second time.
        poll_.stop();
        inspect(*box);
      }
    });
    // The timer repeats every 5 ms; ticks that find no visible message box do nothing and wait for
    // the next one.
    poll_.start(5);
  }

 private:
  QTimer poll_;
  Platform::TServices saved_;
};

TEST_F(QtServices, ANoticeHasOneOkButtonNoIconTheTitleAndItsLines) {
  // Set only inside the handler, so the test fails if ShowMessage returns without having opened a
  // box.
  bool seen = false;
  WhenBoxOpens([&](QMessageBox& box) {
    seen = true;
    EXPECT_EQ(box.windowTitle().toStdString(), Platform::ApplicationTitle(Platform::Services().ProgramFile));
    EXPECT_EQ(box.text(), "We have a winner!\n   Congratulations!");
    EXPECT_EQ(box.icon(), QMessageBox::NoIcon);
    ASSERT_EQ(box.buttons().size(), 1);
    EXPECT_EQ(box.standardButton(box.buttons().first()), QMessageBox::Ok);
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    // The distance is the horizontal plus the vertical offset, which leaves room for rounding: one
    // pixel off each way gives 2 and passes, two and one gives 3 and fails.
    EXPECT_LE((box.frameGeometry().center() - screen.center()).manhattanLength(), 2);
    EXPECT_GE(box.width(), Platform::NoticeMinimumWidth(box));  // room for the title bar
    box.buttons().first()->click();
  });
  Platform::ShowMessage("We have a winner!\r   Congratulations!");
  EXPECT_TRUE(seen);
}

TEST_F(QtServices, AQuestionReturnsTheButtonPressed) {
  // One press: the button set asked for, how many buttons the box must then have, the one to click
  // and the answer Confirm must give for it.
  struct TCase {
    Platform::TButtons buttons;
    int buttonCount;
    QMessageBox::StandardButton press;
    Platform::TModalResult result;
  };
  const TCase cases[] = {
      {Platform::TButtons::YesNoCancel, 3, QMessageBox::Yes, Platform::TModalResult::Yes},
      {Platform::TButtons::YesNoCancel, 3, QMessageBox::No, Platform::TModalResult::No},
      {Platform::TButtons::YesNoCancel, 3, QMessageBox::Cancel, Platform::TModalResult::Cancel},
      {Platform::TButtons::YesNo, 2, QMessageBox::No, Platform::TModalResult::No},
      {Platform::TButtons::YesNo, 2, QMessageBox::Yes, Platform::TModalResult::Yes},
  };
  for (const TCase& test : cases) {
    // Capturing test by reference is sound because Confirm returns only after the box has closed,
    // within the same turn of the loop.
    WhenBoxOpens([&](QMessageBox& box) {
      EXPECT_EQ(box.buttons().size(), test.buttonCount);
      EXPECT_EQ(box.text(), "Save changes?\nThe list was edited.");
      box.button(test.press)->click();
    });
    // The carriage return in the text arrives in the box as a newline, as it does for notices.
    EXPECT_EQ(Platform::Confirm("Save changes?\rThe list was edited.", test.buttons), test.result);
  }
}

TEST(QtFilters, DialogFiltersBecomeQtNameFilters) {
  struct TCase {
    const char* filter;
    const char* expected;
  };
  // Label and patterns alternate between bars; semicolons between patterns become spaces and pairs
  // are joined by ";;". A label that already ends in its patterns is kept as it is, while "Text
  // (plain)" has other words in its brackets and still gets " (*.txt)". A label without patterns
  // gives nothing.
  const TCase cases[] = {
      {"Dictionary|*.dic", "Dictionary (*.dic)"},
      {"Dictionaries|*.dic|Text|*.txt;*.lst", "Dictionaries (*.dic);;Text (*.txt *.lst)"},
      {"Dictionaries (*.dic)|*.dic|Text files (*.txt)|*.txt|Any file (*.*)|*.*",
       "Dictionaries (*.dic);;Text files (*.txt);;Any file (*.*)"},
      {"Lists (*.txt;*.lst)|*.txt;*.lst", "Lists (*.txt;*.lst)"},
      {"Text (plain)|*.txt", "Text (plain) (*.txt)"},
      {"", ""},
      {"Dangling", ""},
  };
  for (const TCase& test : cases) EXPECT_EQ(Platform::QtNameFilters(test.filter), test.expected) << test.filter;
}

TEST(QtFilters, TheDefaultExtensionGivesTheSuffixAdded) {
  // A leading star and dot are dropped, so "*.dic", ".dic" and "dic" all give "dic"; a wildcard in
  // place of the extension gives no suffix.
  const std::pair<const char*, const char*> cases[] = {
      {"*.dic", "dic"}, {".dic", "dic"}, {"dic", "dic"}, {"", ""}, {"*.*", ""}, {"*", ""},
  };
  for (const auto& [extension, suffix] : cases) EXPECT_EQ(Platform::QtDefaultSuffix(extension), suffix) << extension;
}

// The real dialog with the dictionary's settings: the filters read as written, and a
// name typed without an extension is taken with ".dic".
TEST_F(QtServices, TheOpenDialogShowsItsFiltersOnceAndAddsTheExtension) {
  QTemporaryDir folder;
  // Created empty, so that "mywords" with the suffix added names a file that exists when the
  // dialog accepts it.
  QFile file(folder.filePath("mywords.dic"));
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.close();
  Platform::TOpenDialogSettings settings{"Select a dictionary", "*.dic",
                                         "Dictionaries (*.dic)|*.dic|Text files (*.txt)|*.txt|Any file (*.*)|*.*",
                                         folder.path().toStdString(), ""};
  QStringList filters;
  QTimer poll;
  QObject::connect(&poll, &QTimer::timeout, [&] {
    auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
    if (!dialog || !dialog->isVisible()) return;
    poll.stop();
    // Copied out while the dialog is open, to be compared once RunOpenDialog has returned.
    filters = dialog->nameFilters();
    // "fileNameEdit" is the object name of the name field in Qt's own file dialog; a native dialog
    // would have no such child.
    auto* name = dialog->findChild<QLineEdit*>("fileNameEdit");
    ASSERT_NE(name, nullptr);
    name->setText("mywords");
    QTest::keyClick(name, Qt::Key_Return);
  });
  poll.start(5);
  ASSERT_TRUE(Platform::Services().FileDialogs->RunOpenDialog(settings));
  EXPECT_EQ(filters, (QStringList{"Dictionaries (*.dic)", "Text files (*.txt)", "Any file (*.*)"}));
  EXPECT_EQ(settings.FileName, folder.filePath("mywords.dic").toStdString());
}

// Every box and the dialog are owned by the program's window, so that a window manager
// or a Wayland compositor keeps them above it: transient for it, application-modal,
// no minimise or maximise button, and no negative base size in their size hints.
TEST_F(QtServices, BoxesAndTheDialogAreTransientForTheMainWindow) {
  QWidget main;
  main.setWindowTitle("Cylindra");
  main.resize(300, 200);
  main.show();
  // The main window needs its native window before the loop starts, since the boxes' transient
  // parent is compared with its windowHandle().
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&main));
  Platform::TOpenDialogSettings settings{"Select a dictionary", "*.dic", "Dictionaries|*.dic", "", ""};
  // Each entry blocks until its box is closed, so the handler below has to reject the box before
  // open() can return.
  const std::pair<const char*, std::function<void()>> opens[] = {
      {"notice", [] { Platform::ShowMessage("Solved!"); }},
      {"question", [] { Platform::Confirm("Save?", Platform::TButtons::YesNoCancel); }},
      {"file dialog", [&] { Platform::Services().FileDialogs->RunOpenDialog(settings); }},
  };
  for (const auto& [kind, open] : opens) {
    bool seen = false;
    QTimer poll;
    // kind is copied by an init capture because C++17 doesn't let a lambda capture a structured
    // binding by itself.
    QObject::connect(&poll, &QTimer::timeout, [&, kind = kind] {
      // Cast to QDialog, the common base, so that one handler serves the message boxes and the
      // file dialog.
      auto* box = qobject_cast<QDialog*>(QApplication::activeModalWidget());
      if (!box || !box->isVisible()) return;
      poll.stop();
      seen = true;
      EXPECT_EQ(box->parentWidget(), &main) << kind;
      ASSERT_NE(box->windowHandle(), nullptr) << kind;
      EXPECT_EQ(box->windowHandle()->transientParent(), main.windowHandle()) << kind;
      EXPECT_EQ(box->windowModality(), Qt::ApplicationModal) << kind;
      // The mask joins both hints, so either one being set fails the check.
      EXPECT_FALSE(box->windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint)) << kind;
      EXPECT_EQ(box->windowHandle()->baseSize(), QSize(0, 0)) << kind;
      box->reject();
    });
    poll.start(5);
    open();
    EXPECT_TRUE(seen) << kind;
  }
}

// Scaled, an unset base size of -1 x -1 would reach the window manager as -2 x -2 (at
// scale 2), which fluxbox answers with a window 32,767 pixels square.
TEST(QtCentring, AWindowCentredWhenShownHasABaseSizeOfNothing) {
  QWidget window;
  window.resize(300, 200);
  // Called before show(), as the centring takes place when the window is shown.
  Platform::CentreOnScreenWhenShown(window);
  window.show();
  // A top-level widget gets its window handle when its native window is created, here by show();
  // the next line dereferences it.
  ASSERT_NE(window.windowHandle(), nullptr);
  EXPECT_EQ(window.windowHandle()->baseSize(), QSize(0, 0));
  const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
  EXPECT_LE((window.frameGeometry().center() - screen.center()).manhattanLength(), 2);
}

TEST_F(QtServices, TheBusyCursorOverridesUntilReset) {
  Platform::ICursor& cursor = *Platform::Services().Cursor;
  cursor.SetCursor(Platform::TCursor::HourGlass);
  ASSERT_NE(QGuiApplication::overrideCursor(), nullptr);
  EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::WaitCursor);
  // Qt keeps override cursors on a stack. Were a second one pushed here, the single reset below
  // would uncover the first and the wait cursor would remain.
  cursor.SetCursor(Platform::TCursor::HourGlass);  // twice busy, once back
  EXPECT_EQ(cursor.GetCursor(), Platform::TCursor::HourGlass);
  cursor.SetCursor(Platform::TCursor::Default);
  EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
  EXPECT_EQ(cursor.GetCursor(), Platform::TCursor::Default);
}

}  // namespace

// The text dialog: titled like the notices, under its prompt, several lines typed
// come back as typed (UTF-8); Cancel gives nothing.
TEST_F(QtServices, TheTextDialogGivesTheLinesTypedOrNothingOnCancel) {
  QTimer poll;
  // Counts the dialogs handled: the first is accepted with text, the second rejected. The timer is
  // not stopped between them, as one handler serves both calls.
  int step = 0;
  QObject::connect(&poll, &QTimer::timeout, [&] {
    auto* dialog = qobject_cast<QInputDialog*>(QApplication::activeModalWidget());
    // Also passes over a dialog already accepted or rejected, which is hidden, so that it isn't
    // counted twice.
    if (!dialog || !dialog->isVisible()) return;
    EXPECT_EQ(dialog->windowTitle().toStdString(), Platform::ApplicationTitle(Platform::Services().ProgramFile));
    EXPECT_EQ(dialog->labelText(), "Rows:");
    if (step++ == 0) {
      dialog->setTextValue(QString::fromUtf8("arewd\ncigne\n\u00c4"));
      dialog->accept();
    } else {
      dialog->reject();
    }
  });
  poll.start(5);
  // The last typed character, U+00C4, must come back as the two UTF-8 bytes C3 84, with the
  // newlines between the lines kept.
  EXPECT_EQ(Platform::Services().TextInput->AskText("Rows:"), std::optional<std::string>("arewd\ncigne\n\xC3\x84"));
  EXPECT_EQ(Platform::Services().TextInput->AskText("Rows:"), std::nullopt);
  EXPECT_EQ(step, 2);
}
