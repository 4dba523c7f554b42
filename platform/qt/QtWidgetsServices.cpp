// The Qt Widgets services and the default error handler.
#include "QtWidgetsServices.h"

#include <QDesktopServices>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileDialog>
#include <QGridLayout>
#include <QGuiApplication>
#include <QInputDialog>
#include <QMessageBox>
#include <QRegularExpression>
#include <QTimer>
#include <QScreen>
#include <QUrl>
#include <QWindow>
#include <optional>

#include "X11Frames.h"

namespace Platform {
namespace {

QString Title() { return QString::fromLocal8Bit(ApplicationTitle(Services().ProgramFile)); }

// How long a window's frame is watched once the window is on the screen, and at most
// after it was first shown (a busy window manager may take long to map it): a window
// manager that frames it differently from what it announced gets it centred again
// meanwhile.
constexpr int kCentringSettleMs = 1000;
constexpr int kCentringWatchMs = 10000;
constexpr int kCentringPollMs = 20;
// How long a window waits outside the screen for a window manager that cannot tell its
// frame beforehand to frame it; one that never does (it draws no frames) has it
// centred as it is.
constexpr int kFrameWaitMs = 1000;
// Room a title bar needs beside the title: the window's icon, three buttons, margins.
constexpr int kTitleBarRoom = 160;

// The frame an X11 window manager that cannot tell it before mapping (twm) drew around
// the program's first window; it frames later windows alike.
std::optional<QMargins> learntFrame;

// Readies a top-level window as it is first shown: a base size of nothing in its size
// hints, the desktop entry's name on it, and its frame in the middle of its screen's
// available area before it is mapped, by the frame the window manager will draw.
// Where the window manager cannot tell its frame beforehand and none has been seen
// yet, the window is mapped outside the screen, and centred as soon as its frame is
// known. Until the window is on the screen, a new size (a box taking its final size)
// centres it again; until the frame has settled, a frame other than the one expected
// does too. Moves and sizes the user makes later are left alone.
class TFrameCentring final : public QObject {
 public:
  explicit TFrameCentring(QWidget& window) : QObject(&window), window_(window) {
    window.installEventFilter(this);
    connect(&poll_, &QTimer::timeout, this, &TFrameCentring::Settle);
  }

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Show && !shown_) {
      shown_ = true;
      PublishNoBaseSize();
      if (QWindow* handle = window_.windowHandle()) PublishDesktopEntryName(*handle);
      windowManager_ = CurrentWindowManager();
      sinceShown_.start();
      FindFrame();
      Centre();
      poll_.start(kCentringPollMs);
      QTimer::singleShot(kCentringWatchMs, this, [this] { deleteLater(); });
    } else if (event->type() == QEvent::Resize && shown_ && !OnScreen() && window_.size() != centredSize_) {
      Centre();
    }
    return false;
  }

 private:
  // Qt publishes a resize increment when it scales windows, and with it an unset base
  // size scaled too: -2 x -2 at scale 2, which makes fluxbox size the window 32,767
  // pixels square. A base of 0 x 0 is the one the window has.
  void PublishNoBaseSize() {
    if (QWindow* handle = window_.windowHandle()) handle->setBaseSize(QSize(0, 0));
  }

  void FindFrame() {
    QWindow* handle = window_.windowHandle();
    if (!handle) return;
    switch (windowManager_) {
      case TWindowManager::NotX11: return;
      case TWindowManager::None: frame_ = QMargins(); return;
      case TWindowManager::Ewmh: frame_ = AskFrameBeforeMapping(*handle); return;
      case TWindowManager::Other: frame_ = learntFrame; return;
    }
  }

  void Centre() {
    centredSize_ = window_.size();
    const QScreen* screen = window_.screen();
    if (!screen) return;
    const QRect area = screen->availableGeometry();
    if (windowManager_ == TWindowManager::NotX11) {
      QRect frame = window_.frameGeometry();
      frame.moveCenter(area.center());
      window_.move(frame.topLeft());
      return;
    }
    if (!frame_ && windowManager_ == TWindowManager::Other) {
      // Outside the screen until the window manager has framed it.
      window_.setGeometry(QRect(QPoint(-4 * window_.width(), -4 * window_.height()), window_.size()));
      return;
    }
    // The frame's size in device pixels, centred in the area, gives the client's place.
    const qreal scale = window_.devicePixelRatioF();
    // A window manager that did not answer in time is taken to draw no frame until it has.
    const QMargins frame = frame_.value_or(QMargins());
    const qreal frameWidth = window_.width() * scale + frame.left() + frame.right();
    const qreal frameHeight = window_.height() * scale + frame.top() + frame.bottom();
    const qreal x = area.x() * scale + (area.width() * scale - frameWidth) / 2 + frame.left();
    const qreal y = area.y() * scale + (area.height() * scale - frameHeight) / 2 + frame.top();
    window_.setGeometry(QRect(QPoint(qRound(x / scale), qRound(y / scale)), window_.size()));
  }

