// The main window: its controls as laid out and as they follow a resize, their
// texts and tab order, the single first activation, the footer link and the
// default error handler.
#include <gtest/gtest.h>

#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>

#include "FormHarness.h"
#include "FormLayout.h"


using Testing::kLayout;
using Testing::kStartRows;
using Testing::TFormHarness;
using Testing::TGeometry;

namespace {

QWidget* Control(TForm1& form, const char* name) {
  return form.findChild<QWidget*>(name);
}

}  // namespace

TEST(Form, ControlsSitAsLaidOutForTheDesignedClientArea) {
  TForm1 form;  // hidden, its board not yet fitted
  form.resize(kFormClientWidth, kFormClientHeight);
  for (const TGeometry& expected : kLayout) {
    SCOPED_TRACE(expected.name);
    QWidget* control = Control(form, expected.name);
    ASSERT_NE(control, nullptr);
    EXPECT_EQ(control->parentWidget()->objectName(), expected.parent);
    EXPECT_EQ(control->geometry(), expected.rect);
    EXPECT_EQ(control->font().pixelSize(), expected.fontPixels);
    EXPECT_EQ(control->font().family(), expected.name == std::string("Memo2") ? "Century" : "Arial");
  }
  EXPECT_TRUE(form.StaticText1->font().bold());
  EXPECT_TRUE(form.StaticText1->font().underline());
  EXPECT_TRUE(form.Memo2->font().fixedPitch());
  EXPECT_LT(form.ReloadBtn->y(), form.SearchBtn->y());
}

TEST(Form, AlignedAndAnchoredControlsFollowTheWindowSize) {
  TFormHarness harness;
  TForm1& form = *harness.form;
  const QSize fitted = form.StringGrid1->size();
  form.resize(kFormClientWidth, kFormClientHeight);
  form.resize(kFormClientWidth + 100, kFormClientHeight + 60);
  EXPECT_EQ(form.StaticText1->geometry(), QRect(0, 545, 844, 22));
  EXPECT_EQ(form.Panel1->geometry(), QRect(0, 0, 844, 545));
  EXPECT_EQ(form.Memo1->geometry(), QRect(44, 13, 471, 320));
  EXPECT_EQ(form.StringGrid1->geometry(), QRect(QPoint(48, 288), fitted));
  EXPECT_EQ(form.SearchBtn->geometry(), QRect(280, 328, 193, 25));
  EXPECT_EQ(form.DebugPanel->geometry(), QRect(602, 1, 241, 543));
  EXPECT_EQ(form.Memo2->geometry(), QRect(1, 1, 239, 361));
  EXPECT_EQ(form.Memo3->geometry(), QRect(1, 362, 239, 111));

  // The debug panel, hidden by a search while the window changes size, comes back
  // at the right edge at full height.
  form.DebugPanel->hide();
  form.resize(kFormClientWidth + 40, kFormClientHeight + 20);
  form.DebugPanel->show();
  EXPECT_EQ(form.DebugPanel->geometry(), QRect(542, 1, 241, 503));
}

TEST(Form, ShowsItsCaptionTextsAndStartStateInTheDesignedClientArea) {
  TFormHarness harness;
  TForm1& form = *harness.form;
  EXPECT_EQ(form.windowTitle(), "Cylindra");
  EXPECT_EQ(form.size(), QSize(kFormClientWidth, kFormClientHeight));
  EXPECT_EQ(form.SearchBtn->text(), "Searh for solution}");
  EXPECT_EQ(form.ReloadBtn->text(), "Reload default puzzle");
  EXPECT_EQ(form.DebugBox->text(), "Show trial configurations  (for debugging)");
  EXPECT_FALSE(form.DebugBox->isChecked());
  EXPECT_TRUE(form.DebugPanel->isVisible());
  EXPECT_EQ(form.StaticText1->text(), kCreditLine);
  EXPECT_TRUE(form.Memo2->toPlainText().isEmpty());
  EXPECT_EQ(form.Memo3->toPlainText(), "Memo3");
  EXPECT_FALSE(form.Memo1->isReadOnly());
  EXPECT_TRUE(form.Memo1->verticalScrollBar()->isVisible());

  const QStringList lines = form.Memo1->toPlainText().split('\n');
  ASSERT_EQ(lines.size(), 13);
  EXPECT_EQ(lines[0], "MENSA Calendar Puzzle for June 16, 2016");
  EXPECT_EQ(lines[1], "");
  EXPECT_EQ(lines[2], "Revolve each colomn of letters up or down to form a ");
  EXPECT_EQ(lines[4], "column revolves, all the letters move up or down in order.  If ");
  EXPECT_EQ(lines[8], "column is up to you.");
  EXPECT_EQ(lines[9], "");
  EXPECT_EQ(lines[11], "letter.  Click the bottom row to move down. The first column ");
  EXPECT_EQ(lines[12], "is preset and does not revolve.");
}

