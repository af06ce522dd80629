// A window that belongs to somebody else, embedded in a panel of ours (the preview painter).
#pragma once
#include <string>

#include "hostapi/Base.h"

struct IExternalFormHolder : IInterface {
  static constexpr GUID IID = {0x3E9A0F51, 0x77C2, 0x4B10, {0x9D, 0x21, 0x5A, 0x6E, 0x01, 0x0C, 0x03, 0x01}};
  // The external form asks its holder to repaint it.
  virtual HRESULT Invalidate() = 0;
  // The holder's window, into which a form of the class library is parented; 0 for none.
  virtual HRESULT GetHandle(HandleValue* Handle) {
    if (!Handle) return E_POINTER;
    *Handle = 0;
    return S_OK;
  }
  // Makes Handle the window whose dialog keys the holder's message loop processes.
  virtual HRESULT SetDialogHandle(HandleValue) { return S_OK; }
};

// {85961389-4EF1-4825-837C-ACB084EAD26D}
struct IExternalForm : IInterface {
  static constexpr GUID IID = {0x85961389, 0x4EF1, 0x4825, {0x83, 0x7C, 0xAC, 0xB0, 0x84, 0xEA, 0xD2, 0x6D}};
  // The form keeps a reference to its holder until SetHolder(nullptr).
  virtual HRESULT SetHolder(IExternalFormHolder* Holder) = 0;
  virtual HRESULT SetBounds(int32_t Left, int32_t Top, int32_t Width, int32_t Height) = 0;
  virtual HRESULT Show() = 0;
  virtual HRESULT Hide() = 0;
  // Draws into a cairo context (cairo_t*) at the current bounds' size, origin at the top left.
  virtual HRESULT Paint(void* CairoContext) = 0;
  virtual HRESULT GetCaption(std::string* Caption) = 0;
  virtual HRESULT GetBounds(int32_t* Left, int32_t* Top, int32_t* Width, int32_t* Height) {
    if (Left) *Left = 0;
    if (Top) *Top = 0;
    if (Width) *Width = 0;
    if (Height) *Height = 0;
    return S_OK;
  }
  // The form's window; 0 for a form without one.
  virtual HRESULT GetHandle(HandleValue* Handle) {
    if (!Handle) return E_POINTER;
    *Handle = 0;
    return S_OK;
  }
  virtual HRESULT SetFocus() { return S_OK; }
  // Focuses the first control in tab order that is a tab stop.
  virtual HRESULT FocusFirstControl() { return S_OK; }
  // The holder's window is there (its GetHandle answers it): the form goes into it and shows. A
  // form that only paints into its holder has no window to put there and just shows.
  virtual HRESULT Attach() { return Show(); }
  // The holder's window is about to go: the form leaves it.
  virtual HRESULT Detach() { return Hide(); }
};

// An options page the host shows in its preferences: the form behind it answers.
struct IOptionsPage : IInterface {
  static constexpr GUID IID = {0x3E9A0F51, 0x77C2, 0x4B10, {0x9D, 0x21, 0x5A, 0x6E, 0x01, 0x0C, 0x03, 0x02}};
  virtual HRESULT GetModified(int32_t* Modified) = 0;
  virtual HRESULT ClearModified(int32_t* Done) = 0;
  virtual HRESULT LoadFromOptions(int32_t* Done) = 0;
  virtual HRESULT SaveToOptions(int32_t* Done) = 0;
  virtual HRESULT SetDefaultState(int32_t* Done) = 0;
  virtual HRESULT CanClose(int32_t* CanClose) = 0;
  // -1 when the page has no help topic.
  virtual HRESULT GetHelpContext(int32_t* Context) = 0;
};

// Where the host gets the options pages of a module.
struct IOptionsPageProvider : IInterface {
  static constexpr GUID IID = {0x3E9A0F51, 0x77C2, 0x4B10, {0x9D, 0x21, 0x5A, 0x6E, 0x01, 0x0C, 0x03, 0x03}};
  virtual HRESULT CreateOptionsPage(const std::string& Name, IOptionsPage** Page) = 0;
  virtual HRESULT BeginOptionsPages() = 0;
  virtual HRESULT EndOptionsPages() = 0;
};

// A view of a document's options: an external form the host embeds, answering for its form.
struct IDocumentOptionsView : IInterface {
  static constexpr GUID IID = {0x3E9A0F51, 0x77C2, 0x4B10, {0x9D, 0x21, 0x5A, 0x6E, 0x01, 0x0C, 0x03, 0x04}};
  virtual HRESULT GetModified(int32_t* Modified) = 0;
  virtual HRESULT ClearModified() = 0;
  virtual HRESULT LoadFromDocument(IInterface* Document) = 0;
  virtual HRESULT SaveToDocument(IInterface* Document) = 0;
  virtual HRESULT SetDefaultState() = 0;
  virtual HRESULT CanClose(int32_t* CanClose) = 0;
  virtual HRESULT GetHelpContext(int32_t* Context) = 0;
  virtual HRESULT GetOptionsName(std::string* Name) = 0;
  virtual HRESULT ApplyChanges(int32_t* Applied) = 0;
};
