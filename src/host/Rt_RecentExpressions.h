// The recent and favourite filter expressions of the plug-in, kept in the options store.
#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

struct TRecentExpression {
  std::string Expression;  // lines separated by CR LF
  std::string Description;
  bool IsAllEntry = false;
  bool ClearExisting = true;
  uint8_t HighlightFlags = 7;  // 1 mask, 2 zoom, 4 select
};

class TRecentExpressionList {
 public:
  static constexpr int MaxEntries = 100;
  using TObserver = std::function<void(TRecentExpressionList* Sender)>;

  virtual ~TRecentExpressionList() = default;
  // Makes a list of the given class and loads it.
  template <class T>
  static std::unique_ptr<T> Create() {
    auto l = std::unique_ptr<T>(new T());
    l->Initialize();
    return l;
  }

  virtual std::string GetKind() const { return "Recent"; }
  virtual void LoadDefaults();
  virtual void AddFixedEntries();
  virtual int FirstSavedIndex() const { return 1; }

  // An empty expression is ignored; a list already full keeps its entries.
  void AddExpression(const std::string& Expression, const std::string& Description, bool ClearExisting,
                     uint8_t HighlightFlags);
  void Move(int From, int To);
  void AddObserver(TObserver Observer) { Observers.push_back(std::move(Observer)); }
  int Count() const { return static_cast<int>(Items.size()); }
  const TRecentExpression& operator[](int Index) const { return *Items.at(static_cast<size_t>(Index)); }
  std::string SectionName() const { return GetKind() + " " + ListName + " Filter Expressions"; }
  // Writes the list to the options store.
  void Save() const;

  std::string ListName;

  // The stored forms.
  static std::string EscapeExpression(const std::string& Expression);
  static std::string UnescapeExpression(const std::string& Stored);
  // The stored form above cannot tell "|" next to a line break, or two line breaks, apart from
  // other texts; such an expression is also stored under Kind + "ExpressionExact" + n in a form
  // that reads back exactly ("%", "|", CR and LF as "%25", "%7C", "%0D", "%0A").
  static bool StoredFormIsExact(const std::string& Expression);
  static std::string EscapeExpressionExact(const std::string& Expression);
  // False for a text that is not such a form.
  static bool UnescapeExpressionExact(const std::string& Stored, std::string& Expression);
  static std::string FormatHighlightParams(bool ClearExisting, uint8_t HighlightFlags);
  static void ParseHighlightParams(const std::string& Params, bool& ClearExisting, uint8_t& HighlightFlags);
  // Expressions of a legacy text file: consecutive non-empty lines form one.
  static std::vector<std::string> ReadLegacyFile(const std::string& FileName);

 protected:
  TRecentExpressionList() = default;
  void Initialize();
  void Load();
  void LoadFromStore();
  void LoadFromTextFile(const std::string& FileName);
  std::string LegacyFileName() const;
  void AddEntry(std::unique_ptr<TRecentExpression> Entry);

  std::vector<std::unique_ptr<TRecentExpression>> Items;
  std::vector<TObserver> Observers;
};

class TFavoriteExpressionList : public TRecentExpressionList {
 public:
  std::string GetKind() const override { return "Favorite"; }
  void LoadDefaults() override {}
  void AddFixedEntries() override {}
  int FirstSavedIndex() const override { return 0; }

 protected:
  friend class TRecentExpressionList;
  TFavoriteExpressionList() = default;
};

// The two lists of the running server module; null before it is created and after it is gone.
TRecentExpressionList* GetRecentExpressions();
TRecentExpressionList* GetFavoriteExpressions();
// What the server module calls while it is created and destroyed.
void CreateRecentExpressionLists();
void ReleaseRecentExpressionLists();
