/* Counts the pixels of a screen rectangle, as the X server shows them, that are blue
   (blue strong, red and green weak) and that are dark (all three weak). With --all it
   also counts the white ones (all three 245 or more: the board's cells) and gives a
   hash of all the rectangle's pixels, so that two looks at it can be compared.
   Usage: count_pixels [--all] <x> <y> <width> <height>
   prints "blue <n> dark <n>", with --all "blue <n> dark <n> white <n> hash <h>" */
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

int main(int argc, char** argv) {
  const int all = argc > 1 && strcmp(argv[1], "--all") == 0;
  if (argc != 5 + all) {
    fprintf(stderr, "usage: %s [--all] <x> <y> <width> <height>\n", argv[0]);
    return 2;
  }
  Display* display = XOpenDisplay(NULL);
  if (!display) {
    fprintf(stderr, "%s: cannot open the display\n", argv[0]);
    return 1;
  }
  char** rect = argv + 1 + all;
  const int x = atoi(rect[0]), y = atoi(rect[1]);
  const unsigned width = (unsigned)atoi(rect[2]), height = (unsigned)atoi(rect[3]);
  XImage* image = XGetImage(display, DefaultRootWindow(display), x, y, width, height, AllPlanes, ZPixmap);
  if (!image) {
    fprintf(stderr, "%s: cannot read the rectangle\n", argv[0]);
    return 1;
  }
  long blue = 0, dark = 0, white = 0;
  unsigned long long hash = 1469598103934665603ULL; /* FNV-1a */
  for (unsigned row = 0; row < height; ++row)
    for (unsigned col = 0; col < width; ++col) {
      const unsigned long pixel = XGetPixel(image, (int)col, (int)row);
      const unsigned r = (pixel & image->red_mask) >> 16, g = (pixel & image->green_mask) >> 8,
                     b = pixel & image->blue_mask;
      hash = (hash ^ (r << 16 | g << 8 | b)) * 1099511628211ULL;
      if (b >= 160 && r <= 100 && g <= 100) ++blue;
      else if (r <= 70 && g <= 70 && b <= 70) ++dark;
      else if (r >= 245 && g >= 245 && b >= 245) ++white;
    }
  if (all)
    printf("blue %ld dark %ld white %ld hash %llx\n", blue, dark, white, hash);
  else
    printf("blue %ld dark %ld\n", blue, dark);
  XDestroyImage(image);
  XCloseDisplay(display);
  return 0;
}
