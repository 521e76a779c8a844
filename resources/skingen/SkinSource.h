// The C++ source that carries a skin's image files into a deliverable: each
// file is included byte for byte by the assembler and listed in the
// deliverable's resource table when the library loads.
#pragma once

#include <string>
#include <vector>

struct SkinFile {
  long id;             // -1 for a named resource
  std::string name;    // resource name of a named one
  std::string path;    // absolute path of the image file
  size_t size;         // bytes in the file
};

class SkinSource {
 public:
  static std::string write(const std::vector<SkinFile>& files);
};
