#include "CLanternStudioToneEditor.h"

#include "CLanternStudioToneEffect.h"

CLanternStudioToneEditor::CLanternStudioToneEditor(CLanternStudioToneEffect* effect) : CLanternToneEditor(effect) {}
