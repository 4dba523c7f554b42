// A shown main window with scripted platform services, and the mouse and keyboard
// moves the tests make on it.
#pragma once

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAccessible>
#include <QApplication>
#include <QMessageBox>
#include <QTest>
#include <QTimer>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "FakePlatform.h"
#include "Platform.h"
#include "StringGrid.h"
#include "U_Cylindra.h"

namespace Testing {

class TFormHarness {
 public:
  TFormHarness() : form(std::make_unique<TForm1>()) {
    form->show();
    activated = QTest::qWaitForWindowActive(form.get());
  }

  TStringGrid& Grid() const { return *form->StringGrid1; }

  // The letters of a column, top to bottom.
  std::string Column(int col) const {
    std::string letters;
    for (int row = 0; row < Grid().RowCount(); ++row) letters += Grid().Cell(col, row);
    return letters;
  }

  std::vector<std::string> Rows() const {
    std::vector<std::string> rows;
    for (int row = 0; row < Grid().RowCount(); ++row) {
      std::string text;
      for (int col = 0; col < Grid().ColCount(); ++col) text += Grid().Cell(col, row);
      rows.push_back(text);
    }
    return rows;
  }

  QPoint CellCentre(int col, int row) const {
    return Grid().visualRect(Grid().model()->index(row, col)).center();
  }

  void Click(int col, int row, Qt::MouseButton button = Qt::LeftButton) const {
    QTest::mouseClick(Grid().viewport(), button, {}, CellCentre(col, row));
  }

  void Key(Qt::Key key) const {
    Grid().setFocus();
    QTest::keyClick(&Grid(), key);
  }

  TFakePlatform platform;
  std::unique_ptr<TForm1> form;
  bool activated = false;
};

// Closes every real modal message box with its first button as soon as it opens,
// recording the texts shown.
class TBoxCloser {
 public:
  TBoxCloser() {
    QObject::connect(&poll_, &QTimer::timeout, [this] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      if (!box || !box->isVisible() || box->buttons().isEmpty()) return;
      Texts.push_back(box->text().toStdString());
      Descriptions.push_back(box->buttons().first()->accessibleDescription().toStdString());
      Read.push_back(ReadAsAlert(*box));
      box->buttons().first()->click();
    });
    poll_.start(5);
  }
  std::vector<std::string> Texts;
  std::vector<std::string> Descriptions;  // what the boxes told a screen reader besides
  std::vector<std::string> Read;          // the text a screen reader reads of the alert

 private:
  static std::string ReadAsAlert(QMessageBox& box) {
    QAccessibleInterface* alert = QAccessible::queryAccessibleInterface(&box);
    QAccessibleTextInterface* text = alert ? alert->textInterface() : nullptr;
    if (!text || alert->role() != QAccessible::AlertMessage) return {};
    return text->text(0, text->characterCount()).toStdString();
  }

  QTimer poll_;
};

// Files whose reads of the fixture dictionary fail with an input/output error.
class TFailingReads final : public Platform::IFiles {
 public:
  explicit TFailingReads(Platform::IFiles& real) : real_(real) {}
  bool FileExists(const std::string& path) override { return real_.FileExists(path); }
  std::string ReadFile(const std::string& path) override {
    if (path.ends_with("Fixture.txt")) throw Platform::EInOutError("Cannot read " + path + ": Input/output error");
    return real_.ReadFile(path);
  }
  void WriteFileAtomically(const std::string& path, const std::string& bytes) override {
    real_.WriteFileAtomically(path, bytes);
  }

 private:
  Platform::IFiles& real_;
};

// Puts the files service in use back when it goes out of scope; declared before a
// harness, it outlives the harness, which puts back what it found.
class TFilesRestored {
 public:
  TFilesRestored() : files_(Platform::Services().Files) {}
  ~TFilesRestored() { Platform::Services().Files = files_; }

 private:
  Platform::IFiles* files_;
};

// A shown main window whose first activation could not read the fixture dictionary;
// the files service in use is the real one again once the window is up, and after
// the window has gone.
class TUnreadableDictionaryStart {
 public:
  TUnreadableDictionaryStart() : real_(Platform::Services().Files), failing_(*real_) {
    Platform::Services().Files = &failing_;
    harness_.emplace();
    Platform::Services().Files = real_;
  }
  TFormHarness& Harness() { return *harness_; }

 private:
  TFilesRestored restored_;  // outlives the harness, which puts back what it found
  Platform::IFiles* real_;
  TFailingReads failing_;
  std::optional<TFormHarness> harness_;
};

inline const std::vector<std::string> kStartRows = {"AREWD", "CIGNE", "DLRAM", "FAOON"};

}  // namespace Testing
