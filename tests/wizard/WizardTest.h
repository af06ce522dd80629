// A test of the real wizard with every family's pages, run in a folder of its own that is the
// current folder while it runs (new libraries are named after their footprints there).
#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "AllFamiliesWizard.h"
#include "FootprintGenerator_BaseTypes.h"
#include "PatternsmithGeneratorForm.h"
#include "XPWizard.h"
#include "vcl/TreeList.h"

class TWizardTest : public ::testing::Test {
 protected:
  explicit TWizardTest(const std::string& Prefix) : Wizard(Prefix) {}
  void SetUp() override {
    OldCwd = std::filesystem::current_path();
    std::filesystem::current_path(Dir);
  }
  void TearDown() override {
    Close();
    std::filesystem::current_path(OldCwd);
  }
  // The wizard on the first page of the family in list row Row.
  TForm_Patternsmith& OpenRow(int Row) {
    Form = std::make_unique<TForm_Patternsmith>(nullptr);
    return ShowFamily(Row);
  }
  TForm_Patternsmith& Open(const std::string& Family) {
    Form = std::make_unique<TForm_Patternsmith>(nullptr);
    const int row = Form->FamilyRow(Family);
    EXPECT_GE(row, 0) << Family;
    return ShowFamily(row);
  }
  // As the modal loop leaves the wizard: hidden first, so nothing it holds is validated again.
  // The values typed are not stored for the next case.
  void Close() {
    if (!Form) return;
    Form->Hide();
    for (TFootprintGenerator* g : Form->Generators()) g->SaveOnDestroy = false;
    Form.reset();
  }
  virtual void Next() { Driver->Click(*Form->XPWizard->NextButton()); }

 private:
  TForm_Patternsmith& ShowFamily(int Row) {
    Form->Show();
    Driver->ProcessMessages();
    Next();
    Form->TreeList_FootprintTypes->SetFocusedNode(Form->TreeList_FootprintTypes->Items(Row));
    Next();
    return *Form;
  }

 protected:

  TAllFamiliesWizardHost Wizard;
  const std::filesystem::path& Dir = Wizard.Dir;
  vcl::TTestDriver* Driver = Wizard.Driver.get();
  std::filesystem::path OldCwd;
  std::unique_ptr<TForm_Patternsmith> Form;
};
