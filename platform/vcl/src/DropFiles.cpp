/*
 * Keeps a process-wide list of windowed controls that take dropped files and routes a drop at a
 * screen point to one of them. DropFilesAt picks the first showing form in Screen's order that
 * contains the point, takes the deepest control there, and walks up the parent chain to the first
 * registered TWinControl. That control gets WM_DROPFILES with a TDropFiles record that lives only
 * for the call.
 */
#include "vcl/DropFiles.h"

#include <algorithm>

#include "vcl/Forms.h"

namespace vcl {

namespace {
std::vector<TWinControl*>& Registered() {
  static std::vector<TWinControl*> list;
  return list;
}
}  // namespace

void DragAcceptFiles(TWinControl* Control, bool Accept) {
  auto& r = Registered();
  // Removing first keeps each control in the list at most once, so a second registration still
  // needs only one removal.
  r.erase(std::remove(r.begin(), r.end(), Control), r.end());
  if (Accept && Control) r.push_back(Control);
}

bool AcceptsFiles(const TWinControl* Control) {
  const auto& r = Registered();
  return std::find(r.begin(), r.end(), Control) != r.end();
}

TWinControl* DropFilesAt(TPoint ScreenPos, std::vector<std::string> Files) {
  TCustomForm* top = nullptr;
  for (TCustomForm* f : Screen().Forms())
    if (f->Showing() && f->BoundsRect().Contains(ScreenPos)) {
      top = f;
      break;
    }
  if (!top) return nullptr;
  TControl* c = top->DeepControlAtPos(top->ScreenToClient(ScreenPos));
  if (!c) c = top;
  for (; c; c = c->Parent()) {
    auto* w = dynamic_cast<TWinControl*>(c);
    if (!w || !AcceptsFiles(w)) continue;
    TDropFiles drop{std::move(Files), w->ScreenToClient(ScreenPos)};
    Application().SendRouted(w, WM_DROPFILES, reinterpret_cast<intptr_t>(&drop), 0);
    return w;  // the list is released here, with the record
  }
  return nullptr;
}

}  // namespace vcl
