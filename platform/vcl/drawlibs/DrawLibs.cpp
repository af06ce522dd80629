// Entry points of the drawing stack (cairo, pango, fontconfig and the GLib object system) for a
// library that must not load it at start: a headless batch draws nothing, and loading that stack
// costs more than the rest of a one-row run. Each function named in DrawLibsSymbols.inc is a
// jump through a slot of this library; the first call through any slot loads the stack, fills
// every slot and goes on into the real function with its arguments untouched. The stubs are
// hidden, so each library that links this has slots of its own and never interposes on the real
// functions for anyone else.
#include <dlfcn.h>

#include <cstdio>
#include <cstdlib>
#include <mutex>

#if !defined(__x86_64__) || !defined(__ELF__)
#error "the drawing-library stubs are written for x86-64 ELF"
#endif

// The slot of each function starts at its own first-call entry, which passes the slot's address
// (in r11, free at a call) to the common entry.
#define DRAWLIBS_SYMBOL(Name)                                                                     \
  extern "C" __attribute__((visibility("hidden"))) void drawlibs_first_##Name();                 \
  extern "C" __attribute__((visibility("hidden"))) void* drawlibs_slot_##Name;                   \
  void* drawlibs_slot_##Name = reinterpret_cast<void*>(&drawlibs_first_##Name);                  \
  asm(".text\n"                                                                                  \
      ".globl " #Name "\n.hidden " #Name "\n.type " #Name ",@function\n" #Name ":\n"             \
      "\tjmp *drawlibs_slot_" #Name "(%rip)\n"                                                   \
      ".size " #Name ", .-" #Name "\n"                                                           \
      ".globl drawlibs_first_" #Name "\n.hidden drawlibs_first_" #Name "\n"                      \
      ".type drawlibs_first_" #Name ",@function\ndrawlibs_first_" #Name ":\n"                    \
      "\tleaq drawlibs_slot_" #Name "(%rip), %r11\n"                                             \
      "\tjmp drawlibs_first_call\n"                                                              \
      ".size drawlibs_first_" #Name ", .-drawlibs_first_" #Name "\n");
#include "DrawLibsSymbols.inc"
#undef DRAWLIBS_SYMBOL

extern "C" __attribute__((visibility("hidden"))) void drawlibs_load_all();

// Keeps every argument register (rax holds the vector count of a variadic call), loads the
// stack, then jumps on through the slot, now filled.
asm(".text\n"
    ".hidden drawlibs_first_call\n"
    ".type drawlibs_first_call,@function\n"
    "drawlibs_first_call:\n"
    "\tpushq %rbp\n"
    "\tmovq %rsp, %rbp\n"
    "\tpushq %r11\n"
    "\tpushq %rdi\n"
    "\tpushq %rsi\n"
    "\tpushq %rdx\n"
    "\tpushq %rcx\n"
    "\tpushq %r8\n"
    "\tpushq %r9\n"
    "\tpushq %rax\n"
    "\tsubq $128, %rsp\n"
    "\tmovdqu %xmm0, 0(%rsp)\n"
    "\tmovdqu %xmm1, 16(%rsp)\n"
    "\tmovdqu %xmm2, 32(%rsp)\n"
    "\tmovdqu %xmm3, 48(%rsp)\n"
    "\tmovdqu %xmm4, 64(%rsp)\n"
    "\tmovdqu %xmm5, 80(%rsp)\n"
    "\tmovdqu %xmm6, 96(%rsp)\n"
    "\tmovdqu %xmm7, 112(%rsp)\n"
    "\tcall drawlibs_load_all\n"
    "\tmovdqu 0(%rsp), %xmm0\n"
    "\tmovdqu 16(%rsp), %xmm1\n"
    "\tmovdqu 32(%rsp), %xmm2\n"
    "\tmovdqu 48(%rsp), %xmm3\n"
    "\tmovdqu 64(%rsp), %xmm4\n"
    "\tmovdqu 80(%rsp), %xmm5\n"
    "\tmovdqu 96(%rsp), %xmm6\n"
    "\tmovdqu 112(%rsp), %xmm7\n"
    "\taddq $128, %rsp\n"
    "\tpopq %rax\n"
    "\tpopq %r9\n"
    "\tpopq %r8\n"
    "\tpopq %rcx\n"
    "\tpopq %rdx\n"
    "\tpopq %rsi\n"
    "\tpopq %rdi\n"
    "\tpopq %r11\n"
    "\tpopq %rbp\n"
    "\tjmp *(%r11)\n"
    ".size drawlibs_first_call, .-drawlibs_first_call\n");

namespace {

// By their run-time names: the same objects whoever else has loaded them.
const char* const kLibraries[] = {"libcairo.so.2",      "libpango-1.0.so.0",   "libpangoft2-1.0.so.0",
                                  "libpangocairo-1.0.so.0", "libgobject-2.0.so.0", "libglib-2.0.so.0",
                                  "libfontconfig.so.1"};

[[noreturn]] void Fail(const char* What, const char* Detail) {
  std::fprintf(stderr, "The drawing libraries could not be loaded: %s (%s)\n", What, Detail ? Detail : "");
  std::abort();
}

void LoadAll() {
  void* Handles[sizeof kLibraries / sizeof kLibraries[0]];
  size_t i = 0;
  for (const char* Library : kLibraries) {
    Handles[i] = dlopen(Library, RTLD_NOW | RTLD_GLOBAL);
    if (!Handles[i]) Fail(Library, dlerror());
    ++i;
  }
  auto Find = [&](const char* Name) {
    for (void* Handle : Handles)
      if (void* Address = dlsym(Handle, Name)) return Address;
    Fail(Name, "no library has it");
  };
#define DRAWLIBS_SYMBOL(Name) __atomic_store_n(&drawlibs_slot_##Name, Find(#Name), __ATOMIC_RELEASE);
#include "DrawLibsSymbols.inc"
#undef DRAWLIBS_SYMBOL
}

std::once_flag Loaded;

}  // namespace

extern "C" void drawlibs_load_all() { std::call_once(Loaded, LoadAll); }
