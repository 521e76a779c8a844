/*
 * Keeps an atomic count of live views, raised and lowered by the AAX_CLiveViewCount member that
 * each AAX_IEffectGUI carries.
 */
#include "AAX_IEffectGUI.h"

#include <atomic>

namespace {
std::atomic<int32_t> liveViews{0};
}

AAX_CLiveViewCount::AAX_CLiveViewCount() { ++liveViews; }
AAX_CLiveViewCount::~AAX_CLiveViewCount() { --liveViews; }

int32_t AAX_LiveEffectGUICount() { return liveViews.load(); }
