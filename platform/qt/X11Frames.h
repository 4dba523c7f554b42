// What an X11 window manager draws around a top-level window, in device pixels:
// asked of the window manager before the window is mapped where it can tell, and
// read from the window tree once it has framed the window where it cannot. And the
// name of the program's desktop entry on its windows, for the shell.
#pragma once

#include <QMargins>
#include <optional>

class QWindow;

namespace Platform {

enum class TWindowManager {
  NotX11,  // another platform: Wayland, offscreen
  None,    // nobody frames windows
  Ewmh,    // tells the frame of a window before it is mapped (_NET_REQUEST_FRAME_EXTENTS)
  Other,   // frames windows but cannot tell how before (twm)
};

TWindowManager CurrentWindowManager();

// The frame the window manager will put around the created, still unmapped window,
// as it answers a request for it; nothing if it does not answer within a moment.
// The window's transient parent and modal state are published first, as the window
// manager picks a frame by them.
std::optional<QMargins> AskFrameBeforeMapping(QWindow& window);

// The frame around the window now: the window manager's published extents where it
// publishes them, else the outermost window the window has been put into, border
// included. Nothing while the window has no frame yet.
std::optional<QMargins> FrameNow(QWindow& window);

// Names the program's desktop entry (QGuiApplication::desktopFileName()) on the
// created window as _GTK_APPLICATION_ID and _KDE_NET_WM_DESKTOP_FILE, by which GNOME
// Shell and Plasma tie an X11 window to its entry, as Wayland shells do by the app id.
void PublishDesktopEntryName(QWindow& window);

}  // namespace Platform
