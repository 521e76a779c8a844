// What a plug-in tells the effect base about itself besides its parameters:
// the generation of the framework it was written for and the family whose
// conventions it follows. One value, fixed at construction, selects every
// behaviour that differs between generations and families.
#pragma once

enum class FrameworkGeneration { kFirst = 1, kSecond = 2, kThird = 3, kFourth = 4, kFifth = 5 };

// The Merrow line shows one decimal, names its chunks after the program and
// shares a meter-extended getParameter and a resume form; the Skarn line
// (and every later generation) shows two decimals.
enum class EffectFamily { kSkarn, kMerrow };

// What setChunk does with a chunk longer than one program record.
enum class OversizeChunk {
  kRefuse,             // answer 0
  kRefuseWithMessage,  // answer 0 after telling the user "Error -4588"
  kTakeRecord,         // take the first record's worth of bytes
};

struct EffectTraits {
  FrameworkGeneration generation = FrameworkGeneration::kSecond;
  EffectFamily family = EffectFamily::kSkarn;
  OversizeChunk oversizeChunk = OversizeChunk::kRefuse;
  // False for the one plug-in whose parameters show no unit label at all.
  bool writesLabels = true;
  // False for the plug-ins that keep the base's vendorSpecific.
  bool hasPlainValueMode = true;

  int gen() const { return static_cast<int>(generation); }
  bool isFirst() const { return generation == FrameworkGeneration::kFirst; }
  // Second and third generation: the bank keeps the defaults in record 0
  // and makes record 1 current.
  bool isClassicBank() const { return gen() == 2 || gen() == 3; }
  // Fourth and fifth generation: sub-folder sections, native-order files,
  // latency reporting.
  bool isSectioned() const { return gen() >= 4; }
  bool isMerrow() const { return family == EffectFamily::kMerrow; }
};
