// The program block of a partner effect: both its host chunk and the
// content of a preset file. Native (little-endian) byte order, no padding:
//   0   int32    presetIndex, the editor's preset index at the last chunk
//                exchange or preset load
//   4   char[32] the program name, NUL-terminated
//   36  float[N] each parameter's normalised value, in parameter order
#pragma once

#include <cstddef>
#include <cstdint>

struct TemplateProgram {
  static constexpr int kMaxParameters = 64;
  static constexpr int kNameSize = 32;
  static constexpr size_t kHeaderSize = 36;

  // The block's size in bytes for numParams parameters.
  static constexpr size_t sizeFor(int numParams) { return kHeaderSize + 4 * static_cast<size_t>(numParams); }

  int32_t presetIndex;
  char name[kNameSize];
  float values[kMaxParameters];
};

static_assert(offsetof(TemplateProgram, presetIndex) == 0, "presetIndex opens the block");
static_assert(offsetof(TemplateProgram, name) == 4, "the name follows the preset index");
static_assert(offsetof(TemplateProgram, values) == TemplateProgram::kHeaderSize, "the values follow the name");
static_assert(sizeof(float) == 4, "values are float32");