  bool OnScreen() const { return window_.windowHandle() && window_.windowHandle()->isExposed(); }

  // Once the window is framed: centres it again if its frame is not the one it was
  // centred by. Ends a while after the window came on the screen.
  void Settle() {
    QWindow* handle = window_.windowHandle();
    if (!handle || !window_.isVisible() || windowManager_ == TWindowManager::NotX11) return;
    // Under metacity the window's first picture is now and then lost as it comes on the
    // screen, leaving it black until something else is drawn: it is drawn again then,
    // and once more when the watch ends.
    if (OnScreen() && !onScreenFor_.isValid()) {
      onScreenFor_.start();
      window_.update();
    }
    if (onScreenFor_.isValid() && onScreenFor_.hasExpired(kCentringSettleMs)) {
      window_.update();
      poll_.stop();
      deleteLater();
      return;
    }
    std::optional<QMargins> now = FrameNow(*handle);
    if (!now && !frame_ && sinceShown_.hasExpired(kFrameWaitMs)) now = QMargins();
    if (!now || now == frame_) return;
    if (windowManager_ == TWindowManager::Other && *now != QMargins()) learntFrame = now;
    frame_ = now;
    Centre();
  }

  QWidget& window_;
  bool shown_ = false;
  TWindowManager windowManager_ = TWindowManager::NotX11;
  QSize centredSize_;
  std::optional<QMargins> frame_;
  QTimer poll_;
  QElapsedTimer onScreenFor_;
  QElapsedTimer sinceShown_;
};

// The window a box or dialog belongs to: the one in front (a dialog a question is
// asked from), else the active window, else the program's visible main window.
QWidget* OwnerWindow() {
  if (QWidget* modal = QApplication::activeModalWidget()) return modal;
  if (QWidget* active = QApplication::activeWindow()) return active;
  for (QWidget* window : QApplication::topLevelWidgets())
    if (window->isVisible() && window->windowType() == Qt::Window) return window;
  return nullptr;
}

// Transient for its owner, so that the window manager or compositor keeps it above
// that window; application-modal; a close button and no minimise or maximise button;
// centred by its frame.
void MakeOwnedBox(QDialog& box) {
  box.setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
  box.setWindowModality(Qt::ApplicationModal);
  CentreOnScreenWhenShown(box);
}

// An application-modal box owned by the window in front, centred by its frame, wide
// enough for its title.
class TCentredBox final : public QMessageBox {
 public:
  TCentredBox(Icon icon, const std::string& text, StandardButtons buttons)
      : QMessageBox(icon, Title(), NoticeText(text), buttons, OwnerWindow()) {
    setTextFormat(Qt::PlainText);
    KeepRoomForTheTitle();
    MakeOwnedBox(*this);
  }

 private:
  // The box takes the smallest size its layout allows each time it is laid out; a
  // strut across the bottom of the layout keeps that wide enough for the title.
  void KeepRoomForTheTitle() {
    auto* grid = qobject_cast<QGridLayout*>(layout());
    if (!grid) return;
    const QMargins margins = grid->contentsMargins();
    const int strut = NoticeMinimumWidth(*this) - margins.left() - margins.right();
    grid->addItem(new QSpacerItem(strut, 0, QSizePolicy::Fixed, QSizePolicy::Fixed), grid->rowCount(), 0, 1,
                  grid->columnCount());
  }
};

class TQtMessages final : public IMessages {
 public:
  void ShowMessage(const std::string& text) override {
    TCentredBox box(QMessageBox::NoIcon, text, QMessageBox::Ok);
    box.exec();
  }

  TModalResult Confirm(const std::string& text, TButtons buttons) override {
    const QMessageBox::StandardButtons choice =
        buttons == TButtons::YesNoCancel ? QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel
                                         : QMessageBox::Yes | QMessageBox::No;
    TCentredBox box(QMessageBox::Question, text, choice);
    switch (box.exec()) {
      case QMessageBox::Yes: return TModalResult::Yes;
      case QMessageBox::No: return TModalResult::No;
      default: return buttons == TButtons::YesNoCancel ? TModalResult::Cancel : TModalResult::No;
    }
  }
};

