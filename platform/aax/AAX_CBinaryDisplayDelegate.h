// Shows one of two texts, for false and for true.
#pragma once

#include <cstring>
#include <string>

#include "AAX_IDisplayDelegate.h"

// Turns a two-state value into one of two stored texts and back. Both ValueToString overloads
// choose by the truth of the value, and StringToValue compares with the same two texts, so an
// uncut text leads back to its state as long as the two differ.
template <typename T>
class AAX_CBinaryDisplayDelegate : public AAX_IDisplayDelegate<T> {
 public:
  AAX_CBinaryDisplayDelegate(const char* falseText, const char* trueText)
      : falseText(falseText ? falseText : ""), trueText(trueText ? trueText : "") {}

  AAX_CBinaryDisplayDelegate* Clone() const override { return new AAX_CBinaryDisplayDelegate(*this); }
  bool ValueToString(T value, AAX_CString* text) const override {
    if (!text) return false;
    text->Set(value ? trueText.c_str() : falseText.c_str());
    return true;
  }
  bool ValueToString(T value, int32_t maxNumChars, AAX_CString* text) const override {
    if (!text) return false;
    const std::string& full = value ? trueText : falseText;
    // A negative limit means no limit; with a limit of 2, "Bypass" becomes "By".
    text->Set(maxNumChars >= 0 ? full.substr(0, (size_t)maxNumChars).c_str() : full.c_str());
    return true;
  }
  bool StringToValue(const AAX_CString& text, T* value) const override {
    if (!value) return false;
    // The true text is tried first, so it wins when both are equal.
    if (text == trueText.c_str()) *value = static_cast<T>(true);
    else if (text == falseText.c_str()) *value = static_cast<T>(false);
    else return false;
    return true;
  }

 private:
  std::string falseText;
  std::string trueText;
};
