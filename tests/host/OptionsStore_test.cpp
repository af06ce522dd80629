#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>
#include <thread>
#include <limits>
#include <map>

#include "HostTestSupport.h"
#include "pcbhost/Host.h"
#include "pcbhost/IniData.h"
#include "pcbhost/OptionsStore.h"
#include "hostapi/Translation.h"

extern "C" void ClientAPI_GetTranslationManager(IInterface** Manager);

namespace {

using hosttest::TempDir;

IPtr<IOptionsManager> Manager(pcbhost::Host& h) {
  IPtr<IOptionsManager> m;
  EXPECT_EQ(h.Client()->GetOptionsManager(m.put()), S_OK);
  return m;
}

TEST(OptionsStore, DoublesRoundTripExactlyThroughTheFile) {
  TempDir home;
  const double values[] = {0.1, 1.0 / 3.0, 1.27, -0.0, 5e-324, 1.7976931348623157e308, 0.30000000000000004,
                           123456789.123456789, -2.5e-7};
  {
    pcbhost::Host h(pcbhost::HostOptions{home.Path(), false, {}});
    IPtr<IOptionsWriter> w;
    Manager(h)->GetOptionsWriter("Patternsmith", w.put());
    for (size_t i = 0; i < std::size(values); ++i)
      EXPECT_EQ(w->WriteDouble("SOIC Package Data", "V" + std::to_string(i), values[i]), S_OK);
  }
  pcbhost::Host h(pcbhost::HostOptions{home.Path(), false, {}});
  IPtr<IOptionsReader> r;
  Manager(h)->GetOptionsReader("Patternsmith", nullptr, r.put());
  for (size_t i = 0; i < std::size(values); ++i) {
    double v = 42;
    EXPECT_EQ(r->ReadDouble("SOIC Package Data", "V" + std::to_string(i), 42, &v), S_OK);
    EXPECT_EQ(std::memcmp(&v, &values[i], sizeof v), 0) << values[i];
  }
}

TEST(OptionsStore, MissingOrUnparsableValuesGiveTheDefault) {
  TempDir home;
  std::filesystem::create_directories(home / "Options");
  hosttest::WriteFile(home / "Options/Patternsmith.ini",
                      "[Data]\n"
                      "Int=12abc\nBig=99999999999\nGood=-7\nHex=0x10\n"
                      "D=1.5.2\nDGood= 2.5 \nDEmpty=\n"
                      "B1=-1\nB0=0\nBText=True\nBBad=yes\n"
                      "garbage line without equals\n[Broken\nX=1\n");
  pcbhost::Host h(pcbhost::HostOptions{home.Path(), false, {}});
  IPtr<IOptionsReader> r;
  Manager(h)->GetOptionsReader("Patternsmith", nullptr, r.put());
  const std::pair<const char*, int32_t> ints[] = {{"Int", 5}, {"Big", 5}, {"Good", -7}, {"Hex", 5}, {"None", 5}};
  for (const auto& [key, expected] : ints) {
    int32_t v = 0;
    r->ReadInteger("Data", key, 5, &v);
    EXPECT_EQ(v, expected) << key;
  }
  const std::pair<const char*, double> doubles[] = {{"D", 9}, {"DGood", 2.5}, {"DEmpty", 9}, {"Good", -7}};
  for (const auto& [key, expected] : doubles) {
    double v = 0;
    r->ReadDouble("Data", key, 9, &v);
    EXPECT_EQ(v, expected) << key;
  }
  const std::pair<const char*, bool> bools[] = {{"B1", true}, {"B0", false}, {"BText", true}, {"BBad", true},
                                                {"Missing", true}};
  for (const auto& [key, expected] : bools) {
    int32_t v = 0;
    r->ReadBoolean("Data", key, -1, &v);
    EXPECT_EQ(v != 0, expected) << key;
  }
  std::string s;
  r->ReadString("data", "good", "dflt", &s);  // sections and keys ignore letter case
  EXPECT_EQ(s, "-7");
  r->ReadString("Broken", "X", "dflt", &s);
  EXPECT_EQ(s, "dflt");
}

TEST(OptionsStore, BooleansAreWrittenAsMinusOneAndZeroAndTextsSurvive) {
  TempDir home;
  const std::string odd = "line1\r\nline2 = [x] ;not a comment \\ tail ";
  {
    pcbhost::Host h(pcbhost::HostOptions{home.Path(), false, {}});
    IPtr<IOptionsWriter> w;
    Manager(h)->GetOptionsWriter("Patternsmith", w.put());
    w->WriteBoolean("Batch Data", "ReportEnabled", 1);
    w->WriteBoolean("Batch Data", "OpenReport", 0);
    w->WriteString("Batch Data", "Odd=Key", odd);
    w->WriteString("[Odd] Section", " Blank ", "v");
  }
  std::string text = hosttest::ReadFile(home / "Options/Patternsmith.ini");
  EXPECT_NE(text.find("ReportEnabled=-1\n"), std::string::npos);
  EXPECT_NE(text.find("OpenReport=0\n"), std::string::npos);
  pcbhost::Host h(pcbhost::HostOptions{home.Path(), false, {}});
  IPtr<IOptionsReader> r;
  Manager(h)->GetOptionsReader("Patternsmith", nullptr, r.put());
  std::string s;
  r->ReadString("Batch Data", "Odd=Key", "", &s);
  EXPECT_EQ(s, odd);
  r->ReadString("[Odd] Section", " Blank ", "", &s);
  EXPECT_EQ(s, "v");
}

TEST(OptionsStore, OneFilePerOptionsNameThatNeverLeavesTheFolder) {
  TempDir home;
  pcbhost::OptionsStore store(home / "Options");
  EXPECT_EQ(store.FileOf("Kestrel"), home / "Options/Kestrel.ini");
  EXPECT_EQ(store.FileOf("../../etc/passwd"), home / "Options/.._.._etc_passwd.ini");
  EXPECT_EQ(store.FileOf(".."), home / "Options/_...ini");
  store.WriteInteger("Kestrel", "SystemOptions", "FractionalDigits_mm", 4);
  store.WriteInteger("Patternsmith", "Configuration", "X", 1);
  ASSERT_TRUE(store.Flush());
  EXPECT_TRUE(hosttest::Exists(home / "Options/Kestrel.ini"));
  EXPECT_TRUE(hosttest::Exists(home / "Options/Patternsmith.ini"));
  EXPECT_FALSE(hosttest::Exists(home / "Options/.Kestrel.ini.tmp"));
  for (auto& e : std::filesystem::directory_iterator(home / "Options"))
    EXPECT_EQ(e.path().extension(), ".ini") << e.path();  // no temporary file left behind
}

TEST(OptionsStore, LegacyIniFileSeedsOptionsThatDoNotExistYet) {
  TempDir home;
  hosttest::WriteFile(home / "KESTREL.INI", "[SystemOptions]\nFractionalDigits_mm=3\n");
  pcbhost::Host h(pcbhost::HostOptions{home.Path(), false, {}});
  auto m = Manager(h);
  int32_t exists = 0;
  m->OptionsExist("Kestrel", nullptr, &exists);
  EXPECT_EQ(exists, 0);
  m->OptionsExist("Kestrel", (home / "KESTREL.INI").c_str(), &exists);
  EXPECT_NE(exists, 0);
  IPtr<IOptionsReader> r;
  m->GetOptionsReader("Kestrel", (home / "KESTREL.INI").c_str(), r.put());
  int32_t digits = 0;
  r->ReadInteger("SystemOptions", "FractionalDigits_mm", 2, &digits);
  EXPECT_EQ(digits, 3);
}

// Two hosts sharing one settings folder, each saving its own families' sections: neither
// drops what the other saved, whatever the order of reading and saving.
TEST(OptionsStore, HostsSharingAFolderKeepEachOthersSections) {
  TempDir home;
  const std::string folder = home.Path() + "/Options/";
  {
    pcbhost::OptionsStore seed(folder);
    seed.WriteDouble("Patternsmith", "Chip Package Data", "Lnom", 1.6);
    ASSERT_TRUE(seed.Flush());
  }
  pcbhost::OptionsStore a(folder), b(folder);
  // Both have read the file before either saves.
  EXPECT_EQ(a.ReadDouble("Patternsmith", "Chip Package Data", "Lnom", 0), 1.6);
  EXPECT_EQ(b.ReadDouble("Patternsmith", "Chip Package Data", "Lnom", 0), 1.6);
  a.WriteDouble("Patternsmith", "SOIC Package Data", "Hmax", 1.75);
  b.WriteDouble("Patternsmith", "QFP Package Data", "Hmax", 1.2);
  b.WriteDouble("Patternsmith", "Chip Package Data", "Wnom", 0.8);
  ASSERT_TRUE(a.Flush());
  ASSERT_TRUE(b.Flush());
  a.WriteInteger("Patternsmith", "SOIC Package Data", "Pins", 14);
  ASSERT_TRUE(a.Flush());
  // Nobody saved since a's own save: a saves again on what it holds.
  a.WriteInteger("Patternsmith", "SOIC Package Data", "Rows", 2);
  ASSERT_TRUE(a.Flush());
  pcbhost::OptionsStore c(folder);
  EXPECT_EQ(c.ReadInteger("Patternsmith", "SOIC Package Data", "Rows", 0), 2);
  EXPECT_EQ(c.ReadDouble("Patternsmith", "Chip Package Data", "Lnom", 0), 1.6);
  EXPECT_EQ(c.ReadDouble("Patternsmith", "Chip Package Data", "Wnom", 0), 0.8);
  EXPECT_EQ(c.ReadDouble("Patternsmith", "SOIC Package Data", "Hmax", 0), 1.75);
  EXPECT_EQ(c.ReadInteger("Patternsmith", "SOIC Package Data", "Pins", 0), 14);
  EXPECT_EQ(c.ReadDouble("Patternsmith", "QFP Package Data", "Hmax", 0), 1.2);
}

TEST(OptionsStore, ManyHostsSavingAtOnceLoseNothing) {
  TempDir home;
  const std::string folder = home.Path() + "/Options/";
  std::vector<std::thread> threads;
  for (int t = 0; t < 8; ++t)
    threads.emplace_back([&, t] {
      for (int round = 0; round < 20; ++round) {
        pcbhost::OptionsStore s(folder);
        s.WriteInteger("Patternsmith", "Family " + std::to_string(t), "Round", round);
        EXPECT_TRUE(s.Flush());
      }
    });
  for (auto& th : threads) th.join();
  pcbhost::OptionsStore s(folder);
  for (int t = 0; t < 8; ++t) EXPECT_EQ(s.ReadInteger("Patternsmith", "Family " + std::to_string(t), "Round", -1), 19);
}

// A FIFO in place of an options file is refused at once, never waited on, and left alone.
TEST(OptionsStore, ASpecialFileInPlaceOfTheOptionsFileIsRefused) {
  TempDir home;
  const std::string folder = home.Path() + "/Options/";
  pcbhost::OptionsStore s(folder);
  std::filesystem::create_directories(folder);
  const std::string file = s.FileOf("Patternsmith");
  ASSERT_EQ(mkfifo(file.c_str(), 0644), 0);
  EXPECT_EQ(s.ReadDouble("Patternsmith", "SOIC Package Data", "Hmax", 7), 7);
  s.WriteDouble("Patternsmith", "SOIC Package Data", "Hmax", 1.75);
  std::string error;
  EXPECT_FALSE(s.Flush(&error));
  EXPECT_NE(error.find("not a regular file"), std::string::npos) << error;
  struct stat st {};
  ASSERT_EQ(lstat(file.c_str(), &st), 0);
  EXPECT_TRUE(S_ISFIFO(st.st_mode));
  s.Forget();
  std::filesystem::remove(file);
}

// A store of 30,000 keys: every value is found by its section and key in any letter case,
// later lines win, changes made through the section list are seen, and a save keeps them all.
TEST(OptionsStore, ALargeStoreReadsAndSavesEveryKey) {
  TempDir home;
  const std::string folder = home.Path() + "/Options/";
  std::filesystem::create_directories(folder);
  std::string text;
  for (int i = 0; i < 30000; ++i) {
    if (i % 1000 == 0) text += "[Section " + std::to_string(i / 1000) + "]\n";
    text += "Key" + std::to_string(i) + "=" + std::to_string(i) + "\n";
  }
  text += "[section 3]\nKEY3000=changed\n";
  pcbhost::OptionsStore s(folder);
  hosttest::WriteFile(s.FileOf("Patternsmith"), text);
  for (int i = 0; i < 30000; i += 7) {
    const std::string section = "SECTION " + std::to_string(i / 1000), key = "key" + std::to_string(i);
    EXPECT_EQ(s.ReadString("Patternsmith", section, key, "-"), i == 3000 ? "changed" : std::to_string(i)) << i;
  }
  EXPECT_EQ(s.ReadString("Patternsmith", "Section 3", "Key999", "-"), "-");
  s.WriteInteger("Patternsmith", "Section 29", "Key29999", -1);
  s.WriteInteger("Patternsmith", "New", "Key", 7);
  ASSERT_TRUE(s.Flush());
  pcbhost::OptionsStore t(folder);
  EXPECT_EQ(t.ReadInteger("Patternsmith", "section 29", "key29999", 0), -1);
  EXPECT_EQ(t.ReadInteger("Patternsmith", "Section 0", "Key0", -5), 0);
  EXPECT_EQ(t.ReadInteger("Patternsmith", "New", "Key", 0), 7);

  pcbhost::IniData ini;
  ini.Parse(text);
  EXPECT_TRUE(ini.EraseKey("section 1", "key1500"));
  EXPECT_EQ(ini.Find("Section 1", "Key1500"), nullptr);
  ASSERT_NE(ini.Find("Section 1", "Key1501"), nullptr);
  EXPECT_EQ(*ini.Find("Section 1", "Key1501"), "1501");
  ini.Sections().erase(ini.Sections().begin());
  EXPECT_EQ(ini.Find("Section 0", "Key1"), nullptr);
  ASSERT_NE(ini.Find("Section 2", "Key2001"), nullptr);
  EXPECT_TRUE(ini.EraseSection("SECTION 2"));
  EXPECT_EQ(ini.Find("Section 2", "Key2001"), nullptr);
  ASSERT_NE(ini.Find("Section 4", "Key4001"), nullptr);
  EXPECT_EQ(*ini.Find("Section 4", "Key4001"), "4001");
}

// Sections erased in any order, between lookups and writes, leave every other section and key
// found, and none of the erased; also where two sections came to share a name.
TEST(OptionsStore, ErasingSectionsKeepsEveryOtherLookup) {
  std::string text;
  for (int i = 0; i < 4000; ++i) {
    text += "[S" + std::to_string(i) + "]\n";
    for (int k = 0; k < (i % 50 == 0 ? 20 : 2); ++k) text += "K" + std::to_string(k) + "=" + std::to_string(i) + "\n";
  }
  pcbhost::IniData ini;
  ini.Parse(text);
  std::map<int, bool> present;
  for (int i = 0; i < 4000; ++i) present[i] = true;
  for (int n = 0; n < 4000; n += 3) {
    const int i = (n * 2713) % 4000;  // scattered over the table
    ASSERT_TRUE(ini.EraseSection("s" + std::to_string(i))) << i;
    present[i] = false;
    if (n % 9 == 0) ini.Set("New" + std::to_string(n), "K", "v");
    if (n % 300 == 0) {
      for (const auto& [j, there] : present) {
        const std::string* v = ini.Find("S" + std::to_string(j), "k1");
        ASSERT_EQ(v != nullptr, there) << "after erasing " << i << ": S" << j;
        if (there) {
          EXPECT_EQ(*v, std::to_string(j));
        }
      }
    }
  }
  for (const auto& [j, there] : present) {
    ASSERT_EQ(ini.HasSection("s" + std::to_string(j)), there) << j;
    if (there && j % 50 == 0) {
      // A section of many keys, with one key erased.
      ASSERT_TRUE(ini.EraseKey("S" + std::to_string(j), "K3"));
      EXPECT_EQ(ini.Find("S" + std::to_string(j), "K3"), nullptr);
      ASSERT_NE(ini.Find("S" + std::to_string(j), "K19"), nullptr) << j;
      EXPECT_EQ(*ini.Find("S" + std::to_string(j), "K19"), std::to_string(j));
    }
  }
  EXPECT_FALSE(ini.EraseSection("S0"));
  ASSERT_NE(ini.Find("New0", "K"), nullptr);

  // Two sections of one name: erasing the first shows the second.
  pcbhost::IniData two;
  two.Parse("[A]\nk=1\n[B]\nk=2\n[C]\nk=3\n");
  two.Sections()[1].Name = "a";
  ASSERT_NE(two.Find("A", "k"), nullptr);
  EXPECT_EQ(*two.Find("A", "k"), "1");
  ASSERT_TRUE(two.EraseSection("A"));
  ASSERT_NE(two.Find("A", "k"), nullptr);
  EXPECT_EQ(*two.Find("A", "k"), "2");
  ASSERT_NE(two.Find("c", "K"), nullptr);
  EXPECT_EQ(*two.Find("c", "K"), "3");
}

// A save writes the lines it never read as they came when they stand as a save writes them,
// and otherwise in that form: blanks, CRs, comments and a missing last line end make no
// difference to what is saved; a section given twice keeps both stretches.
TEST(OptionsStore, ASaveWritesTheLinesItNeverReadInItsOwnForm) {
  TempDir home;
  const std::string file = home.Path() + "/Patternsmith.ini";
  const std::pair<std::string, std::string> cases[] = {
      {"[A]\nk=1\n\n[B]\nk=2\n", "[A]\nk=1\n\n[B]\nk=2\n\n[New]\nKey=7\n"},
      {"[A]\r\nk = 1\r\n; c\r\nj=2\r\n[B]\nx=1\n  y=2\nz=3", "[A]\nk=1\nj=2\n\n[B]\nx=1\ny=2\nz=3\n\n[New]\nKey=7\n"},
      {"[A]\nk=1\n[B]\nx=1\n[a]\nk=2\n# end\n", "[A]\nk=1\nk=2\n\n[B]\nx=1\n\n[New]\nKey=7\n"},
  };
  for (const auto& [text, saved] : cases) {
    pcbhost::IniData ini;
    ini.Parse(text);
    ini.Set("New", "Key", "7");
    EXPECT_EQ(ini.Format(), saved) << text;
    ASSERT_TRUE(ini.Save(file, nullptr, false));
    EXPECT_EQ(hosttest::ReadFile(file), saved) << text;
  }
  // Many pieces: every one reaches the file, in order.
  std::string text;
  for (int i = 0; i < 3000; ++i) text += "[S" + std::to_string(i) + "]\nKey=" + std::to_string(i) + "\n";
  pcbhost::IniData ini;
  ini.Parse(text);
  ASSERT_TRUE(ini.Save(file, nullptr, false));
  pcbhost::IniData back;
  ASSERT_TRUE(back.Load(file, nullptr));
  for (int i = 0; i < 3000; i += 7) {
    const std::string* v = back.Find("S" + std::to_string(i), "Key");
    ASSERT_NE(v, nullptr) << i;
    EXPECT_EQ(*v, std::to_string(i));
  }
}

// Writers let go during a run change nothing on the disk: the store is replaced once, when
// the host ends, with everything every writer wrote.
TEST(OptionsStore, TheFileIsReplacedOnceWhenTheHostEnds) {
  TempDir home;
  const std::string file = home.Path() + "/Options/Patternsmith.ini";
  std::filesystem::create_directories(home.Path() + "/Options");
  hosttest::WriteFile(file, "[Kept]\nKey=1\n");
  struct stat before {};
  ASSERT_EQ(stat(file.c_str(), &before), 0);
  {
    pcbhost::Host h(pcbhost::HostOptions{home.Path(), false, {}});
    for (int i = 0; i < 4; ++i) {
      IPtr<IOptionsWriter> w;
      Manager(h)->GetOptionsWriter("Patternsmith", w.put());
      EXPECT_EQ(w->WriteInteger("Run", "Writer" + std::to_string(i), i), S_OK);
    }
    struct stat during {};
    ASSERT_EQ(stat(file.c_str(), &during), 0);
    EXPECT_EQ(during.st_ino, before.st_ino);
    EXPECT_EQ(hosttest::ReadFile(file), "[Kept]\nKey=1\n");
  }
  EXPECT_EQ(hosttest::ReadFile(file), "[Kept]\nKey=1\n\n[Run]\nWriter0=0\nWriter1=1\nWriter2=2\nWriter3=3\n");
}

// A store with lines that are no options is said once, with what was kept; the save keeps
// what could be read and drops the rest.
TEST(OptionsStore, AGarbledStoreIsSaidOnceWithWhatIsKept) {
  TempDir home;
  const std::string folder = home.Path() + "/Options/";
  std::filesystem::create_directories(folder);
  struct Case {
    std::string Text;
    std::string Said;  // empty: nothing to say
  } cases[] = {
      {"[Good]\nKey=1\n; a comment\n\n", ""},
      {"\x7f" "ELF\x02\x01\nnoise\n[Good]\nKey=1\n[broken\nKey=2\n=3\n",
       "5 lines are not options (the first is line 1); the 1 section that could be read is kept"},
      {std::string("\0\0\x89PNG\r\n", 8), "1 line is not options (the first is line 1); nothing could be read, so nothing is kept"},
  };
  for (const Case& c : cases) {
    pcbhost::OptionsStore s(folder);
    hosttest::WriteFile(s.FileOf("Patternsmith"), c.Text);
    testing::internal::CaptureStderr();
    EXPECT_EQ(s.ReadInteger("Patternsmith", "Good", "Key", 0), c.Said.find("nothing") == std::string::npos ? 1 : 0);
    EXPECT_EQ(s.ReadInteger("Patternsmith", "Other", "Key", 0), 0);
    s.WriteInteger("Patternsmith", "New", "Key", 7);
    EXPECT_TRUE(s.Flush());
    const std::string err = testing::internal::GetCapturedStderr();
    if (c.Said.empty()) {
      EXPECT_EQ(err, "");
      continue;
    }
    EXPECT_EQ(err, "pcbhost: the options file \"" + s.FileOf("Patternsmith") + "\" could not be read in full: " + c.Said +
                       ", and the rest is dropped when the options are saved\n");
    const bool kept = c.Said.find("nothing") == std::string::npos;
    EXPECT_EQ(hosttest::ReadFile(s.FileOf("Patternsmith")), (kept ? "[Good]\nKey=1\n\n" : "") + std::string("[New]\nKey=7\n"));
  }
}

// A language file that can't be used is said once on standard error, as the options store
// is: one that is no file (a folder, a named pipe, a device) translates nothing, one with lines
// that are no strings translates with the rest; a good or missing one says nothing.
TEST(OptionsStore, ALanguageFileThatCanNotBeUsedIsSaidOnce) {
  struct Case {
    std::string Name;
    std::function<void(const std::string&)> Make;
    std::string Said;  // after the file's path; empty: nothing to say
    bool Translates;
  };
  const Case cases[] = {
      {"Good", [](const std::string& f) { hosttest::WriteFile(f, "[Form_X]\nCaption.'OK'=Gut\n"); }, "", true},
      {"Missing", [](const std::string&) {}, "", false},
      {"Folder", [](const std::string& f) { std::filesystem::create_directories(f); },
       " is refused: a folder is in its place; nothing is translated", false},
      {"Pipe", [](const std::string& f) { ASSERT_EQ(mkfifo(f.c_str(), 0644), 0); },
       " is refused: a named pipe is in its place; nothing is translated", false},
      {"Device", [](const std::string& f) { std::filesystem::create_symlink("/dev/null", f); },
       " is refused: a device is in its place; nothing is translated", false},
      {"Binary",
       [](const std::string& f) {
         hosttest::WriteFile(f, std::string("\x7f" "ELF\x02\x01") + std::string(2, '\0') +
                                    "\n[Form_X]\nCaption.'OK'=Gut\n\x89PNG\r\n");
       },
       " could not be read in full: 2 lines are no strings (the first is line 1); the rest is used", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    TempDir home;
    const std::string file = home.Path() + "/Languages/" + c.Name + ".ini";
    std::filesystem::create_directories(home.Path() + "/Languages");
    c.Make(file);
    pcbhost::Host h(pcbhost::HostOptions{home.Path(), false, {}});
    testing::internal::CaptureStderr();
    std::string text;
    int32_t found = 0;
    // The language is read again when it changes back: still said once.
    for (const char* language : {c.Name.c_str(), "Other", c.Name.c_str()}) {
      h.GetOptions().WriteString("Preferences", "Language", "Language", language);
      IInterface* raw = nullptr;
      ClientAPI_GetTranslationManager(&raw);
      IPtr<ITranslationManager> m(static_cast<ITranslationManager*>(raw), false);
      ASSERT_TRUE(m);
      EXPECT_EQ(m->Translate("Form_X", "Caption.'OK'", &text, &found), S_OK);
    }
    EXPECT_EQ(found != 0, c.Translates);
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(err, c.Said.empty() ? std::string() : "pcbhost: the language file \"" + file + "\"" + c.Said + "\n");
  }
}

// A language file's keys keep their letter case: two texts that differ only in it are two keys,
// in a short section and in one long enough to be looked up through its index; section names
// are component names and compare without regard to case.
TEST(OptionsStore, LanguageKeysKeepTheirLetterCase) {
  std::string strings =
      "[lblLeadWidthRange]\n"
      "Caption.'Lead Width Range (B)'=Breite der Anschlussbeinchen (B)\n"
      "Caption.'Lead Width Range (b)'=Breite der Anschlussbeinchen (b)\n"
      "[Label_Long]\n";
  for (int i = 0; i < 12; ++i) strings += "Caption.'Text " + std::to_string(i) + "'=Text " + std::to_string(i) + "\n";
  strings += "Caption.'Use Default Values'=Vorgabewerte verwenden\nCaption.'Use default values'=Vorgabewerte nach IPC\n";
  TempDir home;
  std::filesystem::create_directories(home.Path() + "/Languages");
  hosttest::WriteFile(home.Path() + "/Languages/Keys.ini", strings);
  pcbhost::Host h(pcbhost::HostOptions{home.Path(), false, {}});
  h.GetOptions().WriteString("Preferences", "Language", "Language", "Keys");
  IInterface* raw = nullptr;
  ClientAPI_GetTranslationManager(&raw);
  IPtr<ITranslationManager> m(static_cast<ITranslationManager*>(raw), false);
  ASSERT_TRUE(m);
  const struct {
    const char* Section;
    const char* Key;
    const char* Text;  // nullptr: no translation
  } cases[] = {
      {"lblLeadWidthRange", "Caption.'Lead Width Range (B)'", "Breite der Anschlussbeinchen (B)"},
      {"lblLeadWidthRange", "Caption.'Lead Width Range (b)'", "Breite der Anschlussbeinchen (b)"},
      {"LBLLEADWIDTHRANGE", "Caption.'Lead Width Range (b)'", "Breite der Anschlussbeinchen (b)"},
      {"lblLeadWidthRange", "Caption.'LEAD WIDTH RANGE (B)'", nullptr},
      {"Label_Long", "Caption.'Use Default Values'", "Vorgabewerte verwenden"},
      {"Label_Long", "Caption.'Use default values'", "Vorgabewerte nach IPC"},
      {"Label_Long", "Caption.'use default values'", nullptr},
      {"Label_Long", "Caption.'Text 11'", "Text 11"},
  };
  for (const auto& c : cases) {
    std::string text;
    int32_t found = 0;
    EXPECT_EQ(m->Translate(c.Section, c.Key, &text, &found), S_OK);
    EXPECT_EQ(found != 0, c.Text != nullptr) << c.Section << " " << c.Key;
    if (c.Text) {
      EXPECT_EQ(text, c.Text) << c.Section << " " << c.Key;
    }
  }
}

// Temporary files of saves that were killed: the first save removes its own file's ones,
// unless a live save holds them; other files' temporary files and other names stay.
TEST(OptionsStore, StaleTemporariesOfTheFileAreRemoved) {
  TempDir home;
  const std::string folder = home.Path() + "/Options/";
  std::filesystem::create_directories(folder);
  for (const char* name : {".Patternsmith.ini.Ab12Cd", ".Patternsmith.ini.HeLd00", ".Patternsmith.ini.bak",
                           ".Kestrel.ini.Zz99Yy", "Patternsmith.ini.Ab12Cd"})
    hosttest::WriteFile(folder + name, std::string(1000, 'x'));
  // A save under way in another process holds its temporary file.
  int ready[2];
  ASSERT_EQ(pipe(ready), 0);
  pid_t holder = fork();
  ASSERT_GE(holder, 0);
  if (holder == 0) {
    int fd = open((folder + ".Patternsmith.ini.HeLd00").c_str(), O_RDONLY);
    flock(fd, LOCK_EX);
    (void)!write(ready[1], "x", 1);
    pause();
    _exit(0);
  }
  char c;
  ASSERT_EQ(read(ready[0], &c, 1), 1);
  pcbhost::OptionsStore s(folder);
  s.WriteInteger("Patternsmith", "New", "Key", 7);
  ASSERT_TRUE(s.Flush());
  kill(holder, SIGKILL);
  waitpid(holder, nullptr, 0);
  close(ready[0]);
  close(ready[1]);
  std::vector<std::string> left;
  for (auto& e : std::filesystem::directory_iterator(folder)) left.push_back(e.path().filename().string());
  std::sort(left.begin(), left.end());
  EXPECT_EQ(left, (std::vector<std::string>{".Kestrel.ini.Zz99Yy", ".Patternsmith.ini.HeLd00", ".Patternsmith.ini.bak",
                                            "Patternsmith.ini", "Patternsmith.ini.Ab12Cd"}));
}

}  // namespace
