#include "RT_CodeHooks.h"

#include <fcntl.h>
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

void InstallCodeHook(void* Target, void* Replacement, TCodeHook& Hook) {
  Hook.Address = nullptr;
  if (!Target || !Replacement) return;
  const int64_t displacement =
      static_cast<int64_t>(reinterpret_cast<uintptr_t>(Replacement) - (reinterpret_cast<uintptr_t>(Target) + 5));
  if (displacement < INT32_MIN || displacement > INT32_MAX) return;
  std::memcpy(Hook.SavedBytes, Target, sizeof Hook.SavedBytes);
  uint8_t jump[5] = {0xE9};
  const int32_t d = static_cast<int32_t>(displacement);
  std::memcpy(jump + 1, &d, sizeof d);  // little-endian on x86-64
  if (WriteOwnProcessMemory(Target, jump, sizeof jump)) Hook.Address = Target;
}

void UninstallCodeHook(TCodeHook& Hook) {
  if (!Hook.Address) return;
  WriteOwnProcessMemory(Hook.Address, Hook.SavedBytes, sizeof Hook.SavedBytes);
  Hook.Address = nullptr;
}
