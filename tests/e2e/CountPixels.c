/* Counts the pixels of a screen rectangle, as the X server shows them, that are blue
   (blue strong, red and green weak) and that are dark (all three weak).
   Usage: count_pixels <x> <y> <width> <height>   prints "blue <n> dark <n>" */
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <stdio.h>
#include <stdlib.h>

int main(int argc, char** argv) {
  if (argc != 5) {
    fprintf(stderr, "usage: %s <x> <y> <width> <height>\n", argv[0]);
    return 2;
  }
  Display* display = XOpenDisplay(NULL);
  if (!display) {
    fprintf(stderr, "%s: cannot open the display\n", argv[0]);
    return 1;
  }
  const int x = atoi(argv[1]), y = atoi(argv[2]);
  const unsigned width = (unsigned)atoi(argv[3]), height = (unsigned)atoi(argv[4]);
  XImage* image = XGetImage(display, DefaultRootWindow(display), x, y, width, height, AllPlanes, ZPixmap);
  if (!image) {
    fprintf(stderr, "%s: cannot read the rectangle\n", argv[0]);
    return 1;
  }
  long blue = 0, dark = 0;
  for (unsigned row = 0; row < height; ++row)
    for (unsigned col = 0; col < width; ++col) {
      const unsigned long pixel = XGetPixel(image, (int)col, (int)row);
      const unsigned r = (pixel & image->red_mask) >> 16, g = (pixel & image->green_mask) >> 8,
                     b = pixel & image->blue_mask;
      if (b >= 160 && r <= 100 && g <= 100) ++blue;
      else if (r <= 70 && g <= 70 && b <= 70) ++dark;
    }
  printf("blue %ld dark %ld\n", blue, dark);
  XDestroyImage(image);
  XCloseDisplay(display);
  return 0;
}
