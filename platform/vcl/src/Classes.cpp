/*
 * Core object model: class names, assignment, binary properties, component ownership and string
 * lists. TPersistent::Assign dispatches to the source's AssignTo, which fails by default, so
 * copying works when either side knows the other. TComponent owns its children in a list, frees
 * them when it is destroyed, and keeps two-way free-notification links so peers hear of its
 * removal. TStrings builds most list operations on a few virtual accessors; TStringList stores
 * them, adds sorting and duplicate rules, and raises OnChanging and OnChange around each edit
 * unless BeginUpdate is in effect.
 */
#include "vcl/Classes.h"
#include "vcl/ComponentHooks.h"

#include <cxxabi.h>

#include <algorithm>
#include <cstdlib>

namespace vcl {

std::string TObject::ClassName() const {
  int status = 0;
  // The demangled name loses its namespaces, so vcl::TBitmap gives TBitmap; the raw type name is
  // used if demangling fails.
  char* d = abi::__cxa_demangle(typeid(*this).name(), nullptr, nullptr, &status);
  std::string n = status == 0 && d ? d : typeid(*this).name();
  std::free(d);
  auto p = n.rfind("::");
  if (p != std::string::npos) n = n.substr(p + 2);
  return n;
}

// ---- TPersistent -------------------------------------------------------------------------
void TPersistent::Assign(const TPersistent* Source) {
  if (Source) {
    Source->AssignTo(this);
    return;
  }
  AssignError(nullptr);
}

// Reaching here means neither side knows how to copy, so the destination reports the error.
void TPersistent::AssignTo(TPersistent* Dest) const { Dest->AssignError(this); }

void TPersistent::AssignError(const TPersistent* Source) const {
  std::string src = Source ? Source->ClassName() : "nil";
  throw EConvertError("Cannot assign a " + src + " to a " + ClassName());
}

namespace {
// Gathers the properties an instance defines, without reading or writing them.
struct CollectFiler : TFiler {
  struct Prop { std::string Name; ReadProc R; WriteProc W; bool HasData; };
  std::vector<Prop> Props;
  void DefineBinaryProperty(const std::string& Name, ReadProc R, WriteProc W, bool HasData) override {
    Props.push_back({Name, std::move(R), std::move(W), HasData});
  }
};
}  // namespace

// Format: for each property with data, a length byte, the name, a 32-bit size and the bytes; a
// zero length byte ends the list. Names must be 1 to 255 bytes.
void WriteBinaryProperties(TPersistent& Instance, TStream& Stream, const TPersistent* Ancestor) {
  CollectFiler f;
  f.Ancestor = Ancestor;
  Instance.DefineProperties(f);
  for (auto& p : f.Props) {
    if (!p.HasData || !p.W) continue;
    if (p.Name.empty() || p.Name.size() > 255) throw EWriteError("Invalid property name");
    const uint8_t len = static_cast<uint8_t>(p.Name.size());
    Stream.WriteBuffer(&len, 1);
    Stream.WriteBuffer(p.Name.data(), len);
    TMemoryStream data;
    p.W(data);
    if (data.Size() > 0xFFFFFFFFll) throw EWriteError("Property data too large");
    Stream.WriteUInt32(static_cast<uint32_t>(data.Size()));
    Stream.WriteBuffer(data.Memory(), static_cast<size_t>(data.Size()));
  }
  const uint8_t end = 0;
  Stream.WriteBuffer(&end, 1);
}

void ReadBinaryProperties(TPersistent& Instance, TStream& Stream) {
  CollectFiler f;
  Instance.DefineProperties(f);
  for (;;) {
    uint8_t len = 0;
    Stream.ReadBuffer(&len, 1);
    if (len == 0) break;
    std::string name(len, '\0');
    Stream.ReadBuffer(name.data(), len);
    const uint32_t size = Stream.ReadUInt32();
    // The size is checked against what is left of the stream before the buffer is allocated.
    if (size > Stream.Size() - Stream.Position()) throw EReadError("Property " + name + " is longer than its stream");
    auto it = std::find_if(f.Props.begin(), f.Props.end(), [&](auto& p) { return p.Name == name; });
    // A name the instance does not define, or defines without a reader, stops the read.
    if (it == f.Props.end() || !it->R) throw EReadError("Error reading " + Instance.ClassName() + "." + name + ": Property does not exist");
    std::vector<uint8_t> bytes(size);
    Stream.ReadBuffer(bytes.data(), size);
    TReadOnlyMemoryStream data(bytes.data(), bytes.size());
    it->R(data);
  }
}

// ---- TComponent --------------------------------------------------------------------------
TComponent::TComponent(TComponent* AOwner) {
  if (AOwner) AOwner->InsertComponent(this);
}

TComponent::~TComponent() {
  // Marks the whole owned tree as destroying before anything is freed.
  Destroying();
  // Tell those that asked.
  auto notifies = FFreeNotifies;
  FFreeNotifies.clear();
  for (TComponent* c : notifies) {
    auto& v = c->FFreeNotifies;
    v.erase(std::remove(v.begin(), v.end(), this), v.end());
    c->Notification(this, TOperation::opRemove);
  }
  // Free what we own, last first.
  while (!FComponents.empty()) {
    TComponent* c = FComponents.back();
    Remove(c);
    delete c;
  }
  if (FOwner) FOwner->RemoveComponent(this);
}

TComponent* TComponent::Components(int Index) const {
  if (Index < 0 || Index >= ComponentCount()) throw EListError("List index out of bounds (" + std::to_string(Index) + ")");
  return FComponents[static_cast<size_t>(Index)];
}

int TComponent::ComponentIndex() const {
  if (!FOwner) return -1;
  auto& v = FOwner->FComponents;
  auto it = std::find(v.begin(), v.end(), this);
  return it == v.end() ? -1 : static_cast<int>(it - v.begin());
}

TComponent* TComponent::FindComponent(const std::string& AName) const {
  if (AName.empty()) return nullptr;
  for (TComponent* c : FComponents)
    if (SameText(c->FName, AName)) return c;
  return nullptr;
}

static bool IsValidIdent(const std::string& s) {
  if (s.empty()) return false;
  // First character an ASCII letter or underscore, then letters, digits or underscores.
  auto alpha = [](char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_'; };
  if (!alpha(s[0])) return false;
  for (char c : s)
    if (!alpha(c) && !(c >= '0' && c <= '9')) return false;
  return true;
}

void TComponent::SetName(const std::string& NewName) {
  if (NewName == FName) return;
  // An empty name is always accepted; a non-empty one must be unique among the owner's components.
  if (!NewName.empty() && !IsValidIdent(NewName)) throw EComponentError("'" + NewName + "' is not a valid component name");
  if (FOwner) FOwner->ValidateRename(this, FName, NewName);
  else ValidateRename(nullptr, FName, NewName);
  FName = NewName;
}

void TComponent::ValidateRename(TComponent* AComponent, const std::string& CurName, const std::string& NewName) {
  // A rename that SameText sees as the same name skips the uniqueness check.
  if (AComponent && !SameText(CurName, NewName)) {
    TComponent* other = FindComponent(NewName);
    if (other && other != AComponent) throw EComponentError("A component named " + NewName + " already exists");
  }
}

void TComponent::InsertComponent(TComponent* AComponent) {
  // A component moved from another owner is detached first, and its name is checked before it
  // joins this list.
  if (AComponent->FOwner) AComponent->FOwner->RemoveComponent(AComponent);
  ValidateRename(AComponent, "", AComponent->FName);
  Insert(AComponent);
  Notification(AComponent, TOperation::opInsert);
}

void TComponent::RemoveComponent(TComponent* AComponent) {
  // Only this owner's components are removed; the notification goes out while the child is still
  // in the list.
  if (AComponent->FOwner != this) return;
  Notification(AComponent, TOperation::opRemove);
  Remove(AComponent);
}

void TComponent::Insert(TComponent* c) {
  FComponents.push_back(c);
  c->FOwner = this;
}

void TComponent::Remove(TComponent* c) {
  FComponents.erase(std::remove(FComponents.begin(), FComponents.end(), c), FComponents.end());
  c->FOwner = nullptr;
}

void TComponent::FreeNotification(TComponent* AComponent) {
  if (!AComponent || AComponent == this) return;
  // Links are two-way and kept unique, so the destructor of either side can clear the other.
  if (std::find(FFreeNotifies.begin(), FFreeNotifies.end(), AComponent) == FFreeNotifies.end()) {
    FFreeNotifies.push_back(AComponent);
    AComponent->FFreeNotifies.push_back(this);
  }
}

void TComponent::RemoveFreeNotification(TComponent* AComponent) {
  if (!AComponent) return;
  FFreeNotifies.erase(std::remove(FFreeNotifies.begin(), FFreeNotifies.end(), AComponent), FFreeNotifies.end());
  auto& v = AComponent->FFreeNotifies;
  v.erase(std::remove(v.begin(), v.end(), this), v.end());
}

void TComponent::Notification(TComponent* AComponent, TOperation Operation) {
  if (Operation == TOperation::opRemove && AComponent) {
    auto& v = FFreeNotifies;
    v.erase(std::remove(v.begin(), v.end(), AComponent), v.end());
  }
  // Owned components hear about each other's removal too.
  for (TComponent* c : std::vector<TComponent*>(FComponents))
    if (c != AComponent) c->Notification(AComponent, Operation);
}

void TComponent::BeginLoading() {
  FState |= csLoading | csReading;
  for (TComponent* c : FComponents) c->BeginLoading();
}

void (*ComponentLoadedHook)(TComponent& Component) = nullptr;

void TComponent::EndLoading() {
  // Children finish before their owner, and Loaded and the hook run only for components still
  // marked loading.
  for (TComponent* c : std::vector<TComponent*>(FComponents)) c->EndLoading();
  if (FState & csLoading) {
    FState &= ~(csLoading | csReading);
    Loaded();
    if (ComponentLoadedHook) ComponentLoadedHook(*this);
  }
}

void TComponent::Loaded() { FState &= ~csLoading; }

void TComponent::SetDesigning(bool Value, bool SetChildren) {
  if (Value) FState |= csDesigning; else FState &= ~csDesigning;
  if (SetChildren)
    for (TComponent* c : FComponents) c->SetDesigning(Value, true);
}

void TComponent::Destroying() {
  // The flag stops repeat passes when destructors call this again.
  if (FState & csDestroying) return;
  FState |= csDestroying;
  for (TComponent* c : FComponents) c->Destroying();
}

// ---- TStrings ----------------------------------------------------------------------------
void TStrings::Error(const std::string& Msg, int Data) const {
  throw EStringListError(Msg + " (" + std::to_string(Data) + ")");
}

// Replacing keeps the object paired with the string.
void TStrings::Put(int Index, const std::string& S) {
  TObject* o = GetObject(Index);
  Delete(Index);
  InsertObject(Index, S, o);
}

void TStrings::InsertObject(int Index, const std::string& S, TObject* AObject) {
  Insert(Index, S);
  PutObject(Index, AObject);
}

int TStrings::Add(const std::string& S) {
  int i = GetCount();
  Insert(i, S);
  return i;
}

int TStrings::AddObject(const std::string& S, TObject* AObject) {
  int i = Add(S);
  PutObject(i, AObject);
  return i;
}

int TStrings::CompareStrings(const std::string& S1, const std::string& S2) const { return CompareText(S1, S2); }

int TStrings::IndexOf(const std::string& S) const {
  for (int i = 0, n = GetCount(); i < n; ++i)
    if (CompareStrings(Get(i), S) == 0) return i;
  return -1;
}

std::string TStrings::Names(int Index) const {
  std::string s = Get(Index);
  auto p = s.find(NameValueSeparator);
  return p == std::string::npos ? std::string() : s.substr(0, p);
}

int TStrings::IndexOfName(const std::string& Name) const {
  for (int i = 0, n = GetCount(); i < n; ++i) {
    std::string s = Get(i);
    auto p = s.find(NameValueSeparator);
    if (p != std::string::npos && CompareStrings(s.substr(0, p), Name) == 0) return i;
  }
  return -1;
}

std::string TStrings::Values(const std::string& Name) const {
  int i = IndexOfName(Name);
  if (i < 0) return {};
  std::string s = Get(i);
  return s.substr(s.find(NameValueSeparator) + 1);
}

void TStrings::SetValue(const std::string& Name, const std::string& Value) {
  int i = IndexOfName(Name);
  if (Value.empty()) {
    if (i >= 0) Delete(i);
  } else if (i < 0) {
    Add(Name + NameValueSeparator + Value);
  } else {
    Put(i, Name + NameValueSeparator + Value);
  }
}

int TStrings::IndexOfObject(const TObject* AObject) const {
  for (int i = 0, n = GetCount(); i < n; ++i)
    if (GetObject(i) == AObject) return i;
  return -1;
}

void TStrings::Move(int CurIndex, int NewIndex) {
  if (CurIndex == NewIndex) return;
  BeginUpdate();
  std::string s = Get(CurIndex);
  TObject* o = GetObject(CurIndex);
  // The object is detached before Delete so a list that owns its objects does not free it.
  PutObject(CurIndex, nullptr);
  Delete(CurIndex);
  InsertObject(NewIndex, s, o);
  EndUpdate();
}

void TStrings::Exchange(int Index1, int Index2) {
  BeginUpdate();
  std::string s1 = Get(Index1), s2 = Get(Index2);
  TObject *o1 = GetObject(Index1), *o2 = GetObject(Index2);
  Put(Index1, s2);
  PutObject(Index1, o2);
  Put(Index2, s1);
  PutObject(Index2, o1);
  EndUpdate();
}

void TStrings::AddStrings(const TStrings& Strings) {
  BeginUpdate();
  for (int i = 0; i < Strings.GetCount(); ++i) AddObject(Strings.Get(i), Strings.GetObject(i));
  EndUpdate();
}

void TStrings::Assign(const TPersistent* Source) {
  if (auto* s = dynamic_cast<const TStrings*>(Source)) {
    if (s == this) return;
    BeginUpdate();
    Clear();
    NameValueSeparator = s->NameValueSeparator;
    AddStrings(*s);
    EndUpdate();
    return;
  }
  TPersistent::Assign(Source);
}

void TStrings::BeginUpdate() {
  if (FUpdateCount++ == 0) SetUpdateState(true);
}

void TStrings::EndUpdate() {
  // Unmatched EndUpdate calls are ignored; only the outermost pair calls SetUpdateState.
  if (FUpdateCount > 0 && --FUpdateCount == 0) SetUpdateState(false);
}

std::string TStrings::GetText() const {
  std::string r;
  for (int i = 0, n = GetCount(); i < n; ++i) {
    r += Get(i);
    // Every line, including the last, ends with LineBreak, so SetText reads the result back
    // without an extra empty line.
    r += LineBreak;
  }
  return r;
}

void TStrings::SetText(const std::string& Value) {
  BeginUpdate();
  Clear();
  size_t i = 0;
  while (i < Value.size()) {
    size_t j = i;
    while (j < Value.size() && Value[j] != '\r' && Value[j] != '\n') ++j;
    Add(Value.substr(i, j - i));
    if (j < Value.size() && Value[j] == '\r') ++j;
    if (j < Value.size() && Value[j] == '\n') ++j;
    i = j;
  }
  EndUpdate();
}

std::string TStrings::CommaText() const {
  std::string r;
  for (int i = 0, n = GetCount(); i < n; ++i) {
    std::string s = Get(i);
    // Empty strings and those holding a space, comma or quote are quoted, with quotes doubled: x"y
    // becomes "x""y".
    bool quote = s.empty() || s.find_first_of(" ,\"") != std::string::npos;
    if (i) r += ',';
    if (quote) {
      r += '"';
      for (char c : s) { if (c == '"') r += '"'; r += c; }
      r += '"';
    } else {
      r += s;
    }
  }
  return r;
}

void TStrings::LoadFromStream(TStream& Stream) {
  const int64_t n = Stream.Size() - Stream.Position();
  std::string s(static_cast<size_t>(std::max<int64_t>(n, 0)), '\0');
  if (!s.empty()) Stream.ReadBuffer(s.data(), s.size());
  // A leading UTF-8 byte order mark is dropped.
  if (s.size() >= 3 && s.compare(0, 3, "\xEF\xBB\xBF") == 0) s.erase(0, 3);
  SetText(s);
}

void TStrings::SaveToStream(TStream& Stream) const {
  std::string s = GetText();
  Stream.WriteBuffer(s.data(), s.size());
}

// ---- TStringList -------------------------------------------------------------------------
TStringList::~TStringList() {
  // Handlers are cleared before the owned objects are deleted.
  OnChange = nullptr;
  OnChanging = nullptr;
  if (OwnsObjects)
    for (auto& it : FItems) delete it.Obj;
}

std::string TStringList::Get(int Index) const {
  if (Index < 0 || Index >= GetCount()) Error("List index out of bounds", Index);
  return FItems[static_cast<size_t>(Index)].S;
}

void TStringList::Put(int Index, const std::string& S) {
  // Sorted lists reject writes at an index, since they could break the order.
  if (FSorted) throw EStringListError("Operation not allowed on sorted list");
  if (Index < 0 || Index >= GetCount()) Error("List index out of bounds", Index);
  Changing();
  FItems[static_cast<size_t>(Index)].S = S;
  Changed();
}

TObject* TStringList::GetObject(int Index) const {
  if (Index < 0 || Index >= GetCount()) Error("List index out of bounds", Index);
  return FItems[static_cast<size_t>(Index)].Obj;
}

void TStringList::PutObject(int Index, TObject* AObject) {
  if (Index < 0 || Index >= GetCount()) Error("List index out of bounds", Index);
  Changing();
  FItems[static_cast<size_t>(Index)].Obj = AObject;
  Changed();
}

void TStringList::Insert(int Index, const std::string& S) { InsertObject(Index, S, nullptr); }

void TStringList::InsertObject(int Index, const std::string& S, TObject* AObject) {
  if (FSorted) throw EStringListError("Operation not allowed on sorted list");
  if (Index < 0 || Index > GetCount()) Error("List index out of bounds", Index);
  InsertItem(Index, S, AObject);
}

void TStringList::InsertItem(int Index, const std::string& S, TObject* AObject) {
  Changing();
  FItems.insert(FItems.begin() + Index, Item{S, AObject});
  Changed();
}

void TStringList::Delete(int Index) {
  if (Index < 0 || Index >= GetCount()) Error("List index out of bounds", Index);
  Changing();
  TObject* o = FItems[static_cast<size_t>(Index)].Obj;
  FItems.erase(FItems.begin() + Index);
  // The item leaves the list before its object is deleted.
  if (OwnsObjects) delete o;
  Changed();
}

void TStringList::Clear() {
  if (FItems.empty()) return;
  Changing();
  if (OwnsObjects)
    for (auto& it : FItems) delete it.Obj;
  FItems.clear();
  Changed();
}

int TStringList::Add(const std::string& S) { return AddObject(S, nullptr); }

int TStringList::AddObject(const std::string& S, TObject* AObject) {
  int index;
  if (!FSorted) {
    index = GetCount();
  } else if (Find(S, index)) {
    if (Duplicates == TDuplicates::dupIgnore) return index;
    if (Duplicates == TDuplicates::dupError) throw EStringListError("String list does not allow duplicates");
  }
  InsertItem(index, S, AObject);
  return index;
}

int TStringList::IndexOf(const std::string& S) const {
  if (!FSorted) return TStrings::IndexOf(S);
  int i;
  return Find(S, i) ? i : -1;
}

void TStringList::Exchange(int Index1, int Index2) {
  if (Index1 < 0 || Index1 >= GetCount()) Error("List index out of bounds", Index1);
  if (Index2 < 0 || Index2 >= GetCount()) Error("List index out of bounds", Index2);
  Changing();
  std::swap(FItems[static_cast<size_t>(Index1)], FItems[static_cast<size_t>(Index2)]);
  Changed();
}

// Binary search over the current order. Absent: [a,c] for b ends with Index 1, the insertion
// point. With dupAccept the search keeps narrowing left and ends at the first match; otherwise it
// stops at the first match it hits.
bool TStringList::Find(const std::string& S, int& Index) const {
  int lo = 0, hi = GetCount() - 1;
  bool found = false;
  while (lo <= hi) {
    int mid = lo + (hi - lo) / 2;
    int c = CompareStrings(FItems[static_cast<size_t>(mid)].S, S);
    if (c < 0) {
      lo = mid + 1;
    } else {
      hi = mid - 1;
      if (c == 0) {
        found = true;
        if (Duplicates != TDuplicates::dupAccept) lo = mid;
      }
    }
  }
  Index = lo;
  return found;
}

void TStringList::Sort() {
  CustomSort([](TStringList& L, int a, int b) { return L.CompareStrings(L.FItems[static_cast<size_t>(a)].S, L.FItems[static_cast<size_t>(b)].S); });
}

void TStringList::CustomSort(const TStringListSortCompare& Compare) {
  if (GetCount() < 2) return;
  Changing();
  // Sort indices against a frozen copy, so the comparer sees the list as it was.
  std::vector<Item> original = FItems;
  std::vector<int> order(original.size());
  for (size_t i = 0; i < order.size(); ++i) order[i] = static_cast<int>(i);
  SafeSort(order, [&](int a, int b) { return Compare(*this, a, b); });
  std::vector<Item> sorted;
  sorted.reserve(original.size());
  for (int i : order) sorted.push_back(original[static_cast<size_t>(i)]);
  FItems = std::move(sorted);
  Changed();
}

void TStringList::SetSorted(bool Value) {
  if (FSorted == Value) return;
  // The list is sorted before the flag is set, since the sort itself does not check it.
  if (Value) Sort();
  FSorted = Value;
}

void TStringList::SetCaseSensitive(bool Value) {
  if (FCaseSensitive == Value) return;
  FCaseSensitive = Value;
  // A sorted list is re-sorted under the new comparison so Find stays valid.
  if (FSorted) Sort();
}

int TStringList::CompareStrings(const std::string& S1, const std::string& S2) const {
  return FCaseSensitive ? CompareStr(S1, S2) : CompareText(S1, S2);
}

void TStringList::Changed() {
  // Events are held back while an update is open; SetUpdateState then raises one OnChanging at the
  // start and one OnChange at the end.
  if (UpdateCount() == 0 && OnChange) OnChange(this);
}

void TStringList::Changing() {
  if (UpdateCount() == 0 && OnChanging) OnChanging(this);
}

void TStringList::SetUpdateState(bool Updating) {
  if (Updating) Changing(); else Changed();
}

}  // namespace vcl
