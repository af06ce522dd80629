// The host's translation manager ("ClientAPI_GetTranslationManager"): strings of the chosen
// language. Sections are forms and frames (the class name without its first letter) and the
// components in them; keys are a property's name, "." and its text in single quotes.
#pragma once
#include <string>

#include "hostapi/Base.h"

// {6A0E6B52-3C1D-4F7B-8E22-5D9F41C0A7B3}
struct ITranslationManager : IInterface {
  static constexpr GUID IID = {0x6A0E6B52, 0x3C1D, 0x4F7B, {0x8E, 0x22, 0x5D, 0x9F, 0x41, 0xC0, 0xA7, 0xB3}};
  // Found is non-zero when Key has a translation in Section.
  virtual HRESULT Translate(const std::string& Section, const std::string& Key, std::string* Text,
                            int32_t* Found) = 0;
  // The form or frame whose strings follow; an empty name ends it.
  virtual HRESULT SetCurrentForm(const std::string& Name) = 0;
  // Non-zero when a language is chosen.
  virtual HRESULT GetActive(int32_t* Active) = 0;
};
