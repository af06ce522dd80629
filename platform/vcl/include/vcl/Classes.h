// Object model of the class library: persistent objects, components with owner and
// notifications, string lists, events, binary property filing and the safe sort.
#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

#include "vcl/Streams.h"
#include "vcl/SysUtils.h"

namespace vcl {

class TObject {
 public:
  virtual ~TObject() = default;
  // The class name without namespace ("TStringList").
  virtual std::string ClassName() const;
  template <class T> bool Is() const { return dynamic_cast<const T*>(this) != nullptr; }
};

using TNotifyEvent = std::function<void(TObject* Sender)>;

// Merge sort of [0, n) with a comparer that answers below 0, 0 or above 0. Every index it
// touches is bounded by the sizes, so a comparer that is no strict weak order gives some
// order, never a read outside the range. Stable for a sound comparer.
template <class T, class Compare>
void SafeSort(std::vector<T>& items, Compare compare) {
  const size_t n = items.size();
  if (n < 2) return;
  std::vector<T> buffer(items.begin(), items.end());
  std::vector<T>* src = &items;
  std::vector<T>* dst = &buffer;
  for (size_t width = 1; width < n; width *= 2) {
    for (size_t lo = 0; lo < n; lo += 2 * width) {
      const size_t mid = std::min(lo + width, n), hi = std::min(lo + 2 * width, n);
      size_t i = lo, j = mid, k = lo;
      while (i < mid && j < hi) {
        if (compare((*src)[j], (*src)[i]) < 0) (*dst)[k++] = (*src)[j++];
        else (*dst)[k++] = (*src)[i++];
      }
      while (i < mid) (*dst)[k++] = (*src)[i++];
      while (j < hi) (*dst)[k++] = (*src)[j++];
    }
    std::swap(src, dst);
  }
  if (src != &items) items = *src;
}

class TFiler;

class TPersistent : public TObject {
 public:
  // Copies Source into this object; the base asks Source to AssignTo this, and raises
  // EConvertError "Cannot assign a X to a Y" when neither knows the other.
  virtual void Assign(const TPersistent* Source);
  // Binary properties a class files beside its published ones (form data).
  virtual void DefineProperties(TFiler& Filer) {}
 protected:
  virtual void AssignTo(TPersistent* Dest) const;
  [[noreturn]] void AssignError(const TPersistent* Source) const;
};

// The filer a persistent object declares its binary properties to.
class TFiler {
 public:
  using ReadProc = std::function<void(TStream&)>;
  using WriteProc = std::function<void(TStream&)>;
  virtual ~TFiler() = default;
  // The object being filed is compared against this one to decide what is written; may be null.
  const TPersistent* Ancestor = nullptr;
  virtual void DefineBinaryProperty(const std::string& Name, ReadProc ReadData, WriteProc WriteData,
                                    bool HasData) = 0;
};

// Writes an object's binary properties as records: name (uint8 length + bytes), data
// (uint32 length + bytes); a record of name length 0 ends the list.
void WriteBinaryProperties(TPersistent& Instance, TStream& Stream, const TPersistent* Ancestor = nullptr);
// Reads what WriteBinaryProperties wrote; an unknown property or a length beyond the stream
// raises EReadError.
void ReadBinaryProperties(TPersistent& Instance, TStream& Stream);

enum class TOperation { opInsert, opRemove };
enum TComponentStateFlag : uint32_t {
  csLoading = 1, csReading = 2, csWriting = 4, csDestroying = 8, csDesigning = 16, csAncestor = 32,
  csUpdating = 64, csFixups = 128, csFreeNotification = 256, csInline = 512, csDesignInstance = 1024
};
using TComponentState = uint32_t;

class TComponent : public TPersistent {
 public:
  explicit TComponent(TComponent* AOwner);
  ~TComponent() override;
  TComponent(const TComponent&) = delete;
  TComponent& operator=(const TComponent&) = delete;

  TComponent* Owner() const { return FOwner; }
  const std::string& Name() const { return FName; }
  // Raises EComponentError on an invalid identifier or a name already used among the owner's components.
  virtual void SetName(const std::string& NewName);
  int ComponentCount() const { return static_cast<int>(FComponents.size()); }
  TComponent* Components(int Index) const;
  int ComponentIndex() const;
  TComponent* FindComponent(const std::string& AName) const;
  TComponentState ComponentState() const { return FState; }
  bool IsLoading() const { return (FState & csLoading) != 0; }
  bool IsDestroying() const { return (FState & csDestroying) != 0; }
  bool IsDesigning() const { return (FState & csDesigning) != 0; }
  intptr_t Tag = 0;

  void InsertComponent(TComponent* AComponent);
  void RemoveComponent(TComponent* AComponent);
  // AComponent tells this one when it is destroyed (Notification with opRemove).
  void FreeNotification(TComponent* AComponent);
  void RemoveFreeNotification(TComponent* AComponent);
  // Loading bracket: BeginLoading sets csLoading on this component and all it owns;
  // EndLoading clears it and calls Loaded on each, owned ones first.
  void BeginLoading();
  void EndLoading();
  void SetDesigning(bool Value, bool SetChildren = true);
  // Destroying: sets csDestroying here and on every owned component.
  void Destroying();

