/*
 * Splits process parameter texts of the form Name=Value|Name=Value into a list of trimmed items
 * and looks names up with case folding limited to ASCII letters. Parse feeds each item to Add,
 * which trims both parts and drops items with no name; Find, GetValue and GetBoolean then read the
 * list. GetParameterFromString keeps one shared parsed copy of the last text, so repeated lookups
 * in the same text parse it only once.
 */
#include "Rt_Param.h"

#include <algorithm>
#include <cstring>

std::string TrimParam(const std::string& S) {
  size_t b = 0, e = S.size();
  while (b < e && static_cast<unsigned char>(S[b]) <= ' ') ++b;
  while (e > b && static_cast<unsigned char>(S[e - 1]) <= ' ') --e;
  return S.substr(b, e - b);
}

namespace {
// Unlike TrimParam, this drops only characters below the blank, so spaces at the ends still count
// when names are compared.
std::string TrimControls(const std::string& S) {
  size_t b = 0, e = S.size();
  while (b < e && static_cast<unsigned char>(S[b]) < ' ') ++b;
  while (e > b && static_cast<unsigned char>(S[e - 1]) < ' ') --e;
  return S.substr(b, e - b);
}
char UpperAscii(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }
}  // namespace

namespace {
bool SameTextParam(const std::string& S1, const std::string& S2) {
  std::string a = TrimControls(S1), b = TrimControls(S2);
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (UpperAscii(a[i]) != UpperAscii(b[i])) return false;
  return true;
}
}  // namespace

bool SameTextAscii(const std::string& S1, const std::string& S2) {
  return SameTextParam(S1, S2);
}

void TParameterList::Add(const std::string& Name, const std::string& Value) {
  std::string n = TrimParam(Name);
  if (n.empty()) return;
  Items.push_back(std::make_unique<TParameter>(n, TrimParam(Value)));
}

void TParameterList::Parse(const std::string& Params) {
  Clear();
  // A zero character ends the text, as it does for the host's zero-terminated strings.
  const size_t len = std::min(Params.size(), std::strlen(Params.c_str()));
  size_t mark = 0;
  bool inValue = false;
  std::string name;
  // Runs one step past the end so the last item, which has no closing "|", is flushed like the
  // others. Only the first "=" of an item splits it: "A=1|B|C=x=y" gives A with "1" and C with
  // "x=y", while B, having no "=", is dropped.
  for (size_t i = 0; i <= len; ++i) {
    const bool atEnd = i == len;
    const char c = atEnd ? '\0' : Params[i];
    if (!atEnd && c == '=' && !inValue) {
      name = Params.substr(mark, i - mark);
      mark = i + 1;
      inValue = true;
    } else if (atEnd || c == '|') {
      if (inValue) Add(name, Params.substr(mark, i - mark));
      mark = i + 1;
      inValue = false;
    }
  }
}

TParameter* TParameterList::Find(const std::string& Name) const {
  for (const auto& p : Items)
    if (SameTextParam(p->Name, Name)) return p.get();
  return nullptr;
}

bool TParameterList::GetValue(const std::string& Name, std::string& Value) const {
  Value.clear();
  if (TParameter* p = Find(Name)) {
    Value = TrimParam(p->Value);
    return true;
  }
  return false;
}

bool TParameterList::GetBoolean(const std::string& Name, bool& Value) const {
  std::string v;
  if (!GetValue(Name, v)) return false;
  Value = SameTextParam(v, "True");
  return true;
}

namespace {
struct ParamCache {
  bool Parsed = false;
  std::string Copy;
  TParameterList List;
  int ParseCount = 0;
};
ParamCache& Cache() {
  static ParamCache c;
  return c;
}
}  // namespace

bool GetParameterFromString(const char* Params, const std::string& Name, std::string& Value) {
  Value.clear();
  if (!Params || !*Params) return false;
  ParamCache& c = Cache();
  // The cache is one static shared by all callers; a text that differs replaces both the stored
  // copy and its parsed list.
  if (!c.Parsed || std::strcmp(c.Copy.c_str(), Params) != 0) {
    c.Copy = Params;
    c.List.Parse(c.Copy);
    c.Parsed = true;
    ++c.ParseCount;
  }
  if (TParameter* p = c.List.Find(Name)) {
    Value = p->Value;
    return true;
  }
  return false;
}

int GetParameterCacheParseCount() { return Cache().ParseCount; }
