#include "RT_Links.h"

#include "ClientProcs.h"
#include "RT_ClientServerInterface.h"
#include "Rt_Util.h"

namespace {
std::string Upper(std::string s) {
  for (auto& c : s)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 32);
  return s;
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
  ShellOpen(Link);
  return true;
}

bool ExtractPdfPage(std::string& Link, int& Page) {
  const std::string u = Upper(Link);
  auto at = u.find("#PAGE=");
  if (at == std::string::npos) return false;
  const std::string num = Link.substr(at + 6);
  try {
    size_t used = 0;
    long v = std::stol(num, &used);
    Page = (used == num.size() && v >= INT32_MIN && v <= INT32_MAX) ? static_cast<int>(v) : -1;
  } catch (const std::exception&) {
    Page = -1;
  }
  const std::string file = Link.substr(0, at);
  auto dot = file.rfind('.');
  auto sep = file.find_last_of("/\\");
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
  OleCheck(Doc->GetFileName(&link), "Cannot get the document's file name");
  int32_t views = 0;
  OleCheck(Doc->GetViewCount(&views), "Cannot count the document's views");
  if (views > 1) {
    std::string name;
    OleCheck(View->GetViewName(&name), "Cannot get the view's name");
    link += "?ViewName=" + name;
  }
  return link;
}

bool NavigateToLink(const std::string& Link) {
  if (OpenInExternalBrowser(Link)) return true;
  std::string pdf = Link;
  int page = 0;
  if (ExtractPdfPage(pdf, page)) return OpenPdfAtPage(pdf, page);
  IPtr<IClient> C = GetClient();
  if (!C) return false;
  IPtr<INavigationSystem> Nav;
  OleCheck(C->GetNavigationSystem(Nav.put()), "Cannot reach the host's navigation");
  if (!Nav) return false;
  OleCheck(Nav->NavigateTo(Link), "The host could not open the link");
  return true;
}
