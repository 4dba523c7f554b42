// The Qt Widgets services and the default error handler.
#include "QtWidgetsServices.h"

#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QGuiApplication>
#include <QMessageBox>
#include <QScreen>
#include <QUrl>

namespace Platform {
namespace {

QString Title() { return QString::fromLocal8Bit(ApplicationTitle(Services().ProgramFile)); }

// A parentless, application-modal box placed in the middle of the screen once it
// has taken its final size.
class TCentredBox final : public QMessageBox {
 public:
  TCentredBox(Icon icon, const std::string& text, StandardButtons buttons)
      : QMessageBox(icon, Title(), NoticeText(text), buttons) {
    setTextFormat(Qt::PlainText);
  }

 protected:
  void showEvent(QShowEvent* event) override {
    QMessageBox::showEvent(event);
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
      QRect frame = frameGeometry();
      frame.moveCenter(screen->availableGeometry().center());
      move(frame.topLeft());
    }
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
    QString suffix = QString::fromLocal8Bit(settings.DefaultExt);
    if (suffix.startsWith('.')) suffix.remove(0, 1);
    dialog.setDefaultSuffix(suffix);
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

}  // namespace

void InstallQtWidgetServices() {
  static TQtMessages messages;
  static TQtFileDialogs dialogs;
  static TQtCursor cursor;
  static TQtUrlOpener urls;
  TServices& services = Services();
  services.Messages = &messages;
  services.FileDialogs = &dialogs;
  services.Cursor = &cursor;
  services.UrlOpener = &urls;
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

QString QtNameFilters(const std::string& filter) {
  const QStringList parts = QString::fromLocal8Bit(filter).split('|');
  QStringList filters;
  for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
    const QString patterns = parts[i + 1].split(';', Qt::SkipEmptyParts).join(' ');
    filters << QString("%1 (%2)").arg(parts[i], patterns);
  }
  return filters.join(";;");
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
