// Headless wizard pages of the dual-row families: an in-process host with the PCB editor, the
// preview painter and panel, a generator whose pages sit on a form the test driver drives.
#pragma once
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "CFPPages.h"
#include "ExternalForm.h"
#include "FootprintGenerator_CFP.h"
#include "FootprintGenerator_SOICJ.h"
#include "FootprintGenerator_SOP.h"
#include "PackagePage.h"
#include "PageCombo.h"
#include "Pcbclass.h"
#include "RT_ClientServerInterface.h"
#include "SOICJPages.h"
#include "SOPPages.h"
#include "WinXPButtons.h"
#include "XPEdits2.h"
#include "pcbhost/Host.h"
#include "vcl/ExtCtrls.h"
#include "vcl/Forms.h"
#include "vcl/StdCtrls.h"
#include "vcl/TestDriver.h"

namespace pagetest {

class PagesFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string tmpl = (std::filesystem::temp_directory_path() / "ps-pages-XXXXXX").string();
    ASSERT_NE(mkdtemp(tmpl.data()), nullptr);
    Dir = tmpl;
    pcbhost::HostOptions o;
    o.Home = (Dir / "home").string();
    Host = std::make_unique<pcbhost::Host>(o);
    SetClient(Host->Client());
    Host->StartPcbServer();
    RegisterSOPPages();
    RegisterSOICJPages();
    RegisterCFPPages();
    Painter = Supports<IExternalForm>(PcbApiCreatePainter());
    Form = std::make_unique<vcl::TForm>(nullptr);
    Form->SetBounds(0, 0, TPackagePage::PageWidth + 24, TPackagePage::PageHeight + 48);
    Preview = new TExternalFormComponent(Form.get());
    Preview->SetParent(Form.get());
    Preview->SetExternalForm(Painter.get());
    Form->Show();
  }
  void TearDown() override {
    Generator.reset();
    Form.reset();
    Painter = nullptr;
    SetClient(nullptr);
    Host.reset();
    std::error_code ec;
    std::filesystem::remove_all(Dir, ec);
  }

  // A wizard generator of the family with its pages made.
  TFootprintGenerator& Make(TFootprintGeneratorClass Class, const std::string& Prefix) {
    Generator = Class(Prefix, Painter, Preview);
    Generator->SaveOnDestroy = false;
    Generator->CreatePages();
    return *Generator;
  }
  TPackagePage& Page(int Index) {
    TFrameInfo info;
    Generator->GetPageInfo(Index, info);
    auto* page = dynamic_cast<TPackagePage*>(info.Frame);
    EXPECT_NE(page, nullptr) << Index;
    return *page;
  }
  // Shows page Index on the form and loads it, as the wizard enters a page.
  TPackagePage& Enter(int Index) {
    TPackagePage& p = Page(Index);
    if (Shown && Shown != &p) Shown->Hide();
    p.SetParent(Form.get());
    p.SetBounds(8, 8, TPackagePage::PageWidth, TPackagePage::PageHeight);
    p.Show();
    Shown = &p;
    EXPECT_TRUE(Generator->LoadPage(&p));
    return p;
  }
  template <class T = vcl::TControl>
  static T* Get(TPackagePage& P, const std::string& Name) {
    auto* c = dynamic_cast<T*>(P.Control(Name));
    EXPECT_NE(c, nullptr) << P.ClassName() << "." << Name;
    return c;
  }
  static ui::TXPEdit* Edit(TPackagePage& P, const std::string& Name) { return Get<ui::TXPEdit>(P, Name); }
  static ui::TXPCheckBox* Box(TPackagePage& P, const std::string& Name) { return Get<ui::TXPCheckBox>(P, Name); }
  // Types Text into the edit as a user would (focus, select all, type) and leaves it with Tab.
  void TypeAndTab(ui::TCustomXPEdit* E, const std::string& Text) {
    Driver.Click(*E);
    E->SelectAll();
    Driver.Type(Text);
    Driver.PressKey(vcl::VK_TAB);
  }
  void Png(const std::string& Name) {
    std::filesystem::create_directories(std::string(PS_TEST_ARTIFACTS) + "/pages");
    vcl::TTestDriver::RenderToPNG(*Form, std::string(PS_TEST_ARTIFACTS) + "/pages/" + Name + ".png");
  }

  vcl::TTestDriver Driver;
  std::filesystem::path Dir;
  std::unique_ptr<pcbhost::Host> Host;
  IPtr<IExternalForm> Painter;
  std::unique_ptr<vcl::TForm> Form;
  TExternalFormComponent* Preview = nullptr;
  TFootprintGeneratorPtr Generator;
  TPackagePage* Shown = nullptr;
};

}  // namespace pagetest
