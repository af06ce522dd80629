/*
 * Sends a link to whatever should open it. NavigateToLink resolves and splits the link through the
 * host's navigation when there is one, then tries in turn the external browser for web schemes, a
 * PDF at a page, the document behind the current view when it handles links, a view that already
 * shows the link, and the host's own navigation for files it knows. Whatever is left goes to
 * OpenLink, which tries the browser and then the task panel. Views are matched either by the
 * document's own answer to AcceptsLink or by the text GetViewLink builds.
 */
#include "RT_Links.h"

#include "ClientProcs.h"
#include "RT_ClientServerInterface.h"
#include "RT_Workspace.h"
#include "Rt_Util.h"
#include "VFSAPI.h"

namespace {
std::string Upper(std::string s) {
  for (auto& c : s)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 32);
  return s;
}

void ReplaceAll(std::string& s, char from, char to) {
  for (auto& c : s)
    if (c == from) c = to;
}
}  // namespace

bool IsWebScheme(const std::string& Scheme) {
  return SameTextEq(Scheme, "http") || SameTextEq(Scheme, "https") || SameTextEq(Scheme, "ftp");
}

void SplitLink(const std::string& Link, std::string& Scheme, std::string& Path) {
  Scheme.clear();
  Path = Link;
  auto colon = Link.find(':');
  if (colon == std::string::npos || colon < 2) return;  // none, or a drive letter
  for (size_t i = 0; i < colon; ++i) {
    char c = Link[i];
    bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (i > 0 && ((c >= '0' && c <= '9') || c == '+' ||
                                                                           c == '-' || c == '.'));
    if (!ok) return;
  }
  Scheme = Link.substr(0, colon);
  Path = Link.substr(colon + 1);
}

bool ShellOpen(const std::string& FileOrUrl) {
  if (!IsHostInteractive()) return false;
  return StartProgram({"xdg-open", FileOrUrl});
}

bool OpenInExternalBrowser(const std::string& Link) {
  if (!GetUseExternalWebBrowser()) return false;
  std::string scheme, path;
  SplitLink(Link, scheme, path);
  if (!IsWebScheme(scheme)) return false;
  // Once the link is a web address under that setting it counts as handled, whatever ShellOpen
  // returns.
  ShellOpen(Link);
  return true;
}

bool OpenLink(const std::string& Link) {
  if (OpenInExternalBrowser(Link)) return true;
  // OpenInExternalBrowser has already turned this link down, so the task panel is the only place
  // left; a panel that does not handle links gives False.
  IPtr<IServerDocument> Panel = GetWorkspaceDocument("PickATask");
  IPtr<ILinkHandler> Handler = Supports<ILinkHandler>(Panel);
  if (!Handler) return false;
  int32_t Handled = 0;
  OleCheck(Handler->HandleLink(Link, &Handled), "The task panel could not open the link");
  return Handled != 0;
}

bool ExtractPdfPage(std::string& Link, int& Page) {
  const std::string u = Upper(Link);
  auto at = u.find("#PAGE=");
  if (at == std::string::npos) return false;
  // The page text is cut from the original Link at the same index, since upper-casing ASCII keeps
  // positions; 6 is the length of "#PAGE=".
  const std::string num = Link.substr(at + 6);
  try {
    size_t used = 0;
    long v = std::stol(num, &used);
    // The number must fill the rest of the text: "#page=12" gives 12, while "#page=12x" or
    // "#page=" gives -1 and the link still counts as a PDF link.
    Page = (used == num.size() && v >= INT32_MIN && v <= INT32_MAX) ? static_cast<int>(v) : -1;
  } catch (const std::exception&) {
    Page = -1;
  }
  const std::string file = Link.substr(0, at);
  auto dot = file.rfind('.');
  auto sep = file.find_last_of("/\\");
  // A dot before the last separator belongs to a folder, so "a.d/file#page=2" is not a PDF link;
  // the extension test ignores letter case. On False, Link is untouched, though Page may already
  // be set.
  if (dot == std::string::npos || (sep != std::string::npos && dot < sep) || Upper(file.substr(dot)) != ".PDF")
    return false;
  Link = ResolveHelpFilePath(file);
  return true;
}

std::string GetViewLink(IServerView* View) {
  if (!View) return {};
  IPtr<IServerDocument> Doc;
  OleCheck(View->GetOwnerDocument(Doc.put()), "Cannot get the view's document");
  if (!Doc) return {};
  std::string link;
  if (IPtr<INavigableDocument> Nav = Supports<INavigableDocument>(Doc)) {
    OleCheck(Nav->GetCurrentLink(&link), "Cannot get the document's link");
    return link;
  }
  OleCheck(Doc->GetFileName(&link), "Cannot get the document's file name");
  int32_t views = 0;
  OleCheck(Doc->GetViewCount(&views), "Cannot count the document's views");
  // With one view the file name alone identifies it. With more, "?ViewName=" and the name are
  // added and the parameters then follow after ";" instead of "?"; e.g. two views, the one named V
  // with parameters "A=1|B=2", give "file?ViewName=V;A=1;B=2".
  if (views > 1) {
    std::string name;
    OleCheck(View->GetViewName(&name), "Cannot get the view's name");
    link += "?ViewName=" + name;
  }
  std::string params;
  OleCheck(View->GetParameters(&params), "Cannot get the view's parameters");
  ReplaceAll(params, '|', ';');
  if (!params.empty()) link += (views < 2 ? "?" : ";") + params;
  return link;
}

