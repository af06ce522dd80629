// The module loaded and unloaded in one process: what its start-up put into the class library
// goes with it, and what was there before is back.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <stdexcept>

#include "vcl/ComponentHooks.h"
#include "vcl/Dialogs.h"
#include "vcl/Forms.h"
#include "vcl/Graphics.h"
#include "vcl/TreeList.h"

using namespace vcl;

namespace {

const char kModule[] = PS_BINARY_DIR "/bin/libpatternsmith.so";

TEST(ModuleUnload, TheStartUpHooksGoWithTheModule) {
  TApplication& app = Application();
  int ours = 0;
  app.OnException = [&](TObject*, const std::exception&) { ++ours; };
  const TColor olderBtnFace = static_cast<TColor>(0x8000000F);
  const std::string named = ColorToString(olderBtnFace);
  ASSERT_NE(named, "clBtnFace");
  const TdxRowComparer comparer = DefaultRowComparer();

  void* module = dlopen(kModule, RTLD_NOW | RTLD_LOCAL);
  ASSERT_NE(module, nullptr) << dlerror();
  EXPECT_TRUE(app.OnTranslateString);
  EXPECT_TRUE(app.OnFormShowing);
  EXPECT_NE(ComponentLoadedHook, nullptr);
  EXPECT_EQ(ColorToString(olderBtnFace), "clBtnFace");  // the patch of the routine's entry
  EXPECT_NE(DefaultRowComparer(), comparer);
  EXPECT_TRUE(WideInplaceEditors().Text);

  ASSERT_EQ(dlclose(module), 0);
  EXPECT_EQ(dlopen(kModule, RTLD_NOW | RTLD_NOLOAD), nullptr) << "the module is still loaded";
  EXPECT_FALSE(app.OnTranslateString);
  EXPECT_FALSE(app.OnFormShowing);
  EXPECT_FALSE(app.OnControlInserted);
  EXPECT_FALSE(app.OnShowHint);
  EXPECT_FALSE(app.HintWindowClass);
  EXPECT_EQ(ComponentLoadedHook, nullptr);
  EXPECT_EQ(ColorToString(olderBtnFace), named);
  EXPECT_EQ(DefaultRowComparer(), comparer);
  EXPECT_FALSE(WideInplaceEditors().Text);
  EXPECT_FALSE(TOpenDialog::SetOwnDialog(nullptr));  // the module's own desktop dialog went too
  app.HandleException(nullptr, std::runtime_error("after the module"));
  EXPECT_EQ(ours, 1);  // the handler that was there before
  app.OnException = nullptr;
}

}  // namespace
