#include "AAX_IEffectGUI.h"

#include <atomic>

namespace {
std::atomic<int32_t> liveViews{0};
}

AAX_IEffectGUI::AAX_IEffectGUI() { ++liveViews; }
AAX_IEffectGUI::~AAX_IEffectGUI() { --liveViews; }

int32_t AAX_LiveEffectGUICount() { return liveViews.load(); }
