/*
 * Keeps two lists, one of recent and one of favorite expressions, each starting with a fixed
 * "(All)" entry; they are created and freed through the hooks declared for the server module.
 * Initialize names a list after the module and loads it either from the options store or from an
 * older text file of blank-line-separated entries, falling back to an example file when nothing is
 * stored. Save writes the entries to the options store in an escaped form, plus a percent-escaped
 * exact form whenever the first form would not read back unchanged; the matching readers undo
 * both. Move reorders entries and notifies observers.
 */
#include "Rt_RecentExpressions.h"

#include <fstream>
#include <sstream>

#include "hostapi/OptionsSections.h"
#include "hostapi/RegularFile.h"

#include "ClientProcs.h"
#include "RT_ClientServerInterface.h"
#include "RT_ServerImplementation.h"
#include "Rt_Param.h"
#include "Rt_Util.h"

namespace {
std::unique_ptr<TRecentExpressionList> g_Recent;
std::unique_ptr<TRecentExpressionList> g_Favorite;

// A static object whose constructor fills the hooks during static initialization.
struct THookInstaller {
  THookInstaller() {
    RecentExpressionsCreateHook = CreateRecentExpressionLists;
    RecentExpressionsReleaseHook = ReleaseRecentExpressionLists;
  }
} HookInstaller;

const char* const CRLF = "\r\n";
}  // namespace

TRecentExpressionList* GetRecentExpressions() { return g_Recent.get(); }
TRecentExpressionList* GetFavoriteExpressions() { return g_Favorite.get(); }

void CreateRecentExpressionLists() {
  g_Recent = TRecentExpressionList::Create<TRecentExpressionList>();
  g_Favorite = TRecentExpressionList::Create<TFavoriteExpressionList>();
}

void ReleaseRecentExpressionLists() {
  // Both lists are freed even when saving one fails; the first failure is passed on.
  auto recent = std::move(g_Recent);
  auto favorite = std::move(g_Favorite);
  std::exception_ptr failure;
  for (auto* l : {recent.get(), favorite.get()}) {
    if (!l) continue;
    try {
      l->Save();
    } catch (...) {
      if (!failure) failure = std::current_exception();
    }
  }
  if (failure) std::rethrow_exception(failure);
}

// Doubles each "|" first, then turns each CR LF pair into a single "|", so "a|b\r\nc" becomes
// "a||b|c".
std::string TRecentExpressionList::EscapeExpression(const std::string& Expression) {
  std::string s;
  for (char c : Expression) s += c == '|' ? std::string("||") : std::string(1, c);
  std::string r;
  for (size_t i = 0; i < s.size(); ++i) {
    if (s[i] == '\r' && i + 1 < s.size() && s[i + 1] == '\n') {
      r += '|';
      ++i;
    } else {
      r += s[i];
    }
  }
  return r;
}

std::string TRecentExpressionList::UnescapeExpression(const std::string& Stored) {
  // Read from the end to the start, as the stored form is written; built backwards.
  std::string r;
  r.reserve(Stored.size() * 2);
  // Reading backwards pairs "||" from the right: for "|\r\n" the stored form is "|||", which reads
  // back as "\r\n|". This is why StoredFormIsExact and the exact form exist.
  for (size_t i = Stored.size(); i-- > 0;) {
    if (Stored[i] != '|') {
      r += Stored[i];
    } else if (i > 0 && Stored[i - 1] == '|') {
      r += '|';
      --i;
    } else {
      // The pair is pushed reversed so that the final reversal yields CR LF.
      r += "\n\r";
    }
  }
  return std::string(r.rbegin(), r.rend());
}

bool TRecentExpressionList::StoredFormIsExact(const std::string& Expression) {
  return UnescapeExpression(EscapeExpression(Expression)) == Expression;
}

std::string TRecentExpressionList::EscapeExpressionExact(const std::string& Expression) {
  std::string r;
  r.reserve(Expression.size());
  for (char c : Expression) {
    switch (c) {
      case '%': r += "%25"; break;
      case '|': r += "%7C"; break;
      case '\r': r += "%0D"; break;
      case '\n': r += "%0A"; break;
      default: r += c;
    }
  }
  return r;
}

// Returns false on any sequence other than the four that EscapeExpressionExact writes, including a
// "%" followed by fewer than two characters; the hex letters may be in either case.
bool TRecentExpressionList::UnescapeExpressionExact(const std::string& Stored, std::string& Expression) {
  Expression.clear();
  for (size_t i = 0; i < Stored.size(); ++i) {
    if (Stored[i] != '%') {
      Expression += Stored[i];
      continue;
    }
    const std::string code = Stored.substr(i + 1, 2);
    if (code == "25") Expression += '%';
    else if (code == "7C" || code == "7c") Expression += '|';
    else if (code == "0D" || code == "0d") Expression += '\r';
    else if (code == "0A" || code == "0a") Expression += '\n';
    else return false;
    i += 2;
  }
  return true;
}