TEST(Form, TabMovesThroughTheControlsInTheirTabOrder) {
  TFormHarness harness;
  TForm1& form = *harness.form;
  form.Memo1->setFocus();
  const QWidget* expected[] = {form.StringGrid1, form.SearchBtn, form.DebugBox, form.ReloadBtn,
                               form.Memo2,       form.Memo3,     form.Memo1};
  for (const QWidget* next : expected) {
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), next) << next->objectName().toStdString();
  }
}

TEST(Form, ActivatesOnlyOnceAndNeverReloadsByItself) {
  TFormHarness harness;
  harness.Click(2, 0);
  const auto moved = harness.Rows();
  ASSERT_NE(moved, kStartRows);

  QWidget other;  // another window takes the focus and gives it back
  other.show();
  other.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
  harness.form->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(harness.form.get()));
  EXPECT_EQ(harness.Rows(), moved);
}

TEST(Form, IsCentredOnTheScreenByItsFrame) {
  TFormHarness harness;
  const QRect available = harness.form->screen()->availableGeometry();
  EXPECT_LE((harness.form->frameGeometry().center() - available.center()).manhattanLength(), 2);
}

// A click opens the maker's page; a double click is one click and opens it once.
TEST(Form, TheFooterOpensTheMakersAddressOncePerClick) {
  TFormHarness harness;
  TLinkLabel* footer = harness.form->StaticText1;
  QTest::mouseClick(footer, Qt::LeftButton);
  EXPECT_EQ(harness.platform.OpenedUrls, std::vector<std::string>{kMakerUrl});
  QTest::qWait(QApplication::doubleClickInterval() + 50);
  // A double click as the mouse gives it: press, release, the second press, release.
  QTest::mousePress(footer, Qt::LeftButton);
  QTest::mouseRelease(footer, Qt::LeftButton);
  QTest::mouseDClick(footer, Qt::LeftButton);
  QTest::mouseRelease(footer, Qt::LeftButton);
  EXPECT_EQ(harness.platform.OpenedUrls.size(), 2u);
  QTest::mouseClick(footer, Qt::RightButton);
  EXPECT_EQ(harness.platform.OpenedUrls.size(), 2u);
  EXPECT_EQ(footer->cursor().shape(), Qt::PointingHandCursor);
}

// The footer as it paints itself on the window's button-face background: blue text,
// nothing black.
TEST(Form, TheFooterIsDrawnBlue) {
  TFormHarness harness;
  const QImage image = harness.form->StaticText1->grab().toImage();
  int blue = 0, dark = 0;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) {
      const QColor pixel = image.pixelColor(x, y);
      if (pixel.blue() >= 160 && pixel.red() <= 100 && pixel.green() <= 100) ++blue;
      else if (pixel.lightness() <= 70) ++dark;
    }
  EXPECT_GT(blue, 300);
  EXPECT_EQ(dark, 0);
}

// Enter presses the focused button as Space does; with the focus elsewhere it presses
// no button.
TEST(Form, EnterPressesTheFocusedButtonOnly) {
  TFormHarness harness;
  TForm1& form = *harness.form;
  for (QWidget* elsewhere : std::initializer_list<QWidget*>{form.DebugBox, form.StringGrid1}) {
    elsewhere->setFocus();
    QTest::keyClick(elsewhere, Qt::Key_Return);
    QTest::keyClick(elsewhere, Qt::Key_Enter);
  }
  EXPECT_TRUE(harness.platform.Messages.empty());
  EXPECT_EQ(harness.Rows(), kStartRows);

  form.SearchBtn->setFocus();
  QTest::keyClick(form.SearchBtn, Qt::Key_Return);
  EXPECT_EQ(harness.platform.Messages, std::vector<std::string>{"Solved!"});
  form.ReloadBtn->setFocus();
  QTest::keyClick(form.ReloadBtn, Qt::Key_Enter);
  EXPECT_EQ(harness.Rows(), kStartRows);
}

TEST(Form, TheProgramsIconComesInTheSizesTitleBarsAskFor) {
  const QList<QSize> sizes = ProgramIcon().availableSizes();
  for (int size : {16, 32, 48, 128}) EXPECT_TRUE(sizes.contains(QSize(size, size))) << size;
}

// A control of the window whose own event handling throws on a custom event.
class TThrowingControl final : public QWidget {
 public:
  using QWidget::QWidget;
  static constexpr QEvent::Type kThrow = QEvent::User;
  bool event(QEvent* event) override {
    if (event->type() == kThrow) throw std::runtime_error("Disk on fire");
    return QWidget::event(event);
  }
};

// The application object's backstop: an exception out of a control's event handling
// is shown, and the window goes on taking input.
TEST(Form, AnExceptionOutOfEventHandlingIsShownAndTheWindowCarriesOn) {
  TFormHarness harness;
  TThrowingControl control(harness.form->Panel1);
  QEvent event(TThrowingControl::kThrow);
  EXPECT_FALSE(QApplication::sendEvent(&control, &event));
  EXPECT_EQ(harness.platform.Messages, std::vector<std::string>{"Disk on fire"});
  harness.Click(2, 0);
  EXPECT_EQ(harness.Column(2), "GROE");
  EXPECT_TRUE(harness.form->isVisible());
}
