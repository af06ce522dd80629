// The warning shown before a help document opens at its first page because the PDF viewer
// found cannot open a page.
#pragma once
#include <string>

#include "WinXPButtons.h"
#include "vcl/Forms.h"
#include "vcl/StdCtrls.h"

class TPdfPageWarning : public vcl::TForm {
 public:
  // ViewerName: the viewer that was found ("xdg-open").
  TPdfPageWarning(vcl::TComponent* AOwner, const std::string& ViewerName);
  vcl::TGraphicControl* WarningImage = nullptr;
  vcl::TLabel* Label1 = nullptr;
  vcl::TLabel* Label2 = nullptr;
  ui::TXPCheckBox* CheckBox1 = nullptr;
  vcl::TButton* ButtonOK = nullptr;
};

// Shows the warning modally; True when the user ticked "Don't show this again".
bool ShowPdfPageWarningForm(const std::string& ViewerName);
// Puts the form in the utilities' warning hook; done at load.
void InstallPdfPageWarningHook();
