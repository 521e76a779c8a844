// A plug-in's skin table: one line per bitmap, giving its resource number or
// file name, what kind of picture it is, the size of one frame, the number of
// frames and the colour that stands for "transparent". Lines:
//
//   product "Name"                          title painted on backgrounds
//   background 10001 660x289                the editor's background
//   label 40 120 "Threshold"                a caption on the last background
//   title 20 6 [SIZE] | title none          where the last background puts the
//                                           title (left edge, top, pixel size), or
//                                           no title; centred at the top by default
//   knob 10002 67x67 frames 65 key green    film strip, pointer min..max
//   switch 10200 60x15 frames 2             on/off or n-position switch
//   button 10300 19x18 frames 2             kick button, up and pressed
//   meter 10500 7x201 off                   meter segments, unlit or lit
//   bar 30000 99x61 frames 100              level film, empty..full
//   needle 30000 99x61 frames 100           needle film, left..right
//   lamp 30001 37x62 frames 11              glow film, dark..bright
//   handle 10101 11x13 key white            slider handle
//   track 10100 11x79                       slider groove
//   picture 400 147x101                     plain picture, any frames
//   about 10002 907x616                     about picture
//   curve 400 95x47 frames 7                frequency-response plots, one per
//                                           frame, given by "plot" lines
//   reels 501 103x49 frames 6               a pair of turning tape reels
//   field 10100 200x87 frames 100           a stereo field opening from mono
//                                           to twice the normal width
//
// On a background, besides labels and the title:
//
//   panel 30 40 200 120 "Compressor"        a framed group, heading on its edge
//                                           ("-" for none)
//   plate 250 70 110 70                     a recessed plate (meter bridges,
//                                           displays) in a darker shade
//   graph 450 34 148 162                    a plate with a transfer grid: input
//                                           across, output up, the unity line
//   pad 269 144 147 101                     a plate with a grid of quarters
//   control 87 231 34 34 "Amount" below     a control's rectangle and caption:
//                                           above, below, left, right, inside,
//                                           base or at X Y (left edge, top);
//                                           "small" after it sets it in the
//                                           scale's size; "-" for a control that
//                                           shares the caption of another control
//                                           of its parameter
//   scale knob "0" "50" "100"               the last control's scale: texts of
//   scale knob steps "A" "B" "C"            its minimum, middle and maximum, or
//   scale slider left "-24" "0" "+24"       of each step; sliders take a side,
//   scale positions below "L" "C" "R"       "travel A B" (the handle centre at
//   scale states "Pre" "Post"               the minimum and maximum along the
//   scale slider marks                      slider) and "param N" the parameter
//                                           whose texts these are; "marks" gives
//                                           a slider of a bank the ticks of its
//                                           neighbour's scale without the texts;
//                                           "staggered" sets every second text of
//                                           close positions a row further out,
//                                           "small" sets the texts smaller still;
//                                           "row" writes a knob's texts in rows
//                                           above or below it, minimum first
//
// After a curve, "plot N [NAME] flat | SECTION..." gives frame N's name,
// written in its corner, and its sections, each lowshelf|highshelf F DB or
// highpass|lowpass F.
//
// A name in place of the number ("knob1.png") makes a PNG resource, a
// number a BMP one. Options:
//   frames N                 frames in the strip
//   key white|green|RRGGBB   the picture's surroundings in that colour
//   alpha                    PNG only: surroundings fully transparent
//   bits 16                  BMP depth
//   art X Y W H              the part of each frame the picture takes; the
//                            rest is surroundings
//   on X Y                   surroundings as the last background shows at X, Y
//   ticks N                  knobs: marks around the knob, 0 for none
//   arrow left|right|up|down buttons: the arrow on the cap
//   waves W...               switches: the wave each frame shows (sine,
//                            triangle, square, sawdown, sawup)
//   lamps                    two-frame switches: a lamp per position
//   bar                      handles the slider shows from the value's place
//                            to its end: a bar capped at the value
//   cap                      handles as long as their slider: a cap at the
//                            value and groove beyond
// "#" starts a comment.
#pragma once

