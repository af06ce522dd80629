// The file-open dialog of our own controls: filter patterns in any letter case, filter choice,
// folders, typed names, several files, and names that must exist.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "XPCombo.h"
#include "XPEdits2.h"
#include "XPLists.h"
#include "XPOpenDialog.h"
#include "vcl/TestDriver.h"

using namespace vcl;
using namespace ui;
namespace fs = std::filesystem;

namespace {

// Matching ignores letter case and takes a list split by ";" with spaces allowed after it; "*.csv"
// has to match the end of the name, so "f.csv.bak" fails, while "*.*" matches even "e", which has
// no dot.
TEST(OpenDialogFilter, PatternsInAnyLetterCase) {
  struct Case { const char* Name; const char* Patterns; bool Match; };
  const Case cases[] = {{"a.CSV", "*.csv", true},      {"b.csv", "*.xls;*.csv", true}, {"c.txt", "*.csv", false},
                        {"d.Xls", "*.csv; *.xls", true}, {"e", "*.*", true},          {"f.csv.bak", "*.csv", false}};
  for (const auto& c : cases) EXPECT_EQ(MatchesFilter(c.Name, c.Patterns), c.Match) << c.Name;
  // ParseFilter splits the "description|pattern" parts into pairs, so four parts give two entries,
  // and each entry's second is its pattern.
  auto f = ParseFilter("Package lists (*.csv)|*.csv|All files (*.*)|*.*");
  ASSERT_EQ(f.size(), 2u);
  EXPECT_EQ(f[1].second, "*.*");
}

// Each test gets a temp folder named by the process id, holding three files and a "sub" folder
// with one more file, and the own dialog switched on for headless runs.
struct OpenDialogFixture : ::testing::Test {
  TTestDriver driver;
  fs::path dir;
  void SetUp() override {
    dir = fs::temp_directory_path() / ("ps_open_" + std::to_string(::getpid()));
    fs::create_directories(dir / "sub");
    for (const char* n : {"a.CSV", "b.csv", "c.txt", "sub/d.Csv"}) std::ofstream(dir / n) << "x";
    // The flag is static, so it is set for each test here and reset in TearDown, or the next test
    // would inherit it.
    TOpenDialog::OwnDialogHeadless = true;
  }
  void TearDown() override {
    TOpenDialog::OwnDialogHeadless = false;
    fs::remove_all(dir);
  }
  // Folders are listed in brackets before the files, with "[..]" first, so file indexes start
  // after the folder entries.
  static std::vector<std::string> Items(TXPOpenDialogForm& F) {
    std::vector<std::string> v;
    for (int i = 0; i < F.FileList->Items().Count(); ++i) v.push_back(F.FileList->Items()[i]);
    return v;
  }
};

TEST_F(OpenDialogFixture, ListsByFilterAndKeepsOpenOnAMissingName) {
  TOpenDialog od(nullptr);
  od.InitialDir = dir.string();
  od.Filter = "Package lists (*.csv)|*.csv|Text (*.txt)|*.txt";
  // With this option, Accept on a name that doesn't exist shows a message instead of closing.
  od.Options |= ofFileMustExist;
  int messages = 0;
  // The handler runs when the dialog's form is shown modally, so the whole dialog is driven from
  // inside it.
  driver.OnNextModal([&](TCustomForm& F) {
    auto& f = dynamic_cast<TXPOpenDialogForm&>(F);
    // Only the two csv files show, whatever their letter case; c.txt is left out by the first
    // filter.
    EXPECT_EQ(Items(f), (std::vector<std::string>{"[..]", "[sub]", "a.CSV", "b.csv"}));
    f.FilterCombo->SetItemIndex(1);
    // Setting the index doesn't call the handler here, so it is called as a user's choice would
    // call it; that refills the list for "*.txt".
    f.FilterCombo->OnSelect(f.FilterCombo);
    EXPECT_EQ(Items(f), (std::vector<std::string>{"[..]", "[sub]", "c.txt"}));
    f.FilterCombo->SetItemIndex(0);
    f.FilterCombo->OnSelect(f.FilterCombo);
    // A missing name: a message, and the dialog stays.
    f.NameEdit->SetText("missing.csv");
    // The message is itself a modal form, so a second handler is queued before Accept; it counts
    // the message and closes it with mrOk.
    driver.OnNextModal([&](TCustomForm& M) {
      ++messages;
      M.SetModalResult(mrOk);
    });
    f.Accept();
    // mrNone means the dialog is still open after the rejected name.
    EXPECT_EQ(f.ModalResult(), mrNone);
    // A typed folder is entered.
    f.NameEdit->SetText("sub");
    f.Accept();
    // Inside "sub", "[..]" is the only folder entry and d.Csv the only file.
    EXPECT_EQ(Items(f), (std::vector<std::string>{"[..]", "d.Csv"}));
    // Choosing in the list writes the name; Open closes.
    f.FileList->SetItemIndex(1);
    // Index 1 is d.Csv, since "[..]" takes index 0.
    f.FileList->OnClick(f.FileList);
    EXPECT_EQ(f.NameEdit->GetText(), "d.Csv");
    f.Accept();
  });
  ASSERT_TRUE(od.Execute());
  // Only the missing name gave a message; the typed folder and the chosen file gave none.
  EXPECT_EQ(messages, 1);
  // FileName is a full path; weakly_canonical puts the expected path in the same form before they
  // are compared.
  EXPECT_EQ(fs::path(od.FileName), fs::weakly_canonical(dir / "sub" / "d.Csv"));
}

TEST_F(OpenDialogFixture, SeveralFilesWithMultiSelectAndCancel) {
  TOpenDialog od(nullptr);
  od.InitialDir = dir.string();
  od.Filter = "Package lists (*.csv)|*.csv";
  od.Options |= ofAllowMultiSelect | ofFileMustExist;
  driver.OnNextModal([&](TCustomForm& F) {
    auto& f = dynamic_cast<TXPOpenDialogForm&>(F);
    // ofAllowMultiSelect turns on the list's multiple selection.
    EXPECT_TRUE(f.FileList->MultiSelect());
    // Indexes 2 and 3 are a.CSV and b.csv, after "[..]" and "[sub]".
    f.FileList->SetSelected(2, true);
    f.FileList->SetSelected(3, true);
    // The selection handler writes every chosen name into the edit, each in quotes, separated by a
    // space.
    f.FileList->OnSelectionChanged(f.FileList);
    EXPECT_EQ(f.NameEdit->GetText(), "\"a.CSV\" \"b.csv\"");
    f.Accept();
  });
  ASSERT_TRUE(od.Execute());
  ASSERT_EQ(od.Files().Count(), 2);
  EXPECT_EQ(fs::path(od.Files()[1]).filename(), "b.csv");
  // Cancel makes Execute return false.
  driver.OnNextModal([&](TCustomForm& F) { F.SetModalResult(mrCancel); });
  EXPECT_FALSE(od.Execute());
  // Headless without the own dialog asked for: nothing shows, nothing is chosen.
  TOpenDialog::OwnDialogHeadless = false;
  // With the flag off, Execute returns false, and the queue of modal handlers is still empty
  // afterwards.
  EXPECT_FALSE(od.Execute());
  EXPECT_EQ(driver.PendingModalHandlers(), 0u);
}

}  // namespace