class TQtFileDialogs final : public IFileDialogs {
 public:
  bool RunOpenDialog(TOpenDialogSettings& settings) override {
    QFileDialog dialog(OwnerWindow(), QString::fromLocal8Bit(settings.Title));
    MakeOwnedBox(dialog);
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setNameFilters(QtNameFilters(settings.Filter).split(";;", Qt::SkipEmptyParts));
    dialog.setDefaultSuffix(QtDefaultSuffix(settings.DefaultExt));
    if (!settings.InitialDir.empty()) dialog.setDirectory(QFile::decodeName(settings.InitialDir.c_str()));
    if (!settings.FileName.empty()) dialog.selectFile(QFile::decodeName(settings.FileName.c_str()));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return false;
    settings.FileName = QFile::encodeName(dialog.selectedFiles().first()).toStdString();
    return true;
  }
};

class TQtCursor final : public ICursor {
 public:
  TCursor GetCursor() override { return cursor_; }
  void SetCursor(TCursor cursor) override {
    if (cursor == cursor_) return;
    if (cursor == TCursor::HourGlass)
      QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    else
      QGuiApplication::restoreOverrideCursor();
    cursor_ = cursor;
  }

 private:
  TCursor cursor_ = TCursor::Default;
};

class TQtUrlOpener final : public IUrlOpener {
 public:
  void OpenUrl(const std::string& url) override {
    QDesktopServices::openUrl(QUrl(QString::fromStdString(url)));
  }
};

// A parentless, application-modal dialog with a box of several lines, centred by its
// frame.
class TQtTextInput final : public ITextInput {
 public:
  std::optional<std::string> AskText(const std::string& prompt) override {
    QInputDialog dialog;
    dialog.setWindowTitle(Title());
    dialog.setWindowModality(Qt::ApplicationModal);
    dialog.setInputMode(QInputDialog::TextInput);
    dialog.setOption(QInputDialog::UsePlainTextEditForTextInput);
    dialog.setLabelText(QString::fromStdString(prompt));
    CentreOnScreenWhenShown(dialog);
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    return dialog.textValue().toStdString();
  }
};

}  // namespace

void InstallQtWidgetServices() {
  static TQtMessages messages;
  static TQtFileDialogs dialogs;
  static TQtCursor cursor;
  static TQtUrlOpener urls;
  static TQtTextInput textInput;
  TServices& services = Services();
  services.Messages = &messages;
  services.FileDialogs = &dialogs;
  services.Cursor = &cursor;
  services.UrlOpener = &urls;
  services.TextInput = &textInput;
}

void ShowHandledException() {
  std::string text;
  try {
    throw;
  } catch (const std::exception& error) {
    text = error.what();
  } catch (...) {
    text = "Unknown error";
  }
  if (Services().Messages) Services().Messages->ShowMessage(text);
}

void RunGuarded(const std::function<void()>& handler) {
  try {
    handler();
  } catch (...) {
    ShowHandledException();
  }
}

QString NoticeText(const std::string& text) {
  QString result = QString::fromLocal8Bit(text);
  result.replace("\r\n", "\n");
  result.replace('\r', '\n');
  return result;
}

namespace {

// The patterns of "*.txt;*.lst" or "*.txt *.lst" as "*.txt *.lst".
QString PatternList(const QString& patterns) {
  static const QRegularExpression separators("[; ]+");
  return patterns.split(separators, Qt::SkipEmptyParts).join(' ');
}

// Whether the description ends in its own patterns in parentheses.
bool ShowsItsPatterns(const QString& description, const QString& patterns) {
  if (!description.endsWith(')')) return false;
  const qsizetype open = description.lastIndexOf('(');
  return open >= 0 && PatternList(description.mid(open + 1, description.size() - open - 2)) == patterns;
}

}  // namespace

QString QtNameFilters(const std::string& filter) {
  const QStringList parts = QString::fromLocal8Bit(filter).split('|');
  QStringList filters;
  for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
    const QString patterns = PatternList(parts[i + 1]);
    filters << (ShowsItsPatterns(parts[i], patterns) ? parts[i] : QString("%1 (%2)").arg(parts[i], patterns));
  }
  return filters.join(";;");
}

QString QtDefaultSuffix(const std::string& defaultExt) {
  QString suffix = QString::fromLocal8Bit(defaultExt);
  suffix = suffix.mid(suffix.lastIndexOf('.') + 1);
  return suffix.contains('*') || suffix.contains('?') ? QString() : suffix;
}

void CentreOnScreenWhenShown(QWidget& window) { new TFrameCentring(window); }

int NoticeMinimumWidth(const QWidget& box) {
  QFont title = box.font();
  title.setBold(true);
  return QFontMetrics(title).horizontalAdvance(box.windowTitle()) + kTitleBarRoom;
}

bool TApplication::notify(QObject* receiver, QEvent* event) {
  try {
    return QApplication::notify(receiver, event);
  } catch (...) {
    ShowHandledException();
    return false;
  }
}

}  // namespace Platform