#include <string>
#include <vector>

struct SkinLabel {
  int x = 0, y = 0;
  std::string text;
};

// A piece of a background that is framed: a group with its heading, or a
// recessed plate.
struct SkinPanel {
  int x = 0, y = 0, w = 0, h = 0;
  std::string heading;
  bool plate = false;
  bool graph = false;  // a plate with a transfer grid
  bool pad = false;    // a plate with a grid of quarters
};

// The scale a background shows around one control. Texts run from the
// control's minimum to its maximum: three for a continuous control (minimum,
// middle, maximum) or one per step.
struct SkinScale {
  enum class Kind { None, Knob, Slider, Positions, States } kind = Kind::None;
  bool steps = false;
  // Inside: positions written on the control's own face, where its picture
  // leaves the background showing (a key colour outside its art).
  enum class Side { Default, Left, Right, Above, Below, Inside } side = Side::Default;
  bool hasTravel = false;
  int travelFrom = 0, travelTo = 0;  // handle centre at the minimum and the maximum
  int param = -1;                    // -1: the control's own tag
  bool marksOnly = false;            // ticks without texts
  bool staggered = false;            // positions: every second text a row further out
  bool small = false;                // texts a size smaller still
  bool row = false;                  // knobs: the texts in rows over or under the knob
  std::vector<std::string> texts;
};

// A control as the editor places it, with its caption and scale.
struct SkinControl {
  int x = 0, y = 0, w = 0, h = 0;
  std::string caption;
  // Inside and Base put the caption on the control's own face (centred, or
  // at its foot), where its picture leaves the background showing.
  enum class Place { Above, Below, Left, Right, Inside, Base, At } place = Place::Above;
  int atX = 0, atY = 0;
  bool small = false;
  SkinScale scale;
  int line = 0;
};

// One frame of a frequency-response plot: the filter sections it shows.
struct SkinPlotSection {
  enum class Type { LowShelf, HighShelf, HighPass, LowPass } type = Type::LowShelf;
  double frequency = 1000, gainDb = 0;
};

struct SkinItem {
  std::string kind;
  long id = -1;      // resource number, or -1 for a named resource
  std::string name;  // file name of a named resource
  int frameWidth = 0, frameHeight = 0;
  int frames = 1;
  bool hasKey = false;
  unsigned char key[3] = {255, 255, 255};
  bool alpha = false;
  int bits = 24;
  bool lit = false;  // meters: the lit picture
  bool hasArt = false;
  int artX = 0, artY = 0, artW = 0, artH = 0;
  int ticks = -1;     // knobs: -1 for as many as suit the frames
  std::string arrow;  // buttons: left, right, up or down
  std::vector<std::string> waves;  // switches: the wave each frame shows
  bool lamps = false;              // switches: a lamp per position even for two
  bool bar = false;                // handles: a bar capped at its top
  bool cap = false;                // handles: a cap at the leading edge, groove beyond
  bool hasOn = false;
  int onX = 0, onY = 0;
  std::vector<std::vector<SkinPlotSection>> plots;  // curves: one list per frame
  std::vector<std::string> plotNames;                // curves: one name per frame
  std::vector<SkinLabel> labels;  // backgrounds only
  std::vector<SkinPanel> panels;
  std::vector<SkinControl> controls;
  enum class Title { Centred, At, None } title = Title::Centred;  // backgrounds only
  int titleX = 0, titleY = 0;
  int titleSize = 0;  // 0: as suits the background's height
  int line = 0;

  int width() const { return frameWidth; }
  int height() const { return frameHeight * frames; }
  bool isNamed() const { return id < 0; }
};

struct SkinTable {
  std::string product;
  std::vector<SkinItem> items;

  // Reads a table; on a malformed line returns false with a message naming it.
  static bool parse(const std::string& text, SkinTable& out, std::string& error);
  static bool load(const std::string& path, SkinTable& out, std::string& error);
};
