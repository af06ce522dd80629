#include "RT_CodeHooks.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

bool WriteOwnProcessMemory(void* Address, const void* Buffer, size_t Size) {
  if (!Address || !Buffer) return false;
  if (Size == 0) return true;
  // The process's memory file writes through page protection, as a debugger's write does;
  // the instruction cache of x86 follows stores by itself.
  const int fd = ::open("/proc/self/mem", O_RDWR | O_CLOEXEC);
  if (fd < 0) return false;
  const auto* p = static_cast<const uint8_t*>(Buffer);
  size_t done = 0;
  while (done < Size) {
    const ssize_t n = ::pwrite(fd, p + done, Size - done, static_cast<off_t>(reinterpret_cast<uintptr_t>(Address) + done));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    done += static_cast<size_t>(n);
  }
  ::close(fd);
  return done == Size;
}

namespace {

bool Reachable(uintptr_t From, uintptr_t To, int32_t& Displacement) {
  const int64_t d = static_cast<int64_t>(To - (From + 5));
  if (d < INT32_MIN || d > INT32_MAX) return false;
  Displacement = static_cast<int32_t>(d);
  return true;
}

// A page within reach of Target holding an absolute jump to Replacement (jmp [rip+0] and the
// 8-byte address); null when no such page could be had.
void* MakeStub(uintptr_t Target, void* Replacement) {
  const long page = ::sysconf(_SC_PAGESIZE);
  const uintptr_t step = 1u << 20;
  for (uintptr_t distance = step; distance < (1u << 30); distance += step) {
    for (int side = 0; side < 2; ++side) {
      if (side == 0 && Target < distance) continue;
      const uintptr_t hint = (side == 0 ? Target - distance : Target + distance) & ~static_cast<uintptr_t>(page - 1);
      void* p = ::mmap(reinterpret_cast<void*>(hint), static_cast<size_t>(page), PROT_READ | PROT_WRITE,
                       MAP_PRIVATE | MAP_ANONYMOUS | MAP_FIXED_NOREPLACE, -1, 0);
      if (p == MAP_FAILED) continue;
      int32_t d = 0;
      if (!Reachable(Target, reinterpret_cast<uintptr_t>(p), d)) {
        ::munmap(p, static_cast<size_t>(page));
        continue;
      }
      auto* code = static_cast<uint8_t*>(p);
      const uint8_t jmp[6] = {0xFF, 0x25, 0, 0, 0, 0};
      std::memcpy(code, jmp, sizeof jmp);
      const uint64_t to = reinterpret_cast<uintptr_t>(Replacement);
      std::memcpy(code + sizeof jmp, &to, sizeof to);
      if (::mprotect(p, static_cast<size_t>(page), PROT_READ | PROT_EXEC) != 0) {
        ::munmap(p, static_cast<size_t>(page));
        return nullptr;
      }
      return p;
    }
  }
  return nullptr;
}

void FreeStub(void*& Stub) {
  if (Stub) ::munmap(Stub, static_cast<size_t>(::sysconf(_SC_PAGESIZE)));
  Stub = nullptr;
}

}  // namespace

void InstallCodeHook(void* Target, void* Replacement, TCodeHook& Hook) {
  Hook.Address = nullptr;
  FreeStub(Hook.Stub);
  if (!Target || !Replacement) return;
  const uintptr_t target = reinterpret_cast<uintptr_t>(Target);
  int32_t d = 0;
  if (!Reachable(target, reinterpret_cast<uintptr_t>(Replacement), d)) {
    Hook.Stub = MakeStub(target, Replacement);
    if (!Hook.Stub || !Reachable(target, reinterpret_cast<uintptr_t>(Hook.Stub), d)) {
      FreeStub(Hook.Stub);
      return;
    }
  }
  std::memcpy(Hook.SavedBytes, Target, sizeof Hook.SavedBytes);
  uint8_t jump[5] = {0xE9};
  std::memcpy(jump + 1, &d, sizeof d);  // little-endian on x86-64
  if (WriteOwnProcessMemory(Target, jump, sizeof jump)) Hook.Address = Target;
  else FreeStub(Hook.Stub);
}

void UninstallCodeHook(TCodeHook& Hook) {
  if (!Hook.Address) return;
  // The stub stays when the bytes could not be written back: the jump still leads through it.
  if (WriteOwnProcessMemory(Hook.Address, Hook.SavedBytes, sizeof Hook.SavedBytes)) FreeStub(Hook.Stub);
  Hook.Address = nullptr;
}
