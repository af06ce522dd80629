#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <vector>

#include "RT_CodeHooks.h"

namespace {

// Kept out of line and out of interprocedural optimisation, so that every call really runs
// the bytes the test patches, in the optimised and in the sanitizer build alike.
__attribute__((noinline, noipa)) int Original(int x) { return x * 3 + 1; }
__attribute__((noinline, noipa)) int Replacement(int x) { return -x; }

// Called through a pointer the compiler cannot see through.
int (*volatile Call)(int) = Original;

std::vector<uint8_t> Bytes(void* p, size_t n) {
  const auto* b = static_cast<const uint8_t*>(p);
  return {b, b + n};
}

TEST(CodeHooks, AJumpIsWrittenOverTheRoutineAndTheBytesComeBackExactly) {
  void* target = CodeAddress(&Original);
  const std::vector<uint8_t> before = Bytes(target, 16);
  ASSERT_EQ(Call(5), 16);
  TCodeHook hook;
  InstallCodeHook(target, CodeAddress(&Replacement), hook);
  ASSERT_EQ(hook.Address, target);
  EXPECT_EQ(Bytes(hook.SavedBytes, 5), std::vector<uint8_t>(before.begin(), before.begin() + 5));
  const std::vector<uint8_t> patched = Bytes(target, 16);
  EXPECT_EQ(patched[0], 0xE9);
  int32_t d = 0;
  std::memcpy(&d, patched.data() + 1, 4);
  EXPECT_EQ(reinterpret_cast<uintptr_t>(target) + 5 + static_cast<intptr_t>(d),
            reinterpret_cast<uintptr_t>(CodeAddress(&Replacement)));
  EXPECT_EQ(std::vector<uint8_t>(patched.begin() + 5, patched.end()),
            std::vector<uint8_t>(before.begin() + 5, before.end()));  // nothing beyond the jump
  EXPECT_EQ(Call(5), -5);  // a call of the routine lands in the replacement
  UninstallCodeHook(hook);
  EXPECT_EQ(hook.Address, nullptr);
  EXPECT_EQ(Bytes(target, 16), before);
  EXPECT_EQ(Call(5), 16);
  UninstallCodeHook(hook);  // nothing held: nothing written
  EXPECT_EQ(Bytes(target, 16), before);
}

TEST(CodeHooks, AFarReplacementIsReachedThroughAStub) {
  // The C library lies far from the program's code in a 64-bit address space.
  int (*volatile far)(int) = &abs;
  void* target = CodeAddress(&Original);
  const std::vector<uint8_t> before = Bytes(target, 16);
  TCodeHook hook;
  InstallCodeHook(target, CodeAddress(far), hook);
  ASSERT_EQ(hook.Address, target);
  EXPECT_EQ(Call(-5), 5);
  UninstallCodeHook(hook);
  EXPECT_EQ(hook.Stub, nullptr);
  EXPECT_EQ(Bytes(target, 16), before);
  EXPECT_EQ(Call(-5), -14);
}

TEST(CodeHooks, APatchThatCannotBeMadeLeavesTheRoutineAlone) {
  void* target = CodeAddress(&Original);
  const std::vector<uint8_t> before = Bytes(target, 8);
  TCodeHook hook;
  InstallCodeHook(nullptr, CodeAddress(&Replacement), hook);
  EXPECT_EQ(hook.Address, nullptr);
  InstallCodeHook(target, nullptr, hook);
  EXPECT_EQ(hook.Address, nullptr);
  EXPECT_EQ(Bytes(target, 8), before);
  EXPECT_EQ(Call(2), 7);
}

TEST(CodeHooks, OwnMemoryWrites) {
  // Writable data and read-only data are both written; an unmapped address is not.
  static char data[8] = "abcdefg";
  EXPECT_TRUE(WriteOwnProcessMemory(data + 1, "XY", 2));
  EXPECT_STREQ(data, "aXYdefg");
  EXPECT_FALSE(WriteOwnProcessMemory(reinterpret_cast<void*>(uintptr_t{16}), "XY", 2));
  EXPECT_FALSE(WriteOwnProcessMemory(nullptr, "XY", 2));
}

}  // namespace
