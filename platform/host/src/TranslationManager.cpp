#include "TranslationManager.h"

#include <mutex>

#include "Com.h"
#include "pcbhost/Host.h"
#include "pcbhost/IniData.h"
#include "pcbhost/OptionsStore.h"

namespace pcbhost {

namespace {

const char* const kPreferences = "Preferences";
const char* const kLanguageSection = "Language";

class Manager final : public RefCounted<ITranslationManager> {
 public:
  Manager(std::string Language, const std::string& File) : language_(std::move(Language)) {
    if (!File.empty()) strings_.Load(File, nullptr);  // a missing or refused file translates nothing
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
