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
  // The assembler includes each file under a label of its own; the C++
  // names are bound to those labels explicitly, so no target's symbol
  // decoration gets in between, and stay hidden where the format has it.
  // COFF assemblers have no section stack; there the compiler is still in
  // its text section at the top of the file.
  o << "#if defined(__ELF__)\n#define TARNWELL_SKIN_BEGIN \".pushsection .rodata, \\\"a\\\"\\n\"\n"
       "#define TARNWELL_SKIN_END \".popsection\\n\"\n"
       "#define TARNWELL_SKIN_HIDDEN __attribute__((visibility(\"hidden\")))\n"
       "#else\n#define TARNWELL_SKIN_BEGIN \".section .rdata, \\\"dr\\\"\\n\"\n#define TARNWELL_SKIN_END \".text\\n\"\n"
       "#define TARNWELL_SKIN_HIDDEN\n#endif\n\n";
  for (size_t i = 0; i < files.size(); ++i) {
    std::string asmPath = quoted(files[i].path);
    std::string escaped;
    for (char c : asmPath) {
      if (c == '"' || c == '\\') escaped += '\\';
      escaped += c;
    }
    o << "__asm__(TARNWELL_SKIN_BEGIN \".balign 16\\ntarnwell_skin_" << i << ":\\n.incbin " << escaped
      << "\\n\" TARNWELL_SKIN_END);\n";
  }
  o << "\n";
  for (size_t i = 0; i < files.size(); ++i)
    o << "TARNWELL_SKIN_HIDDEN extern const uint8_t tarnwell_skin_" << i << "[] __asm__(\"tarnwell_skin_" << i
      << "\");\n";
  o << "\nnamespace {\n\nconst ResourceEntry kSkinEntries[] = {\n";
  for (size_t i = 0; i < files.size(); ++i) {
    const SkinFile& f = files[i];
    o << "    {" << f.id << ", " << (f.id < 0 ? quoted(f.name) : std::string("nullptr")) << ", tarnwell_skin_" << i
      << ", " << f.size << "},\n";
  }
  o << "};\n\nconst ResourceTable::Registration kSkinRegistration(kSkinEntries, "
    << "sizeof(kSkinEntries) / sizeof(kSkinEntries[0]));\n\n}  // namespace\n";
  return o.str();
}
