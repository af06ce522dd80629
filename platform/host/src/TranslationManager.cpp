#include "TranslationManager.h"

#include <cstdio>
#include <mutex>
#include <set>

#include "Com.h"
#include "pcbhost/Host.h"
#include "pcbhost/IniData.h"
#include "pcbhost/OptionsStore.h"
#include "hostapi/RegularFile.h"

namespace pcbhost {

namespace {

const char* const kPreferences = "Preferences";
const char* const kLanguageSection = "Language";

// A language file that can't be used, said once a process on standard error: a missing one
// translates nothing without a word, a refused one translates nothing, and one with lines that
// are no strings translates with the rest.
void LoadLanguageFile(IniData& Strings, const std::string& File) {
  static std::mutex lock;
  static std::set<std::string> said;
  auto say = [&](const std::string& Text) {
    std::lock_guard<std::mutex> guard(lock);
    if (said.insert(File).second) std::fprintf(stderr, "pcbhost: the language file \"%s\" %s\n", File.c_str(), Text.c_str());
  };
  std::string text, why;
  hostapi::FileOpenResult result{};
  if (!hostapi::ReadRegularFile(File, text, IniData::MaxFileSize, &why, &result)) {
    if (result == hostapi::FileOpenResult::Missing) return;
    if (result == hostapi::FileOpenResult::NotRegular) why = hostapi::WhatIsAt(File) + " is in its place";
    say("is refused: " + why + "; nothing is translated");
    return;
  }
  Strings.Parse(std::move(text));
  if (const size_t bad = Strings.UnreadableLines(); bad > 0)
    say("could not be read in full: " + std::to_string(bad) + (bad == 1 ? " line is" : " lines are") +
        " no strings (the first is line " + std::to_string(Strings.FirstUnreadableLine()) + "); the rest is used");
}

class Manager final : public RefCounted<ITranslationManager> {
 public:
  Manager(std::string Language, const std::string& File) : language_(std::move(Language)) {
    // A key is a property and the text a form gives it: texts that differ in letter case
    // ("Lead Width Range (B)" and "(b)") are two texts with two translations.
    strings_.SetCaseSensitiveKeys(true);
    if (!File.empty()) LoadLanguageFile(strings_, File);
  }
  HRESULT QueryInterface(const GUID& iid, void** obj) override {
    if (!obj) return E_POINTER;
    *obj = nullptr;
    if (iid == IInterface::IID || iid == ITranslationManager::IID) {
      *obj = static_cast<ITranslationManager*>(this);
      AddRef();
      return S_OK;
    }
    return E_NOINTERFACE;
  }
  HRESULT Translate(const std::string& Section, const std::string& Key, std::string* Text, int32_t* Found) override {
    if (!Text || !Found) return E_POINTER;
    *Found = 0;
    Text->clear();
    if (language_.empty()) return S_OK;
    // A component's strings are looked for under its form first ("Form.Component"), then alone.
    const std::string* v = nullptr;
    if (!form_.empty() && Section != form_) v = strings_.Find(form_ + "." + Section, Key);
    if (!v) v = strings_.Find(Section, Key);
    if (v) {
      *Text = *v;
      *Found = -1;
    }
    return S_OK;
  }
  HRESULT SetCurrentForm(const std::string& Name) override {
    form_ = Name;
    return S_OK;
  }
  HRESULT GetActive(int32_t* Active) override {
    if (!Active) return E_POINTER;
    *Active = language_.empty() ? 0 : -1;
    return S_OK;
  }
  const std::string& Language() const { return language_; }

 private:
  std::string language_, form_;
  IniData strings_;
};

}  // namespace

std::string ChosenLanguage(Host& H) {
  return H.GetOptions().ReadString(kPreferences, kLanguageSection, "Language", "");
}
bool UseLocalizedDialogs(Host& H) {
  return H.GetOptions().ReadBoolean(kPreferences, kLanguageSection, "UseLocalizedDialogs", false);
}
bool UseSystemLocaleLanguage(Host& H) {
  return H.GetOptions().ReadBoolean(kPreferences, kLanguageSection, "UseSystemLocaleLanguage", false);
}

std::string LanguageFile(const std::string& Home, const std::string& Language) {
  // The name comes from a settings file: it may name a file in the languages folder, nothing else.
  if (Language.empty() || Language.size() > 64 || Language[0] == '.') return {};
  for (char c : Language) {
    const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
                    c == '-' || c == '.' || c == ' ';
    if (!ok) return {};
  }
  return Home + "Languages/" + Language + ".ini";
}

IPtr<ITranslationManager> GetHostTranslationManager(Host& H) {
  static std::mutex lock;
  static IPtr<ITranslationManager> cached;
  static std::string cachedFor;
  std::lock_guard<std::mutex> guard(lock);
  const std::string language = ChosenLanguage(H);
  const std::string key = H.Home() + '\n' + language;
  if (!cached || cachedFor != key) {
    const std::string file = LanguageFile(H.Home(), language);
    cached = IPtr<ITranslationManager>(new Manager(file.empty() ? std::string() : language, file));
    cachedFor = key;
  }
  return cached;
}

}  // namespace pcbhost
