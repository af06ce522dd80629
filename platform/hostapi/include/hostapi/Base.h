// Base of every interface that crosses the host/module boundary.
#pragma once
#include <dlfcn.h>

#include <cstdint>
#include <cstdio>
#include <type_traits>
#include <cstring>
#include <stdexcept>
#include <string>
#include <utility>

using HRESULT = int32_t;
constexpr HRESULT S_OK = 0;
constexpr HRESULT S_FALSE = 1;
constexpr HRESULT E_UNEXPECTED = static_cast<HRESULT>(0x8000FFFFu);
constexpr HRESULT E_NOINTERFACE = static_cast<HRESULT>(0x80004002u);
constexpr HRESULT E_POINTER = static_cast<HRESULT>(0x80004003u);
constexpr HRESULT E_FAIL = static_cast<HRESULT>(0x80004005u);
constexpr HRESULT E_INVALIDARG = static_cast<HRESULT>(0x80070057u);
constexpr HRESULT E_ACCESSDENIED = static_cast<HRESULT>(0x80070005u);
inline bool Succeeded(HRESULT hr) { return hr >= 0; }
inline bool Failed(HRESULT hr) { return hr < 0; }

// Opaque window or object handle; never a truncated pointer.
using HandleValue = intptr_t;

struct GUID {
  uint32_t Data1;
  uint16_t Data2, Data3;
  uint8_t Data4[8];
  friend bool operator==(const GUID& a, const GUID& b) { return std::memcmp(&a, &b, sizeof(GUID)) == 0; }
};

// Every interface: reference counted, with QueryInterface. Methods return a status.
struct IInterface {
  static constexpr GUID IID = {0x00000000, 0x0000, 0x0000, {0xC0, 0, 0, 0, 0, 0, 0, 0x46}};
  virtual HRESULT QueryInterface(const GUID& iid, void** obj) = 0;
  virtual uint32_t AddRef() = 0;
  virtual uint32_t Release() = 0;

 protected:
  ~IInterface() = default;
};

// Raised by a caller when a host method returns a failing status.
class EOleError : public std::runtime_error {
 public:
  EOleError(HRESULT code, const std::string& msg) : std::runtime_error(msg), Code(code) {}
  HRESULT Code;
};

// A failing status in words, for messages people read.
inline const char* DescribeStatus(HRESULT hr) {
  switch (hr) {
    case E_UNEXPECTED: return "an unexpected failure";
    case E_NOINTERFACE: return "the object does not offer what was asked of it";
    case E_POINTER: return "a value that was needed was missing";
    case E_INVALIDARG: return "a value that was given is not valid";
    default: return "the call failed";
  }
}

// The reason the failing call left in the host's error information (taken, so that it is not
// told twice), else the status in words.
inline std::string FailureReason(HRESULT hr) {
  using GetProc = int32_t (*)(std::string*, std::string*);
  using ClearProc = void (*)();
  std::string source, description;
  if (auto get = reinterpret_cast<GetProc>(dlsym(RTLD_DEFAULT, "ErrorInfo_Get"))) {
    if (get(&source, &description) == 0) description.clear();
    if (auto clear = reinterpret_cast<ClearProc>(dlsym(RTLD_DEFAULT, "ErrorInfo_Clear"))) clear();
  }
  return description.empty() ? std::string(DescribeStatus(hr)) : description;
}

inline void OleCheck(HRESULT hr, const char* what = nullptr) {
  if (Failed(hr)) throw EOleError(hr, std::string(what ? what : "A host call failed") + ": " + FailureReason(hr));
}

// Counted reference to an interface.
template <class T>
class IPtr {
 public:
  IPtr() = default;
  IPtr(std::nullptr_t) {}
  explicit IPtr(T* p, bool addRef = true) : p_(p) { if (p_ && addRef) p_->AddRef(); }
  IPtr(const IPtr& o) : p_(o.p_) { if (p_) p_->AddRef(); }
  IPtr(IPtr&& o) noexcept : p_(std::exchange(o.p_, nullptr)) {}
  template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
  IPtr(const IPtr<U>& o) : p_(o.get()) { if (p_) p_->AddRef(); }
  ~IPtr() { reset(); }
  IPtr& operator=(const IPtr& o) { IPtr(o).swap(*this); return *this; }
  IPtr& operator=(IPtr&& o) noexcept { IPtr(std::move(o)).swap(*this); return *this; }
  IPtr& operator=(std::nullptr_t) { reset(); return *this; }
  void reset() { if (p_) { T* p = p_; p_ = nullptr; p->Release(); } }
  void swap(IPtr& o) noexcept { std::swap(p_, o.p_); }
  T* get() const { return p_; }
  T* operator->() const { return p_; }
  explicit operator bool() const { return p_ != nullptr; }
  // Out-parameter slot: releases what is held and hands out the address.
  T** put() { reset(); return &p_; }
  // Takes over a reference without adding one.
  static IPtr Attach(T* p) { return IPtr(p, false); }
  T* detach() { return std::exchange(p_, nullptr); }

 private:
  T* p_ = nullptr;
};

// QueryInterface cast; empty when the object does not offer the interface.
template <class T, class U>
IPtr<T> Supports(U* obj) {
  if (!obj) return {};
  void* out = nullptr;
  if (Failed(obj->QueryInterface(T::IID, &out)) || !out) return {};
  return IPtr<T>::Attach(static_cast<T*>(out));
}
template <class T, class U>
IPtr<T> Supports(const IPtr<U>& obj) { return Supports<T>(obj.get()); }
