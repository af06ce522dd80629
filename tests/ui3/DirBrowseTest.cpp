/*
 * Tests the folder helpers and BrowseForFolder. The start folder comes from the text, or from the
 * fallback when the text is empty. A choice is either appended to the list or replaces it.
 * BrowseForFolder goes through the installed provider, so no real dialog opens.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "XPDirBrowse.h"

using namespace ui;

TEST(DirBrowse, StartFolderAndChoice) {
  // The last entry of a semicolon list is the start folder.
  EXPECT_EQ(DirectoryStartFolder("C:\\A;C:\\B", "init"), "C:\\B");
  EXPECT_EQ(DirectoryStartFolder("/a", "init"), "/a");
  EXPECT_EQ(DirectoryStartFolder("", "init"), "init");
  EXPECT_EQ(DirectoryTextAfterChoice("C:\\A;C:\\B", "C:\\C", true), "C:\\A;C:\\B;C:\\C");
  EXPECT_EQ(DirectoryTextAfterChoice("C:\\A;C:\\B", "C:\\C", false), "C:\\C");
  EXPECT_EQ(DirectoryTextAfterChoice("", "C:\\C", true), "C:\\C");
}

TEST(DirBrowse, MissingStartFolderSelectsNothingAndCancelKeepsFolder) {
  std::string seen = "unset";
  bool answer = false;
  // The provider is process-wide; the previous one is kept and restored at the end.
  auto old = SetFolderDialogProvider([&](const TBrowseRequest& r, std::string& f) {
    seen = r.StartFolder;
    f = "/chosen";
    return answer;
  });
  std::string folder = "/no/such/folder/here";
  EXPECT_FALSE(BrowseForFolder("Select Directory", "", folder, sdNewUI, nullptr));
  EXPECT_EQ(seen, "");
  EXPECT_EQ(folder, "/no/such/folder/here");
  std::string tmp = std::filesystem::temp_directory_path().string();
  folder = tmp;
  answer = true;
  EXPECT_TRUE(BrowseForFolder("Select Directory", "", folder, sdNewUI, nullptr));
  EXPECT_EQ(seen, tmp);
  EXPECT_EQ(folder, "/chosen");
  // With no provider at all, BrowseForFolder answers false.
  SetFolderDialogProvider(nullptr);
  EXPECT_FALSE(BrowseForFolder("x", "", folder, 0, nullptr));
  SetFolderDialogProvider(old);
}
