// Shared steps of the tests that drive built deliverables through the
// stand-in AAX host and compare them with the same library's VST entry.
#pragma once

#include <string>
#include <vector>

#include "CSurface.h"

std::string testEffectPath(const char* file);

// Two channels of a fixed test signal.
std::vector<std::vector<float>> testSignal(int32_t frames);

// Every VST parameter of the library appears as "ctl<index>" with the VST
// name, value and text, and the master bypass follows them.
void expectParametersMatchVstEntry(const std::string& path);

// Blocks of these sizes through the stereo component equal the same blocks
// through the VST entry.
void expectBlocksMatchVstEntry(const std::string& path, const std::vector<int32_t>& blocks);

// The effect chunk one instance saves restores another, which then saves
// the same bytes and sounds the same.
void expectEffectChunkRoundTrip(const std::string& path);

// The editor as a VST host sees it, on a headless window of its own.
bool vstEditorPixels(const std::string& path, CSurface& pixels, std::string& error);
