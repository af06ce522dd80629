// The module's host bindings in a process that exports none of the host's functions.
#include <gtest/gtest.h>

#include "ClientProcs.h"
#include "HostTestSupport.h"
#include "RT_ClientServerInterface.h"
#include "RT_Workspace.h"
#include "Rt_Registry.h"
#include "Rt_Util.h"
#include "VFSAPI.h"

namespace {

// Every wrapper is called in a process that exports no host functions, and each must give its
// neutral result: empty interfaces and strings, false flags and a zero from UpdateFont. The bound
// check and the external-browser flag are the two expected to be true.
TEST(WithoutHost, WrappersGiveTheirNeutralResults) {
  EXPECT_TRUE(IsClientAPIBound());
  EXPECT_FALSE(GetClient());
  IPtr<IClient> c;
  GetClientInterface(c);
  EXPECT_FALSE(c);
  EXPECT_TRUE(GetUseExternalWebBrowser());  // the one neutral True
  EXPECT_FALSE(GetPrefUseLuna());
  EXPECT_FALSE(GetPrefHideFloatingPanels());
  EXPECT_FALSE(GetIntegratedHelpSystem());
  EXPECT_FALSE(GetUseSystemLocaleLanguage());
  EXPECT_FALSE(GetUseLocalizedDialogs());
  EXPECT_EQ(ExtractFileDirFromPath("/a/b.csv"), "");
  EXPECT_FALSE(GetTranslationManager());
  UIFontInfo f;
  EXPECT_EQ(UpdateFont(f), 0);
  EXPECT_EQ(GetHostApplicationDataFolder(), "");
}

TEST(WithoutHost, FilesRegistryAndWorkspaceAreAbsent) {
  hosttest::TempDir dir;
  hosttest::WriteFile(dir / "exists.csv", "x");
  EXPECT_FALSE(VFSFileExists(dir / "exists.csv"));  // the host's answer, not the disk's
  // With no host to map it, VFSAssign must hand back the path it was given, unchanged.
  EXPECT_EQ(VFSAssign(dir / "exists.csv"), dir / "exists.csv");
  IPtr<IWorkspace> w;
  // GetWorkspace reports S_OK but leaves the pointer empty, so a caller has to test the pointer
  // and not only the result code.
  EXPECT_EQ(GetWorkspace(w), S_OK);
  EXPECT_FALSE(w);
  EXPECT_FALSE(GetWorkspaceDocument("PickATask"));
  EXPECT_FALSE(HostRegistryCreateKey(hrLocalMachine, "\\Software\\Corvane\\TestMode"));
  EXPECT_FALSE(IsTestMode());
  RunHostProcess("WorkspaceManager:OpenObject", "FileName=x", 10, 0);  // no client: nothing happens
  // Standard error is captured because, with no host, the dialog is expected to print "caption:
  // text" there and answer OK.
  testing::internal::CaptureStderr();
  EXPECT_EQ(ShowDialogWithCaption("IPC Patternsmith", "Text", TDialogKind::Error, DialogButton::OK),
            DialogResult::OK);
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "IPC Patternsmith: Text\n");
}

}  // namespace