// Bit 4 is Select, bit 2 is Zoom and bit 1 is Mask; flags 5 with ClearExisting false give
// "Select=True|Zoom=False|ClearExisting=False|Mask=True".
std::string TRecentExpressionList::FormatHighlightParams(bool ClearExisting, uint8_t HighlightFlags) {
  auto b = [](bool v) { return v ? "True" : "False"; };
  return std::string("Select=") + b(HighlightFlags & 4) + "|Zoom=" + b(HighlightFlags & 2) +
         "|ClearExisting=" + b(ClearExisting) + "|Mask=" + b(HighlightFlags & 1);
}

void TRecentExpressionList::ParseHighlightParams(const std::string& Params, bool& ClearExisting,
                                                 uint8_t& HighlightFlags) {
  // A blank text means the defaults: clearing on and all three flags set (7). Otherwise any name
  // absent from the text counts as False.
  if (TrimParam(Params).empty()) {
    ClearExisting = true;
    HighlightFlags = 7;
    return;
  }
  TParameterList l;
  l.Parse(Params);
  bool zoom = false, select = false, mask = false, clear = false;
  l.GetBoolean("Zoom", zoom);
  l.GetBoolean("Select", select);
  l.GetBoolean("Mask", mask);
  // Older lists wrote the clearing option as "Clear".
  if (!l.GetBoolean("ClearExisting", clear)) l.GetBoolean("Clear", clear);
  HighlightFlags = static_cast<uint8_t>((mask ? 1 : 0) | (zoom ? 2 : 0) | (select ? 4 : 0));
  ClearExisting = clear;
}

// Entries are runs of non-empty lines separated by blank lines. The lines of one entry are joined
// with CR LF after a trailing CR is stripped, so files with either line ending give the same
// expressions.
std::vector<std::string> TRecentExpressionList::ReadLegacyFile(const std::string& FileName) {
  std::vector<std::string> r;
  std::string text;
  // An unreadable file gives no entries.
  if (!hostapi::ReadRegularFile(FileName, text, 16u << 20, nullptr)) return r;
  std::istringstream in(text);
  std::string line, current;
  bool have = false;
  size_t total = 0;
  while (std::getline(in, line)) {
    total += line.size();
    if (total > (16u << 20)) break;  // far beyond any list of expressions
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty()) {
      if (have) r.push_back(current);
      current.clear();
      have = false;
      continue;
    }
    current += (have ? CRLF : "") + line;
    have = true;
  }
  if (have) r.push_back(current);
  return r;
}

void TRecentExpressionList::Initialize() {
  // The "(All)" entry goes in before loading, so the loaded entries follow it.
  AddFixedEntries();
  IPtr<IServerModule> Module = GetServerModule();
  if (Module) OleCheck(Module->GetModuleName(&ListName), "Cannot get the module name");
  Load();
}

void TRecentExpressionList::AddFixedEntries() {
  auto all = std::make_unique<TRecentExpression>();
  all->Description = "(All)";
  all->IsAllEntry = true;
  Items.push_back(std::move(all));
}

std::string TRecentExpressionList::LegacyFileName() const {
  std::string pref = GetUserPreferenceFolder();
  return pref.empty() ? std::string() : pref + ListName + GetKind() + "Filters.Txt";
}

void TRecentExpressionList::Load() {
  IPtr<IClient> C = GetClient();
  if (!C) return;
  IPtr<IOptionsManager> M;
  OleCheck(C->GetOptionsManager(M.put()), "Cannot reach the options store");
  if (!M) return;
  const std::string legacy = LegacyFileName();
  int32_t exists = 0;
  OleCheck(M->OptionsExist(ListName, legacy.empty() ? nullptr : legacy.c_str(), &exists),
           "Cannot ask the options store");
  // When nothing is stored under the list's name or its older file, the example file in the system
  // folder is loaded instead.
  if (!exists) {
    LoadDefaults();
    return;
  }
  // Save writes NewFileFormat as "True", so once a list has been saved it is read from the store;
  // until then the older text file is used.
  if (SameTextEq(ReadOptionString(SectionName(), "NewFileFormat", "", ListName), "True"))
    LoadFromStore();
  else
    LoadFromTextFile(legacy);
}

void TRecentExpressionList::LoadDefaults() {
  LoadFromTextFile(GetSystemFolder() + "Example" + ListName + "Filters.Txt");
}

void TRecentExpressionList::LoadFromTextFile(const std::string& FileName) {
  if (FileName.empty()) return;
  // Entries from text files get no description and the default highlighting: clearing on, flags 7.
  for (const auto& e : ReadLegacyFile(FileName)) AddExpression(e, "", true, 7);
}

