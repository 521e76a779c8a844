#include "CLanternCinemaToneEditor.h"

#include "CLanternCinemaToneEffect.h"

CLanternCinemaToneEditor::CLanternCinemaToneEditor(CLanternCinemaToneEffect* effect) : CLanternToneEditor(effect) {}
