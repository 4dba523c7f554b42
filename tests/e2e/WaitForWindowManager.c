/* Waits until a window manager runs on the display, that is until some client selects
   SubstructureRedirect on the root window; also for a window manager such as twm that
   announces itself nowhere. Usage: wait_for_window_manager <seconds> */
#include <X11/Xlib.h>
#include <stdio.h>
#include <stdlib.h>
#include <unistd.h>

int main(int argc, char** argv) {
  if (argc != 2) {
    fprintf(stderr, "usage: %s <seconds>\n", argv[0]);
    return 2;
  }
  Display* display = XOpenDisplay(NULL);
  if (!display) {
    fprintf(stderr, "%s: cannot open the display\n", argv[0]);
    return 1;
  }
  const int polls = atoi(argv[1]) * 20;
  for (int poll = 0; poll < polls; ++poll) {
    XWindowAttributes root;
    if (XGetWindowAttributes(display, DefaultRootWindow(display), &root) &&
        (root.all_event_masks & SubstructureRedirectMask)) {
      XCloseDisplay(display);
      return 0;
    }
    usleep(50000);
  }
  XCloseDisplay(display);
  return 1;
}