 protected:
  virtual void Loaded();
  virtual void Notification(TComponent* AComponent, TOperation Operation);
  virtual void ValidateRename(TComponent* AComponent, const std::string& CurName, const std::string& NewName);
  void SetComponentState(TComponentState s) { FState = s; }

 private:
  void Insert(TComponent* c);
  void Remove(TComponent* c);
  TComponent* FOwner = nullptr;
  std::string FName;
  std::vector<TComponent*> FComponents;
  std::vector<TComponent*> FFreeNotifies;
  TComponentState FState = 0;
};

enum class TDuplicates { dupIgnore, dupAccept, dupError };

// Abstract list of strings with attached objects; descendants supply storage through the
// virtual hooks Get, GetCount, GetObject, Put, PutObject, Insert, Delete, Clear, SetUpdateState.
class TStrings : public TPersistent {
 public:
  virtual int GetCount() const = 0;
  virtual std::string Get(int Index) const = 0;
  virtual void Put(int Index, const std::string& S);
  virtual TObject* GetObject(int Index) const { return nullptr; }
  virtual void PutObject(int Index, TObject* AObject) {}
  virtual void Insert(int Index, const std::string& S) = 0;
  virtual void InsertObject(int Index, const std::string& S, TObject* AObject);
  virtual void Delete(int Index) = 0;
  virtual void Clear() = 0;
  virtual int Add(const std::string& S);
  virtual int AddObject(const std::string& S, TObject* AObject);
  virtual int IndexOf(const std::string& S) const;
  int IndexOfName(const std::string& Name) const;
  int IndexOfObject(const TObject* AObject) const;
  virtual void Move(int CurIndex, int NewIndex);
  virtual void Exchange(int Index1, int Index2);
  void AddStrings(const TStrings& Strings);
  void Assign(const TPersistent* Source) override;
  void BeginUpdate();
  void EndUpdate();
  int UpdateCount() const { return FUpdateCount; }

  int Count() const { return GetCount(); }
  std::string operator[](int Index) const { return Get(Index); }
  // Text: lines joined with LineBreak (default "\n"); setting splits on CR LF, LF or CR.
  virtual std::string GetText() const;
  virtual void SetText(const std::string& Value);
  std::string CommaText() const;
  std::string Names(int Index) const;
  std::string Values(const std::string& Name) const;
  void SetValue(const std::string& Name, const std::string& Value);
  char NameValueSeparator = '=';
  std::string LineBreak = "\n";

  void LoadFromStream(TStream& Stream);
  void SaveToStream(TStream& Stream) const;

 protected:
  // Called with True when the first BeginUpdate starts, False when the last EndUpdate ends.
  virtual void SetUpdateState(bool Updating) {}
  // Compares two strings as this list does (TStringList: by CaseSensitive).
  virtual int CompareStrings(const std::string& S1, const std::string& S2) const;
  [[noreturn]] void Error(const std::string& Msg, int Data) const;

 private:
  int FUpdateCount = 0;
};

class TStringList;
using TStringListSortCompare = std::function<int(TStringList& List, int Index1, int Index2)>;

class TStringList : public TStrings {
 public:
  TStringList() = default;
  ~TStringList() override;
  int GetCount() const override { return static_cast<int>(FItems.size()); }
  std::string Get(int Index) const override;
  void Put(int Index, const std::string& S) override;
  TObject* GetObject(int Index) const override;
  void PutObject(int Index, TObject* AObject) override;
  void Insert(int Index, const std::string& S) override;
  void InsertObject(int Index, const std::string& S, TObject* AObject) override;
  void Delete(int Index) override;
  void Clear() override;
  int Add(const std::string& S) override;
  int AddObject(const std::string& S, TObject* AObject) override;
  int IndexOf(const std::string& S) const override;
  void Exchange(int Index1, int Index2) override;
  // Binary search of a sorted list; Index receives the match or the insertion point.
  virtual bool Find(const std::string& S, int& Index) const;
  virtual void Sort();
  // Sorts with Compare by a merge sort: any comparer, even an inconsistent one, is safe.
  virtual void CustomSort(const TStringListSortCompare& Compare);

  bool Sorted() const { return FSorted; }
  void SetSorted(bool Value);
  bool CaseSensitive() const { return FCaseSensitive; }
  void SetCaseSensitive(bool Value);
  TDuplicates Duplicates = TDuplicates::dupIgnore;
  // The list frees its objects when they are deleted or the list is destroyed.
  bool OwnsObjects = false;
  TNotifyEvent OnChange;
  TNotifyEvent OnChanging;

 protected:
  virtual void Changed();
  virtual void Changing();
  void SetUpdateState(bool Updating) override;
  int CompareStrings(const std::string& S1, const std::string& S2) const override;
  struct Item {
    std::string S;
    TObject* Obj = nullptr;
  };
  virtual void InsertItem(int Index, const std::string& S, TObject* AObject);

 private:
  std::vector<Item> FItems;
  bool FSorted = false;
  bool FCaseSensitive = false;
};

}  // namespace vcl
