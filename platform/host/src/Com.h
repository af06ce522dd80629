// Reference counting for the host's interface objects.
#pragma once
#include <atomic>
#include <cstdint>

#include "hostapi/Base.h"

namespace pcbhost {

// Deleted when the last reference goes.
template <class... Interfaces>
class RefCounted : public Interfaces... {
 public:
  uint32_t AddRef() override { return ++refs_; }
  uint32_t Release() override {
    uint32_t r = --refs_;
    if (r == 0) delete this;
    return r;
  }

 protected:
  virtual ~RefCounted() = default;

 private:
  std::atomic<uint32_t> refs_{0};
};

template <class T>
IPtr<T> MakeRef(T* p) { return IPtr<T>(p); }

inline bool IsIID(const GUID& a, const GUID& b) { return a == b; }

// Out-parameter helper: hands out p with a reference added.
template <class T, class U>
HRESULT HandOut(U* p, T** out) {
  if (!out) return E_POINTER;
  *out = p;
  if (p) p->AddRef();
  return S_OK;
}

}  // namespace pcbhost
