#include "AudioEffect.h"

#include <cstring>

#include "AEffEditor.h"

AudioEffect::AudioEffect(audioMasterCallback audioMaster, VstInt32 numPrograms, VstInt32 numParams)
    : audioMaster(audioMaster),
      editor(nullptr),
      sampleRate(44100.f),
      blockSize(1024),
      numPrograms(numPrograms),
      numParams(numParams),
      curProgram(0) {
  std::memset(&cEffect, 0, sizeof(cEffect));
  cEffect.magic = kEffectMagic;
  cEffect.dispatcher = dispatchEffectClass;
  cEffect.process = processClass;
  cEffect.setParameter = setParameterClass;
  cEffect.getParameter = getParameterClass;
  cEffect.numPrograms = numPrograms;
  cEffect.numParams = numParams;
  cEffect.numInputs = 1;
  cEffect.numOutputs = 2;
  cEffect.ioRatio = 1.f;
  cEffect.object = this;
  cEffect.version = 1;
  cEffect.processReplacing = processClassReplacing;
  cEffect.processDoubleReplacing = processClassDoubleReplacing;
}

AudioEffect::~AudioEffect() { delete editor; }

void AudioEffect::setEditor(AEffEditor* newEditor) {
  editor = newEditor;
  if (editor)
    cEffect.flags |= effFlagsHasEditor;
  else
    cEffect.flags &= ~effFlagsHasEditor;
}

void AudioEffect::canProcessReplacing(bool state) {
  if (state)
    cEffect.flags |= effFlagsCanReplacing;
  else
    cEffect.flags &= ~effFlagsCanReplacing;
}

void AudioEffect::canDoubleReplacing(bool state) {
  if (state)
    cEffect.flags |= effFlagsCanDoubleReplacing;
  else
    cEffect.flags &= ~effFlagsCanDoubleReplacing;
}

void AudioEffect::programsAreChunks(bool state) {
  if (state)
    cEffect.flags |= effFlagsProgramChunks;
  else
    cEffect.flags &= ~effFlagsProgramChunks;
}

void AudioEffect::setParameterAutomated(VstInt32 index, float value) {
  setParameter(index, value);
  if (audioMaster) audioMaster(&cEffect, audioMasterAutomate, index, 0, nullptr, value);
}

VstInt32 AudioEffect::getMasterVersion() {
  VstInt32 version = 1;
  if (audioMaster) {
    version = (VstInt32)audioMaster(&cEffect, audioMasterVersion, 0, 0, nullptr, 0);
    if (!version) version = 1;  // old hosts answer 0
  }
  return version;
}

VstInt32 AudioEffect::getCurrentUniqueId() {
  return audioMaster ? (VstInt32)audioMaster(&cEffect, audioMasterCurrentId, 0, 0, nullptr, 0) : 0;
}

void AudioEffect::masterIdle() {
  if (audioMaster) audioMaster(&cEffect, audioMasterIdle, 0, 0, nullptr, 0);
}

VstIntPtr AudioEffect::dispatcher(VstInt32 opcode, VstInt32 index, VstIntPtr value, void* ptr, float opt) {
  switch (opcode) {
    case effOpen: open(); return 0;
    case effClose: close(); return 0;
    case effSetProgram:
      if (value < numPrograms) setProgram((VstInt32)value);
      return 0;
    case effGetProgram: return getProgram();
    case effSetProgramName: if (ptr) setProgramName((char*)ptr); return 0;
    case effGetProgramName: if (ptr) getProgramName((char*)ptr); return 0;
    case effGetParamLabel: if (ptr) getParameterLabel(index, (char*)ptr); return 0;
    case effGetParamDisplay: if (ptr) getParameterDisplay(index, (char*)ptr); return 0;
    case effGetParamName: if (ptr) getParameterName(index, (char*)ptr); return 0;
    case effSetSampleRate: setSampleRate(opt); return 0;
    case effSetBlockSize: setBlockSize((VstInt32)value); return 0;
    case effMainsChanged:
      if (value)
        resume();
      else
        suspend();
      return 0;
    case effEditGetRect:
      if (editor && ptr) return editor->getRect((ERect**)ptr) ? 1 : 0;
      return 0;
    case effEditOpen: return editor ? (editor->open(ptr) ? 1 : 0) : 0;
    case effEditClose: if (editor) editor->close(); return 0;
    case effEditDraw: if (editor) editor->draw((ERect*)ptr); return 0;
    case effEditIdle: if (editor) editor->idle(); return 0;
    case effIdentify: return CCONST('N', 'v', 'E', 'f');
    case effGetChunk: return ptr ? getChunk((void**)ptr, index != 0) : 0;
    case effSetChunk: return setChunk(ptr, (VstInt32)value, index != 0);
    default: return 0;
  }
}

VstIntPtr VSTCALLBACK AudioEffect::dispatchEffectClass(AEffect* e, VstInt32 opcode, VstInt32 index, VstIntPtr value,
                                                       void* ptr, float opt) {
  AudioEffect* effect = (AudioEffect*)e->object;
  if (opcode == effClose) {
    effect->dispatcher(opcode, index, value, ptr, opt);
    delete effect;
    return 1;
  }
  return effect->dispatcher(opcode, index, value, ptr, opt);
}

float VSTCALLBACK AudioEffect::getParameterClass(AEffect* e, VstInt32 index) {
  return ((AudioEffect*)e->object)->getParameter(index);
}

void VSTCALLBACK AudioEffect::setParameterClass(AEffect* e, VstInt32 index, float value) {
  ((AudioEffect*)e->object)->setParameter(index, value);
}

void VSTCALLBACK AudioEffect::processClass(AEffect* e, float** inputs, float** outputs, VstInt32 sampleFrames) {
  ((AudioEffect*)e->object)->process(inputs, outputs, sampleFrames);
}

void VSTCALLBACK AudioEffect::processClassReplacing(AEffect* e, float** inputs, float** outputs,
                                                    VstInt32 sampleFrames) {
  ((AudioEffect*)e->object)->processReplacing(inputs, outputs, sampleFrames);
}

void VSTCALLBACK AudioEffect::processClassDoubleReplacing(AEffect* e, double** inputs, double** outputs,
                                                          VstInt32 sampleFrames) {
  ((AudioEffect*)e->object)->processDoubleReplacing(inputs, outputs, sampleFrames);
}
