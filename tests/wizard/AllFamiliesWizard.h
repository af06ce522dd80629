// The real wizard with the pages of all 21 families, for tests that walk it: the page factories,
// and a scripted in-process host with the PCB editor in a settings folder of its own.
#pragma once
#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <string>

#include "BGAPages.h"
#include "BQFPPages.h"
#include "CFPPages.h"
#include "CQFPPages.h"
#include "Chip2PinSMPages.h"
#include "DPAKPages.h"
#include "LeadlessCCPages.h"
#include "MELFComponentsPages.h"
#include "MoldedComponentsPages.h"
#include "PLCCsqPages.h"
#include "PrecisionWireWoundPages.h"
#include "QFN2ROWPages.h"
#include "QFNPages.h"
#include "QFPPages.h"
#include "SOICJPages.h"
#include "SOICPages.h"
#include "SOPPages.h"
#include "SOT143_343Pages.h"
#include "SOT223Pages.h"
#include "SOT23Pages.h"
#include "SOT89Pages.h"
#include "RT_ClientServerInterface.h"
#include "pcbhost/Host.h"
#include "vcl/TestDriver.h"

inline void RegisterAllPages() {
  RegisterSOICPages();
  RegisterSOPPages();
  RegisterSOICJPages();
  RegisterCFPPages();
  RegisterSOT23Pages();
  RegisterSOT143_343Pages();
  RegisterSOT223Pages();
  RegisterDPAKPages();
  RegisterSOT89Pages();
  RegisterQFPPages();
  RegisterBQFPPages();
  RegisterCQFPPages();
  RegisterPLCCsqPages();
  RegisterQFNPages();
  RegisterQFN2ROWPages();
  RegisterLeadlessCCPages();
  RegisterBGAPages();
  RegisterChip2PinSMPages();
  RegisterMoldedComponentsPages();
  RegisterMELFComponentsPages();
  RegisterPrecisionWireWoundPages();
}

// A fresh folder (removed at the end) with the host's settings under home/, the host as the
// module's client with its PCB server running, message dialogs as forms a test answers, the
// test driver, and every family's pages.
struct TAllFamiliesWizardHost {
  explicit TAllFamiliesWizardHost(const std::string& Prefix) {
    std::string tmpl = (std::filesystem::temp_directory_path() / (Prefix + "-XXXXXX")).string();
    if (!mkdtemp(tmpl.data())) throw std::runtime_error("no temporary folder");
    Dir = tmpl;
    pcbhost::HostOptions o;
    o.Home = (Dir / "home").string();
    o.Scripted = true;
    Host = std::make_unique<pcbhost::Host>(o);
    SetClient(Host->Client());
    Host->StartPcbServer();
    Driver = std::make_unique<vcl::TTestDriver>();
    RegisterAllPages();
  }
  ~TAllFamiliesWizardHost() {
    Driver.reset();
    SetClient(nullptr);
    Host.reset();
    std::error_code ec;
    std::filesystem::remove_all(Dir, ec);
  }
  std::filesystem::path Dir;
  std::unique_ptr<pcbhost::Host> Host;
  std::unique_ptr<vcl::TTestDriver> Driver;
};
