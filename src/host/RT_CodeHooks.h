// Patching a routine's first bytes with a jump to a replacement (x86-64), and writing into
// the own process's code through the system's process-memory write.
#pragma once
#include <cstddef>
#include <cstdint>

struct TCodeHook {
  void* Address = nullptr;  // the patched routine; null while nothing is patched
  uint8_t SavedBytes[5] = {};
  void* Stub = nullptr;     // the jump stub of a far replacement, while the patch lives
};

// Writes Size bytes at Address of this process (also into read-only code pages); True exactly
// when all of them were written.
bool WriteOwnProcessMemory(void* Address, const void* Buffer, size_t Size);
// Saves Target's first five bytes in Hook and writes over them a relative jump (E9 and the
// 32-bit displacement Replacement - (Target + 5)). Hook.Address is Target on success, else
// null. A replacement more than 2 GiB away (the module and the class library are separate
// objects in a 64-bit address space) is reached through a jump stub placed within reach.
void InstallCodeHook(void* Target, void* Replacement, TCodeHook& Hook);
// Writes the saved bytes back when Hook holds a patch; Hook is empty afterwards.
void UninstallCodeHook(TCodeHook& Hook);

// The address of a routine, for the two above.
template <class F>
void* CodeAddress(F* Routine) {
  return reinterpret_cast<void*>(Routine);
}
