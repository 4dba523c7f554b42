// The start-up benchmark's baseline: a bare Qt program that shows one empty window of
// the main window's outer size (760 x 545) and quits when it is first activated.
#include <QApplication>
#include <QEvent>
#include <QWidget>

namespace {

// An empty top-level window that ends the message loop at its first activation.
class TBareWindow final : public QWidget {
 protected:
  bool event(QEvent* event) override {
    if (event->type() == QEvent::WindowActivate && !activated_) {
      activated_ = true;
      QCoreApplication::quit();
    }
    return QWidget::event(event);
  }

 private:
  bool activated_ = false;
};

}  // namespace

int main(int argc, char* argv[]) {
  QApplication application(argc, argv);
  TBareWindow window;
  window.setWindowTitle("Cylindra");
  window.resize(760, 545);
  window.show();
  return application.exec();
}
