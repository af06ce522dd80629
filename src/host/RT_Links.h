// Opening links: web addresses in the desktop's browser, PDF files at a page, documents of the
// host in their views, the rest through the host's navigation or its task panel.
#pragma once
#include <string>

#include "hostapi/Client.h"

// "http", "https" or "ftp", letter case ignored.
bool IsWebScheme(const std::string& Scheme);
// Splits "scheme:rest" into its scheme (empty when none) and the part after it.
void SplitLink(const std::string& Link, std::string& Scheme, std::string& Path);
// Hands a file or address to the desktop (xdg-open, with an argument vector) on a desktop host.
bool ShellOpen(const std::string& FileOrUrl);
// Only when the host says to use an external browser and the link is a web address.
bool OpenInExternalBrowser(const std::string& Link);
// The external browser, else the task panel ("PickATask") when it handles links.
bool OpenLink(const std::string& Link);
// "file.pdf#page=N": Link becomes the help file's path, Page N (-1 when N is not a number).
bool ExtractPdfPage(std::string& Link, int& Page);
// The link of a view: its document's own link, or its file name with "?ViewName=" and the
// view's name when the document has more than one view, then the view's parameters.
std::string GetViewLink(IServerView* View);
bool ViewMatchesLink(IServerView* View, const std::string& Link);
// The first view over every server module, document and view in the host's order.
IPtr<IServerView> FindViewForLink(const std::string& Link);
// Opens the link where it belongs.
bool NavigateToLink(const std::string& Link);
