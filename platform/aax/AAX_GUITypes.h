// Geometry the host and a plug-in view exchange, in floating-point pixels.
#pragma once

struct AAX_Point {
  float vert = 0;
  float horz = 0;
};

struct AAX_Rect {
  float top = 0;
  float left = 0;
  float width = 0;
  float height = 0;
};
