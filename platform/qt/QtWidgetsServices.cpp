// The Qt Widgets services and the default error handler.
#include "QtWidgetsServices.h"

#include <QDesktopServices>
#include <QDir>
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

namespace Platform {
namespace {

QString Title() { return QString::fromLocal8Bit(ApplicationTitle(Services().ProgramFile)); }

// How long after a window is first shown its frame is kept centred while the window
// manager frames it.
constexpr int kCentringSettleMs = 1500;
// Room a title bar needs beside the title: the window's icon, three buttons, margins.
constexpr int kTitleBarRoom = 160;

// Keeps a window's frame centred on its screen from its first show until the frame
// has settled: again when the window takes another size before it is on the screen
// (a box taking its final size) and when the window manager adds its frame. A size
// the user gives the window later is left alone.
class TFrameCentring final : public QObject {
 public:
  explicit TFrameCentring(QWidget& window) : QObject(&window), window_(window) {
    window.installEventFilter(this);
  }

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    switch (event->type()) {
      case QEvent::Show:
        if (!shown_) {
          shown_ = true;
          Centre();
          QTimer::singleShot(kCentringSettleMs, this, [this] { deleteLater(); });
        }
        break;
      case QEvent::Move:
      case QEvent::Resize:
      case QEvent::WindowActivate:
      case QEvent::UpdateRequest:
        if (shown_ && Unsettled()) Centre();
        break;
      default:
        break;
    }
    return false;
  }

 private:
  void Centre() {
    const QScreen* screen = window_.screen();
    if (!screen) return;
    QRect frame = window_.frameGeometry();
    frame.moveCenter(screen->availableGeometry().center());
    window_.move(frame.topLeft());
    centredSize_ = window_.size();
    centredMargins_ = Margins();
  }

  QMargins Margins() const {
    const QRect frame = window_.frameGeometry(), client = window_.geometry();
    return {client.left() - frame.left(), client.top() - frame.top(), frame.right() - client.right(),
            frame.bottom() - client.bottom()};
  }

  bool Unsettled() const {
    const bool onScreen = window_.windowHandle() && window_.windowHandle()->isExposed();
    return Margins() != centredMargins_ || (!onScreen && window_.size() != centredSize_);
  }

  QWidget& window_;
  bool shown_ = false;
  QSize centredSize_;
  QMargins centredMargins_;
};

// A parentless, application-modal box, centred by its frame, wide enough for its title.
class TCentredBox final : public QMessageBox {
 public:
  TCentredBox(Icon icon, const std::string& text, StandardButtons buttons)
      : QMessageBox(icon, Title(), NoticeText(text), buttons) {
    setTextFormat(Qt::PlainText);
    KeepRoomForTheTitle();
    CentreOnScreenWhenShown(*this);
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
    QFileDialog dialog(nullptr, QString::fromLocal8Bit(settings.Title));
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
