// Fonts made for the language of the system locale, against host exports of the test's own: its
// font update turns Arial into DejaVu Serif, and it says whether a language is chosen and whether
// the system locale's language is wanted.
#include <gtest/gtest.h>

#include "Rt_forms.h"
#include "hostapi/Client.h"
#include "hostapi/Translation.h"
#include "vcl/TestDriver.h"

using namespace vcl;
using namespace ui;

namespace {

bool gActive = false, gLocaleLanguage = false;
int gAsked = 0;

struct TManager final : ITranslationManager {
  HRESULT QueryInterface(const GUID& iid, void** obj) override {
    *obj = (iid == IInterface::IID || iid == ITranslationManager::IID) ? this : nullptr;
    return *obj ? S_OK : E_NOINTERFACE;
  }
  uint32_t AddRef() override { return 1; }
  uint32_t Release() override { return 1; }
  HRESULT Translate(const std::string&, const std::string&, std::string* Text, int32_t* Found) override {
    Text->clear();
    *Found = 0;
    return S_OK;
  }
  HRESULT SetCurrentForm(const std::string&) override { return S_OK; }
  HRESULT GetActive(int32_t* Active) override {
    *Active = gActive ? -1 : 0;
    return S_OK;
  }
} gManager;

}  // namespace

extern "C" __attribute__((visibility("default"))) int32_t ClientAPI_UpdateFont(UIFontInfo* Font) {
  ++gAsked;
  if (Font->Name != "Arial") return 0;
  Font->Name = "DejaVu Serif";
  Font->Size = 11;
  return 1;
}
extern "C" __attribute__((visibility("default"))) int32_t ClientAPI_GetUseSystemLocaleLanguage() {
  return gLocaleLanguage ? -1 : 0;
}
extern "C" __attribute__((visibility("default"))) void ClientAPI_GetTranslationManager(IInterface** Manager) {
  *Manager = &gManager;
}

namespace {

TLabel* AddLabel(TComponent* Owner, TWinControl* Parent, const char* Font) {
  auto* l = new TLabel(Owner);
  l->SetParentFont(false);
  l->Font().SetName(Font);
  l->Font().SetSize(8);
  l->SetParent(Parent);
  return l;
}

struct TFontsDialog : TServerDialog {
  TLabel *Arial = nullptr, *Tahoma = nullptr, *Inner = nullptr;
  TPanel* Panel = nullptr;
  TFontsDialog() : TServerDialog(nullptr) {
    BeginFormLoading();
    SetBorderStyle(TFormBorderStyle::bsDialog);
    SetClientSize(200, 100);
    Arial = AddLabel(this, this, "Arial");
    Tahoma = AddLabel(this, this, "Tahoma");
    // Reached through the panel that owns it, not through the form.
    Panel = new TPanel(this);
    Panel->SetParent(this);
    Inner = AddLabel(Panel, Panel, "Arial");
    EndFormLoading();
  }
};

struct LocaleGuard {
  ~LocaleGuard() { gActive = gLocaleLanguage = false; }
};

TEST(LocaleFonts, EveryFontOfTheTreeGoesToTheHostAndTakesWhatItChanged) {
  TTestDriver driver;
  TFontsDialog d;  // nothing active: loading changes no font
  EXPECT_EQ(d.Arial->Font().Name(), "Arial");
  gAsked = 0;
  UpdateComponentFonts(&d);
  EXPECT_EQ(gAsked, 5);  // the form, its two labels, the panel and the panel's label
  EXPECT_EQ(d.Arial->Font().Name(), "DejaVu Serif");
  EXPECT_EQ(d.Arial->Font().Size(), 11);
  EXPECT_EQ(d.Inner->Font().Name(), "DejaVu Serif");
  EXPECT_EQ(d.Tahoma->Font().Name(), "Tahoma");  // the host left it
  EXPECT_EQ(d.Tahoma->Font().Size(), 8);
  UpdateComponentFonts(nullptr);
}

TEST(LocaleFonts, OnlyAnActiveTranslationWithTheLocaleLanguageChangesThem) {
  TTestDriver driver;
  LocaleGuard guard;
  struct Case {
    bool Active, Locale;
    const char* Font;
  };
  for (const Case& c : {Case{false, false, "Arial"}, Case{true, false, "Arial"}, Case{false, true, "Arial"},
                        Case{true, true, "DejaVu Serif"}}) {
    gActive = c.Active;
    gLocaleLanguage = c.Locale;
    TForm f(nullptr);
    TLabel* l = AddLabel(&f, &f, "Arial");
    UpdateLocaleFonts(&f);
    EXPECT_EQ(l->Font().Name(), c.Font) << c.Active << c.Locale;
    // A dialog: once loaded, and for a control added later.
    TFontsDialog d;
    EXPECT_EQ(d.Arial->Font().Name(), c.Font) << c.Active << c.Locale;
    TLabel* later = AddLabel(&d, &d, "Arial");
    EXPECT_EQ(later->Font().Name(), c.Font) << c.Active << c.Locale;
  }
}

}  // namespace
