#include "SkinSource.h"

#include <sstream>

namespace {

// A string as a literal for both C++ and the assembler.
std::string quoted(const std::string& s) {
  std::string out = "\"";
  for (char c : s) {
    if (c == '"' || c == '\\') out += '\\';
    out += c;
  }
  return out + "\"";
}

}  // namespace

std::string SkinSource::write(const std::vector<SkinFile>& files) {
  std::ostringstream o;
  o << "// Made by the skin generator; do not edit.\n"
       "#include <cstddef>\n#include <cstdint>\n\n#include \"ResourceTable.h\"\n\n";
  if (files.empty()) {
    o << "// This skin has no pictures.\n";
    return o.str();
  }
  // The labels stay local to this object file; the declarations below are
  // hidden so the code reaches them without the global offset table.
  for (size_t i = 0; i < files.size(); ++i) {
    std::string asmPath = quoted(files[i].path);
    std::string escaped;
    for (char c : asmPath) {
      if (c == '"' || c == '\\') escaped += '\\';
      escaped += c;
    }
    o << "__asm__(\".pushsection .rodata\\n.balign 16\\ntarnwell_skin_" << i << ":\\n.incbin " << escaped
      << "\\n.popsection\\n\");\n";
  }
  o << "\nextern \"C\" {\n";
  for (size_t i = 0; i < files.size(); ++i)
    o << "__attribute__((visibility(\"hidden\"))) extern const uint8_t tarnwell_skin_" << i << "[];\n";
  o << "}\n\nnamespace {\n\nconst ResourceEntry kSkinEntries[] = {\n";
  for (size_t i = 0; i < files.size(); ++i) {
    const SkinFile& f = files[i];
    o << "    {" << f.id << ", " << (f.id < 0 ? quoted(f.name) : std::string("nullptr")) << ", tarnwell_skin_" << i
      << ", " << f.size << "},\n";
  }
  o << "};\n\nconst ResourceTable::Registration kSkinRegistration(kSkinEntries, "
    << "sizeof(kSkinEntries) / sizeof(kSkinEntries[0]));\n\n}  // namespace\n";
  return o.str();
}
