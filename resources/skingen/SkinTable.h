// A plug-in's skin table: one line per bitmap, giving its resource number or
// file name, what kind of picture it is, the size of one frame, the number of
// frames and the colour that stands for "transparent". Lines:
//
//   product "Name"                          title painted on backgrounds
//   background 10001 660x289                the editor's background
//   label 40 120 "Threshold"                a caption on the last background
//   title 20 6 | title none                 where the last background puts the
//                                           title (left edge, top), or no title;
//                                           centred at the top by default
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
//
// A name in place of the number ("knob1.png") makes a PNG resource, a
// number a BMP one. Options: "frames N", "key white|green|RRGGBB" (the
// picture's surroundings are painted in that colour), "alpha" (PNG only:
// surroundings fully transparent), "bits 16" (BMP depth). "#" starts a
// comment.
#pragma once

#include <string>
#include <vector>

struct SkinLabel {
  int x = 0, y = 0;
  std::string text;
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
  std::vector<SkinLabel> labels;  // backgrounds only
  enum class Title { Centred, At, None } title = Title::Centred;  // backgrounds only
  int titleX = 0, titleY = 0;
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
