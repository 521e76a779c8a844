#include "AudioEffectX.h"

#include "AEffEditor.h"

AudioEffectX::AudioEffectX(audioMasterCallback audioMaster, VstInt32 numPrograms, VstInt32 numParams)
    : AudioEffect(audioMaster, numPrograms, numParams) {}

VstIntPtr AudioEffectX::dispatcher(VstInt32 opcode, VstInt32 index, VstIntPtr value, void* ptr, float opt) {
  switch (opcode) {
    case effProcessEvents: return ptr ? processEvents((VstEvents*)ptr) : 0;
    case effCanBeAutomated: return canParameterBeAutomated(index) ? 1 : 0;
    case effString2Parameter: return ptr ? (string2parameter(index, (char*)ptr) ? 1 : 0) : 0;
    case effGetProgramNameIndexed: return ptr ? (getProgramNameIndexed((VstInt32)value, index, (char*)ptr) ? 1 : 0) : 0;
    case effGetInputProperties: return ptr ? (getInputProperties(index, (VstPinProperties*)ptr) ? 1 : 0) : 0;
    case effGetOutputProperties: return ptr ? (getOutputProperties(index, (VstPinProperties*)ptr) ? 1 : 0) : 0;
    case effGetPlugCategory: return getPlugCategory();
    case effSetBypass: return setBypass(value != 0) ? 1 : 0;
    case effGetEffectName: return ptr ? (getEffectName((char*)ptr) ? 1 : 0) : 0;
    case effGetVendorString: return ptr ? (getVendorString((char*)ptr) ? 1 : 0) : 0;
    case effGetProductString: return ptr ? (getProductString((char*)ptr) ? 1 : 0) : 0;
    case effGetVendorVersion: return getVendorVersion();
    case effVendorSpecific: return vendorSpecific(index, value, ptr, opt);
    case effCanDo: return ptr ? canDo((char*)ptr) : 0;
    case effGetTailSize: return getGetTailSize();
    case effGetVstVersion: return getVstVersion();
    case effEditKeyDown:
    case effEditKeyUp:
      if (editor) {
        VstKeyCode keyCode = {index, (unsigned char)value, (unsigned char)opt};
        bool handled = opcode == effEditKeyDown ? editor->onKeyDown(keyCode) : editor->onKeyUp(keyCode);
        return handled ? 1 : 0;
      }
      return 0;
    case effSetEditKnobMode: return editor ? (editor->setKnobMode((VstInt32)value) ? 1 : 0) : 0;
    case effStartProcess: return startProcess();
    case effStopProcess: return stopProcess();
    case effSetProcessPrecision: return setProcessPrecision((VstInt32)value) ? 1 : 0;
    default: return AudioEffect::dispatcher(opcode, index, value, ptr, opt);
  }
}

VstPlugCategory AudioEffectX::getPlugCategory() {
  return (cEffect.flags & effFlagsIsSynth) ? kPlugCategSynth : kPlugCategUnknown;
}

void AudioEffectX::isSynth(bool state) {
  if (state)
    cEffect.flags |= effFlagsIsSynth;
  else
    cEffect.flags &= ~effFlagsIsSynth;
}

void AudioEffectX::noTail(bool state) {
  if (state)
    cEffect.flags |= effFlagsNoSoundInStop;
  else
    cEffect.flags &= ~effFlagsNoSoundInStop;
}

VstTimeInfo* AudioEffectX::getTimeInfo(VstInt32 filter) {
  if (!audioMaster) return nullptr;
  return (VstTimeInfo*)audioMaster(&cEffect, audioMasterGetTime, 0, filter, nullptr, 0);
}

bool AudioEffectX::sendVstEventsToHost(VstEvents* events) {
  return audioMaster && audioMaster(&cEffect, audioMasterProcessEvents, 0, 0, events, 0) == 1;
}

bool AudioEffectX::ioChanged() {
  return audioMaster && audioMaster(&cEffect, audioMasterIOChanged, 0, 0, nullptr, 0) != 0;
}

bool AudioEffectX::sizeWindow(VstInt32 width, VstInt32 height) {
  return audioMaster && audioMaster(&cEffect, audioMasterSizeWindow, width, height, nullptr, 0) != 0;
}

bool AudioEffectX::updateDisplay() {
  return audioMaster && audioMaster(&cEffect, audioMasterUpdateDisplay, 0, 0, nullptr, 0) != 0;
}

bool AudioEffectX::beginEdit(VstInt32 index) {
  return audioMaster && audioMaster(&cEffect, audioMasterBeginEdit, index, 0, nullptr, 0) != 0;
}

bool AudioEffectX::endEdit(VstInt32 index) {
  return audioMaster && audioMaster(&cEffect, audioMasterEndEdit, index, 0, nullptr, 0) != 0;
}

void AudioEffectX::wantEvents(VstInt32 filter) {
  if (audioMaster) audioMaster(&cEffect, audioMasterWantMidi, 0, filter, nullptr, 0);
}

bool AudioEffectX::getHostVendorString(char* text) {
  if (text) *text = 0;
  return audioMaster && audioMaster(&cEffect, audioMasterGetVendorString, 0, 0, text, 0) != 0;
}

bool AudioEffectX::getHostProductString(char* text) {
  if (text) *text = 0;
  return audioMaster && audioMaster(&cEffect, audioMasterGetProductString, 0, 0, text, 0) != 0;
}

VstInt32 AudioEffectX::getHostVendorVersion() {
  return audioMaster ? (VstInt32)audioMaster(&cEffect, audioMasterGetVendorVersion, 0, 0, nullptr, 0) : 0;
}

VstInt32 AudioEffectX::canHostDo(char* text) {
  return audioMaster ? (VstInt32)audioMaster(&cEffect, audioMasterCanDo, 0, 0, text, 0) : 0;
}