void TRecentExpressionList::LoadFromStore() {
  IPtr<IOptionsReader> R = GetOptionsReader(ListName);
  if (!R) return;
  const std::string kind = GetKind(), section = SectionName();
  int32_t count = 0;
  OleCheck(R->ReadInteger(section, kind + "ExpressionCount", 0, &count), "Cannot read an option");
  // Entries past the list's capacity are never kept, so they are not read either.
  if (count > MaxEntries + 1) count = MaxEntries + 1;
  for (int32_t n = 1; n <= count; ++n) {
    std::string expr, desc, params;
    const std::string num = std::to_string(n);
    OleCheck(R->ReadString(section, kind + "Expression" + num, "", &expr), "Cannot read an option");
    OleCheck(R->ReadString(section, kind + "Description" + num, "", &desc), "Cannot read an option");
    OleCheck(R->ReadString(section, kind + "HighlightParams" + num, "", &params), "Cannot read an option");
    std::string exactForm, exact;
    OleCheck(R->ReadString(section, kind + "ExpressionExact" + num, "", &exactForm), "Cannot read an option");
    // The exact form counts only while it still belongs to the stored expression (a writer that
    // knows only the first form may have replaced that one).
    if (!exactForm.empty() && UnescapeExpressionExact(exactForm, exact) && EscapeExpression(exact) == expr)
      expr = exact;
    else
      expr = UnescapeExpression(expr);
    // Positions that Save leaves unwritten before FirstSavedIndex read as empty and are skipped
    // here.
    if (expr.empty()) continue;
    bool clear = true;
    uint8_t flags = 7;
    ParseHighlightParams(params, clear, flags);
    AddExpression(expr, desc, clear, flags);
  }
}

void TRecentExpressionList::AddEntry(std::unique_ptr<TRecentExpression> Entry) {
  Items.push_back(std::move(Entry));
  // The entry just added is the one removed, so once the list is full, further entries are dropped
  // rather than pushing out older ones.
  if (Count() > MaxEntries) Items.pop_back();
}

void TRecentExpressionList::AddExpression(const std::string& Expression, const std::string& Description,
                                          bool ClearExisting, uint8_t HighlightFlags) {
  if (Expression.empty()) return;
  auto e = std::make_unique<TRecentExpression>();
  e->Expression = Expression;
  e->Description = Description;
  e->ClearExisting = ClearExisting;
  e->HighlightFlags = HighlightFlags;
  AddEntry(std::move(e));
}

void TRecentExpressionList::Move(int From, int To) {
  if (From == To) return;
  // Out-of-range indexes do nothing, and observers are notified only after an actual move.
  if (From < 0 || To < 0 || From >= Count() || To >= Count()) return;
  auto e = std::move(Items[static_cast<size_t>(From)]);
  Items.erase(Items.begin() + From);
  Items.insert(Items.begin() + To, std::move(e));
  for (auto& o : Observers) o(this);
}

void TRecentExpressionList::Save() const {
  IPtr<IOptionsWriter> W = GetOptionsWriter(ListName);
  if (!W) return;
  const std::string kind = GetKind(), section = SectionName();
  // Entries of a longer list saved before must not outlive it.
  IPtr<IOptionsSectionWriter> sections;
  // If the writer cannot erase sections, the old entries stay, and only the count written below
  // limits what is read back.
  if (Succeeded(W->QueryInterface(IOptionsSectionWriter::IID, reinterpret_cast<void**>(sections.put()))) && sections)
    OleCheck(sections->EraseSection(section), "Cannot write an option");
  OleCheck(W->WriteString(section, "NewFileFormat", "True"), "Cannot write an option");
  // The count covers the whole list, including entries before FirstSavedIndex. Each key number is
  // the entry's position plus one, matching the reading loop in LoadFromStore.
  OleCheck(W->WriteInteger(section, kind + "ExpressionCount", Count()), "Cannot write an option");
  for (int i = FirstSavedIndex(); i < Count(); ++i) {
    const TRecentExpression& e = *Items[static_cast<size_t>(i)];
    const std::string num = std::to_string(i + 1);
    OleCheck(W->WriteString(section, kind + "Expression" + num, EscapeExpression(e.Expression)),
             "Cannot write an option");
    // The exact form is written only when the first form would not read back unchanged;
    // LoadFromStore prefers it only while the first form still matches it.
    if (!StoredFormIsExact(e.Expression))
      OleCheck(W->WriteString(section, kind + "ExpressionExact" + num, EscapeExpressionExact(e.Expression)),
               "Cannot write an option");
    OleCheck(W->WriteString(section, kind + "Description" + num, e.Description), "Cannot write an option");
    OleCheck(W->WriteString(section, kind + "HighlightParams" + num,
                            FormatHighlightParams(e.ClearExisting, e.HighlightFlags)),
             "Cannot write an option");
  }
}
