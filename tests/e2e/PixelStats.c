/* Describes a screen rectangle as the X server shows it: a hash of its pixels, so that
   two looks can be compared, and how many of them are white (all three channels 245
   or more: the board's cells) and dark (all three 70 or less: letters, lines).
   Usage: pixel_stats <x> <y> <width> <height>   prints "hash <h> white <n> dark <n>" */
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
  unsigned long long hash = 1469598103934665603ULL; /* FNV-1a */
  long white = 0, dark = 0;
  for (unsigned row = 0; row < height; ++row)
    for (unsigned col = 0; col < width; ++col) {
      const unsigned long pixel = XGetPixel(image, (int)col, (int)row);
      const unsigned r = (pixel & image->red_mask) >> 16, g = (pixel & image->green_mask) >> 8,
                     b = pixel & image->blue_mask;
      hash = (hash ^ (r << 16 | g << 8 | b)) * 1099511628211ULL;
      if (r >= 245 && g >= 245 && b >= 245) ++white;
      else if (r <= 70 && g <= 70 && b <= 70) ++dark;
    }
  printf("hash %llx white %ld dark %ld\n", hash, white, dark);
  XDestroyImage(image);
  XCloseDisplay(display);
  return 0;
}
