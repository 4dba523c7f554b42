// The main window's controls as laid out for the client area of 744 x 507: position
// and size inside the parent's client area, parent, and font size in pixels.
#pragma once

#include <QRect>

namespace Testing {

struct TGeometry {
  const char* name;
  QRect rect;
  const char* parent;
  int fontPixels;
};

inline const TGeometry kLayout[] = {
    {"StaticText1", {0, 485, 744, 22}, "Form1", 15},
    {"Panel1", {0, 0, 744, 485}, "Form1", 11},
    {"Memo1", {44, 13, 371, 260}, "Panel1", 13},
    {"StringGrid1", {48, 288, 209, 177}, "Panel1", 15},
    {"SearchBtn", {280, 328, 193, 25}, "Panel1", 13},
    {"DebugBox", {280, 384, 177, 49}, "Panel1", 13},
    {"ReloadBtn", {280, 288, 193, 25}, "Panel1", 13},
    {"DebugPanel", {502, 1, 241, 483}, "Panel1", 13},
    {"Memo2", {1, 1, 239, 361}, "DebugPanel", 11},
    {"Memo3", {1, 362, 239, 111}, "DebugPanel", 11},
};

}  // namespace Testing
