/*
 * Holds a constant table of identifiers with one row per group and one column per layout. A caller
 * first picks the row with pluginTypeGroup, then the column with pluginTypeIds.
 */
#include "PluginTypeGroups.h"

namespace {

// A zero native identifier is what makes present() false.
constexpr PluginTypeIds kNone = {0, 0};
constexpr AAX_CTypeID kASMono = AAX_FOURCC('A', 'S', 'M', 'N');
constexpr AAX_CTypeID kASMonoStereo = AAX_FOURCC('A', 'S', 'M', 'S');
constexpr AAX_CTypeID kASStereo = AAX_FOURCC('A', 'S', 'S', 'T');

constexpr PluginTypeIds ids(char a, char b, char c, char d, AAX_CTypeID audioSuite) {
  return {AAX_FOURCC(a, b, c, d), audioSuite};
}

// Row n is group n + 1: mono to mono, mono to stereo, stereo to stereo.
constexpr PluginTypeGroup kGroups[] = {
    {ids('m', 'm', 'R', 'T', kASMono), ids('m', 's', 'R', 'T', kASMonoStereo), ids('s', 's', 'R', 'T', kASStereo)},
    {ids('m', 'm', 'R', 'T', kASMono), kNone, ids('s', 's', 'R', 'T', kASStereo)},
    {kNone, kNone, ids('s', 's', 'R', 'T', kASStereo)},
    {ids('m', 'm', 'C', 'H', kASMono), kNone, ids('s', 's', 'C', 'H', kASStereo)},
    {ids('m', 'm', 'C', 'H', kASMono), ids('m', 's', 'C', 'H', kASMonoStereo), ids('s', 's', 'C', 'H', kASStereo)},
    {ids('r', 't', '1', '1', kASMono), ids('r', 't', '1', '2', kASMonoStereo), ids('r', 't', '2', '2', kASStereo)},
    {ids('r', 't', '1', '1', kASMono), kNone, ids('r', 't', '2', '2', kASStereo)},
};

}  // namespace

// Groups count from 1, so group 3 is kGroups[2]; 0, negative numbers and numbers past the last row
// give null.
const PluginTypeGroup* pluginTypeGroup(int group) {
  const int count = (int)(sizeof(kGroups) / sizeof(kGroups[0]));
  return group >= 1 && group <= count ? &kGroups[group - 1] : nullptr;
}

// A mono output decides at once, whatever the input; only for other outputs does the input matter.
// Group 2 with mono in and stereo out reaches the last line and returns kNone, so
// describeComponent sets no identifiers.
PluginTypeIds pluginTypeIds(const PluginTypeGroup& group, uint32_t inputStem, uint32_t outputStem) {
  if (outputStem == AAX_eStemFormat_Mono) return group.monoToMono;
  if (inputStem == AAX_eStemFormat_Stereo) return group.stereoToStereo;
  return group.monoToStereo;
}