bool ViewMatchesLink(IServerView* View, const std::string& Link) {
  if (!View) return false;
  IPtr<IServerDocument> Doc;
  OleCheck(View->GetOwnerDocument(Doc.put()), "Cannot get the view's document");
  if (IPtr<INavigableDocument> Nav = Supports<INavigableDocument>(Doc)) {
    int32_t accepts = 0;
    OleCheck(Nav->AcceptsLink(Link, &accepts), "Cannot ask the document about a link");
    return accepts != 0;
  }
  // A document without links of its own is compared by the text GetViewLink builds, letter case
  // ignored.
  return SameTextEq(GetViewLink(View), Link);
}

IPtr<IServerView> FindViewForLink(const std::string& Link) {
  IPtr<IClient> C = GetClient();
  if (!C) return {};
  int32_t modules = 0;
  OleCheck(C->GetServerModuleCount(&modules), "Cannot count the host's server modules");
  for (int32_t m = 0; m < modules; ++m) {
    IPtr<IServerModule> Module;
    OleCheck(C->GetServerModule(m, Module.put()), "Cannot get a server module");
    // Empty modules, documents and views are skipped instead of ending the search.
    if (!Module) continue;
    int32_t docs = 0;
    OleCheck(Module->GetDocumentCount(&docs), "Cannot count a server module's documents");
    for (int32_t d = 0; d < docs; ++d) {
      IPtr<IServerDocument> Doc;
      OleCheck(Module->GetDocument(d, Doc.put()), "Cannot get a document");
      if (!Doc) continue;
      int32_t views = 0;
      OleCheck(Doc->GetViewCount(&views), "Cannot count a document's views");
      for (int32_t v = 0; v < views; ++v) {
        IPtr<IServerView> View;
        OleCheck(Doc->GetView(v, View.put()), "Cannot get a view");
        if (ViewMatchesLink(View.get(), Link)) return View;
      }
    }
  }
  return {};
}

bool NavigateToLink(const std::string& Link) {
  IPtr<IClient> C = GetClient();
  IPtr<INavigationSystem> Nav;
  if (C) OleCheck(C->GetNavigationSystem(Nav.put()), "Cannot reach the host's navigation");
  // 1. The host's names resolved; the link in its parts.
  std::string R = Link, Scheme, Path, Rest;
  // With the host's navigation, both the resolved link R and its parts come from the host; without
  // it, the local SplitLink works on the link as given.
  if (Nav) {
    OleCheck(Nav->ResolveLink(Link, &R), "The host could not resolve the link");
    OleCheck(Nav->SplitLink(R, &Scheme, &Path, &Rest), "The host could not split the link");
  } else {
    SplitLink(R, Scheme, Path);
  }
  // 2. A web address for the external browser.
  if (OpenInExternalBrowser(R)) return true;
  // 3. A PDF at a page.
  std::string Pdf = R;
  int Page = 0;
  if (ExtractPdfPage(Pdf, Page)) return OpenPdfAtPage(Pdf, Page);
  // Without a client there are no views to search, so the link goes straight to the browser or the
  // task panel.
  if (!C) return OpenLink(R);
  // 4. The current view's document opens links itself, unless it already shows this one.
  IPtr<IServerView> Current;
  OleCheck(C->GetCurrentView(Current.put()), "Cannot get the current view");
  if (Current) {
    IPtr<IServerDocument> Doc;
    OleCheck(Current->GetOwnerDocument(Doc.put()), "Cannot get the view's document");
    if (IPtr<ILinkHandler> Handler = Supports<ILinkHandler>(Doc)) {
      std::string Shown;
      IPtr<INavigableDocument> NavDoc = Supports<INavigableDocument>(Doc);
      if (NavDoc) OleCheck(NavDoc->GetCurrentLink(&Shown), "Cannot get the document's link");
      // The handler is called only when the document is not navigable or shows something else.
      // Either way the current document has taken the link and True is returned, whatever Handled
      // says.
      if (!NavDoc || !SameTextEq(Shown, R)) {
        int32_t Handled = 0;
        OleCheck(Handler->HandleLink(R, &Handled), "The document could not open the link");
      }
      return true;
    }
  }
  // 5. A view that already shows it.
  if (IPtr<IServerView> View = FindViewForLink(R)) {
    IPtr<IServerDocument> Doc;
    OleCheck(View->GetOwnerDocument(Doc.put()), "Cannot get the view's document");
    OleCheck(C->ShowDocument(Doc.get()), "The host could not show the document");
    if (IPtr<IActivatableView> A = Supports<IActivatableView>(View))
      OleCheck(A->Activated(), "The view could not be activated");
    return true;
  }
  // 6. A file of the host's: its own navigation; anything else to the browser or task panel.
  if (Nav && VFSFileExists(Path)) {
    IPtr<IInterface> Result;
    int32_t Handled = 0;
    OleCheck(Nav->ExecuteLink(0, &R, Result.put(), &Handled), "The host could not open the link");
    return true;
  }
  return OpenLink(R);
}
