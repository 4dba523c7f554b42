// Qt Widgets implementations of the platform services: message and question boxes,
// the file-open dialog, the text dialog, the screen cursor and the URL opener; and the application
// object with the default error handler.
#pragma once

#include <QApplication>
#include <QString>
#include <functional>
#include <string>

#include "Platform.h"

namespace Platform {

// Installs the Qt Widgets services into Services(). Needs a QApplication.
void InstallQtWidgetServices();

// The default error handler: shows the text of the exception in flight (called
// from a catch block) in a notice.
void ShowHandledException();

// Runs an event handler; an exception thrown out of it is shown by the default
// error handler and goes no further.
void RunGuarded(const std::function<void()>& handler);

// A notice's text for a Qt box: a carriage return (alone or before a line feed)
// starts a new line.
QString NoticeText(const std::string& text);

// "Description|pattern;pattern|Description|pattern" as a Qt name filter list
// ("Description (pattern pattern);;Description (pattern)"). A description that
// already ends in its patterns in parentheses ("Dictionaries (*.dic)|*.dic") is
// taken as it is, so the patterns show once.
QString QtNameFilters(const std::string& filter);

// The suffix a file dialog adds to a name typed without one, from a default
// extension written "*.dic", ".dic" or "dic": "dic".
QString QtDefaultSuffix(const std::string& defaultExt);

// Places the window's frame in the middle of its screen's available area when it is
// first shown, and again once the window manager has framed it and the frame's size
// is known; moves made afterwards are left alone.
void CentreOnScreenWhenShown(QWidget& window);

// The narrowest a notice may be so that a window manager's title bar, with its
// icon and buttons, still has room for the title.
int NoticeMinimumWidth(const QWidget& box);

// The application object. Its notify() keeps an exception thrown out of any event
// handler from reaching Qt's event loop: the default error handler shows it and the
// program carries on.
class TApplication final : public QApplication {
 public:
  TApplication(int& argc, char** argv) : QApplication(argc, argv) {}
  bool notify(QObject* receiver, QEvent* event) override;
};

}  // namespace Platform
