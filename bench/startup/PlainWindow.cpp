// The start-up benchmark's plain window: the main window's controls, texts and fonts
// built from Qt's own widgets alone (no aligner, no accessibility layer, no icon, no
// centring, no platform services), showing the built-in puzzle's letters and quitting
// at its first activation. What the program's window costs beyond it is the cost of
// the program's own layers.
#include <QApplication>
#include <QCheckBox>
#include <QEvent>
#include <QFrame>
#include <QHeaderView>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>

namespace {

// The window is built in full before it is shown, and the rest is driven by the message loop that
// main runs. The first activation reaches event, which fills the grid in a larger font and posts
// the quit. A timer started by showEvent asks for activation when none has come by itself, since
// the loop ends only through that event. The flag activated_ joins the two paths and keeps the
// filling to one time.
const char* const kRows[] = {"AREWD", "CIGNE", "DLRAM", "FAOON"};

// The size is in pixels, not points, so the texts keep their proportion to the fixed pixel
// geometry whatever the screen's resolution.
QFont Arial(int pixels) {
  QFont font("Arial");
  font.setPixelSize(pixels);
  return font;
}

// The parent owns the new memo and deletes it, so callers may drop the pointer; x and y count from
// the parent's corner.
QPlainTextEdit* Memo(QWidget* parent, int x, int y, int w, int h, const QFont& font, const QString& text) {
  auto* memo = new QPlainTextEdit(text, parent);
  memo->setGeometry(x, y, w, h);
  memo->setFont(font);
  return memo;
}

class TPlainWindow final : public QWidget {
 public:
  TPlainWindow() {
    setWindowTitle("Cylindra");
    setFont(Arial(11));
    resize(744, 507);
    auto* link = new QLabel("Cylindra - a letter-column puzzle. Visit the maker's web site", this);
    link->setGeometry(0, 485, 744, 22);
    QFont linkFont = Arial(15);
    linkFont.setBold(true);
    linkFont.setUnderline(true);
    link->setFont(linkFont);
    link->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    auto* panel = new QFrame(this);
    panel->setFrameStyle(QFrame::Panel | QFrame::Raised);
    panel->setGeometry(0, 0, 744, 485);
    QStringList instructions;
    // Thirteen equal lines, joined below by twelve line breaks with none after the last.
    for (int line = 0; line < 13; ++line)
      instructions << "Revolve each colomn of letters up or down to form a common English word.";
    Memo(panel, 44, 13, 371, 260, Arial(13), instructions.join('\n'));
    // Four rows by five columns, the shape of kRows; the cells stay without items until the first
    // activation.
    grid_ = new QTableWidget(4, 5, panel);
    grid_->setGeometry(48, 288, 209, 177);
    grid_->horizontalHeader()->hide();
    grid_->verticalHeader()->hide();
    // A hidden header still sets the cell sizes: five columns of 36 take 180 of the 209 pixels.
    grid_->horizontalHeader()->setDefaultSectionSize(36);
    grid_->verticalHeader()->setDefaultSectionSize(36);
    grid_->setFont(Arial(15));
    auto* search = new QPushButton("Searh for solution}", panel);
    search->setGeometry(280, 328, 193, 25);
    search->setFont(Arial(13));
    auto* debug = new QCheckBox("Show trial configurations  (for debugging)", panel);
    debug->setGeometry(280, 384, 177, 49);
    debug->setFont(Arial(13));
    auto* reload = new QPushButton("Reload default puzzle", panel);
    reload->setGeometry(280, 288, 193, 25);
    reload->setFont(Arial(13));
    auto* debugPanel = new QFrame(panel);
    debugPanel->setFrameStyle(QFrame::Panel | QFrame::Raised);
    debugPanel->setGeometry(502, 1, 241, 483);
    QFont century("Century");
    century.setPixelSize(11);
    // The hint guides the choice of a substitute where the named font is not installed.
    century.setStyleHint(QFont::TypeWriter);
    Memo(debugPanel, 1, 1, 239, 361, century, QString());
    Memo(debugPanel, 1, 362, 239, 111, Arial(11), "Memo3");
  }

 protected:
  bool event(QEvent* event) override {
    // The base class handles the activation first, and its answer is returned whatever is done
    // below.
    const bool handled = QWidget::event(event);
    if (event->type() == QEvent::WindowActivate && !activated_) {
      activated_ = true;
      grid_->setFont(Arial(32));
      // The grid takes ownership of each item; row 1, column 2 gets the G of CIGNE.
      for (int row = 0; row < 4; ++row)
        for (int col = 0; col < 5; ++col) grid_->setItem(row, col, new QTableWidgetItem(QString(kRows[row][col])));
      // Queued, so the quit runs from the message loop after this event has been handled, not in
      // the middle of it.
      QMetaObject::invokeMethod(qApp, &QCoreApplication::quit, Qt::QueuedConnection);
    }
    return handled;
  }
  void showEvent(QShowEvent* event) override {
    QWidget::showEvent(event);
    // Runs once control is back in the message loop, after the show is done; with this as context,
    // it is dropped if the window is destroyed first.
    QTimer::singleShot(0, this, [this] {
      if (!activated_) activateWindow();
    });
  }

 private:
  QTableWidget* grid_;
  bool activated_ = false;
};

}  // namespace

int main(int argc, char* argv[]) {
  QApplication application(argc, argv);
  TPlainWindow window;
  window.show();
  return application.exec();
}
