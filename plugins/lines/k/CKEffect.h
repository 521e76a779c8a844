// The effect base of the first-generation K plug-ins: one parameter path
// for all of them, and the suspend and resume they share.
//
// A host's value passes recordValue (an index outside the table and a bad
// value change nothing; in plain-value mode the plug-in's real-unit form;
// then held to 0..1) on the host's side, where it also lands in the current
// program's record, and again in setParameter, which hands the value taken
// to the plug-in's applyParameter and tells the editor.
//
// Every parameter is a plain 0..1 value: a plug-in's table gives each its
// name and its default, the value every factory program starts from.
#pragma once

#include "CTarnwellVST.h"
#include "ParameterDefinition.h"

class CKEffect : public CTarnwellVST {
 public:
  // Which host values change nothing: a NaN alone (an infinity is held to
  // 0..1 like any value beyond it), or every value that is not finite.
  enum class Refused { kNan, kNonFinite };
  // Hosts' names are cut to this size, terminator included.
  static constexpr size_t kParameterNameSize = 32;

  void setParameter(VstInt32 index, float value) final;
  bool recordValue(VstInt32 index, float value, float& recorded) final;
  bool refusesValue(VstInt32 index, float value) final;
  void getParameterName(VstInt32 index, char* text) override;
  // Both bring every stage back to rest.
  void suspend() override { resetDspObjects(); }
  void resume() override { resetDspObjects(); }

  // A row of a K plug-in's table: the name and the default of a 0..1 value.
  static constexpr ParameterRow row(const char* name, float defaultValue) {
    return {name, kUnitNone, 0.f, 1.f, defaultValue, kTaperLinear};
  }

  // Linear gain of a level control: span * x - offset dB, and silence from
  // -90 dB down.
  static float levelGain(float x, float span, float offset);

 protected:
  // rows: the plug-in's table of numParams rows, kept by pointer.
  CKEffect(audioMasterCallback audioMaster, VstInt32 numParams, VstInt32 uniqueId, const char* productName,
           VstInt32 numPrograms, const ParameterRow* rows, Refused refused, bool hasPlainValueMode = true);

  // The plug-in constructor's last step: every program starts from the
  // table's defaults, then the factory programs are written.
  void completeConstruction();

  // The plug-in's settings follow parameter index at the value taken.
  virtual void applyParameter(VstInt32 index, float x) = 0;
  // Plain-value mode: a host's real-unit value of parameter index as 0..1
  // (before the hold); as it is unless the plug-in says otherwise.
  virtual float fromPlainValue(VstInt32 index, float value) { return value; }
  // The value held for parameter index: 0..1 unless the plug-in says otherwise.
  virtual float heldValue(VstInt32 index, float x) { return x < 0.f ? 0.f : (x > 1.f ? 1.f : x); }

 private:
  static EffectTraits firstGeneration(bool hasPlainValueMode);

  const ParameterRow* parameterRows;
  const Refused refused;
};
