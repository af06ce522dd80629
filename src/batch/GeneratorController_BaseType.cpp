/*
 * Implements the steps all controllers share: readers that fold each failure into one Result flag
 * and go on, the check of a read row for implausible values, the check of stored values that no
 * column supplies, and the build of the calculated footprint into a library. Create must run
 * first. It makes the generator and records Stored_ and Unread_, which AcceptStoredValues later
 * reports from. ImplausibleFields is used only on the failing path of GenerateIntoLibrary.
 */
#include "GeneratorController_BaseType.h"

#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

// A Tail longer than S gives false before compare is reached, so the offset never goes below zero.
bool EndsWith(const std::string& S, const char* Tail) {
  size_t n = std::strlen(Tail);
  return S.size() >= n && S.compare(S.size() - n, n, Tail) == 0;
}

// Parses the whole field text as a double: an absent or empty field, text with no leading number,
// or trailing characters such as "1.2mm" give false. Value is written even when trailing text
// makes the result false.
bool Number(const TPackage& Package, const std::string& Field, double& Value) {
  auto It = Package.Fields.find(Field);
  if (It == Package.Fields.end() || It->second.empty()) return false;
  char* End = nullptr;
  Value = std::strtod(It->second.c_str(), &End);
  return End != It->second.c_str() && *End == '\0';
}

}  // namespace

// Looks only at fields whose whole text is a number. For a name ending "min" it also checks the
// same stem ending "max": Lmin 2 with Lmax 1.5 adds "Lmin above Lmax". A negative value is listed
// for any field, but zero only for names ending max, nom or Count. Entries follow the map's
// iteration order.
std::string ImplausibleFields(const TPackage& Package) {
  std::vector<std::string> Found;
  for (const auto& [Field, Text] : Package.Fields) {
    double V = 0;
    if (!Number(Package, Field, V)) continue;
    // A range given upside down.
    if (EndsWith(Field, "min")) {
      // Drops the three-letter tail, so "D1min" is paired with "D1max".
      std::string Max = Field.substr(0, Field.size() - 3) + "max";
      double M = 0;
      if (Number(Package, Max, M) && V > M) Found.push_back(Field + " above " + Max);
    }
    // A size, a count or a largest value of 0 or less; a negative value of any field.
    bool Size = EndsWith(Field, "max") || EndsWith(Field, "nom") || EndsWith(Field, "Count");
    // The entry shows the raw field text, so Bmax "0" is listed as "Bmax 0".
    if (V < 0 || (Size && V == 0)) Found.push_back(Field + " " + Text);
  }
  std::string R;
  // Joins the entries with commas and an " and " before the last: A, B and C give "A, B and C",
  // one entry gives itself alone, and none gives the empty string.
  for (size_t i = 0; i < Found.size(); ++i) R += (i == 0 ? "" : i + 1 == Found.size() ? " and " : ", ") + Found[i];
  return R;
}

TGeneratorController::~TGeneratorController() = default;

void TGeneratorController::FreeGenerator() { Generator.reset(); }

std::string TStoredValueNote::Text() const {
  return Name + ": " + Fault + (Against.empty() ? std::string() : " " + Against + " " + Value) + "; the default " +
         Default + " is used";
}

// Unread is made before CreateGenerator and read after it, so its values are those reported while
// the generator was being created; only those matching a rule's section and key are kept.
void TGeneratorController::Create() {
  TUnreadStoredValuesFound Unread;
  CreateGenerator();
  Generator->SaveOnDestroy = true;
  const std::vector<TStoredValueRule> Rules = Generator->HiddenStoredValues();
  // A family with no hidden stored values keeps no snapshot and no unread list; AcceptStoredValues
  // then returns true at once.
  if (Rules.empty()) return;
  // Takes the snapshot right after creation, before any row has changed the definitions, so later
  // checks see the values as the store gave them.
  Generator->KeepDefinitions(Stored_);
  for (const TStoredValueRule& R : Rules)
    for (const TUnreadStoredValue& U : Unread.Values())
      if (U.Section == R.Section(Generator->OptionsPrefix) && U.Key == R.Key) Unread_.emplace_back(R, U);
}

// Works in two passes. The first adds one note for each stored text that did not read, since the
// generator already holds the default. The second checks the rules against the generator. Notes go
// into Taken when it is given, otherwise they become warnings. Only a rule that refuses its
// default too makes the result false.
bool TGeneratorController::AcceptStoredValues(TMessageManager& Messages, std::vector<TStoredValueNote>* Taken) {
  const std::vector<TStoredValueRule> Rules = Generator->HiddenStoredValues();
  if (Rules.empty()) return true;
  auto Say = [&](TStoredValueNote Note) {
    if (Taken)
      Taken->push_back(std::move(Note));
    else
      Messages.AddWarning(Note.Text(), bmcInvalidFieldValue);
  };
  // No page shows these values, so each goes by its key, as the options store holds it. A text
  // that did not read gave the default when the generator was made.
  for (const auto& [Rule, U] : Unread_) {
    TStoredValueNote Note;
    TStoredValueRefusal Named;
    Named.Rule = Rule;
    Note.Name = "Stored value " + Named.Name(Quoted(Rule.Key));
    Note.Fault = "the stored text " + Quoted(U.Text) + " " + (U.Why.empty() ? std::string("can't be read") : U.Why);
    // Default stays empty when the snapshot has no entry for this section and key.
    if (const TOptionsSnapshot::TValue* D = Stored_.Find(Rule.Section(Generator->OptionsPrefix), Rule.Key))
      Note.Default = StoredValueText(*D);
    Say(std::move(Note));
  }
  bool Result = true;
  for (const TStoredValueRefusal& R :
       AcceptStoredValueRules(*Generator, Rules, Stored_.Empty() ? nullptr : &Stored_)) {
    const std::string Name = "Stored value " + R.Name(Quoted(R.Rule.Key));
    const std::string Words = R.Words([](const std::string&) { return std::string("the package's height"); });
    if (R.DefaultTaken) {
      TStoredValueNote Note;
      Note.Name = Name;
      Note.Default = R.Default;
      // A refusal made against another value is worded as a comparison: Fault "3mm is not below",
      // Against "the package's height", Value "1.6mm".
      if (R.OtherKey.empty()) {
        Note.Fault = R.Fault;
      } else {
        Note.Fault = R.Value + " is not below";
        Note.Against = "the package's height";
        Note.Value = R.OtherValue;
      }
      Say(std::move(Note));
    } else {
      Messages.AddError("Package not built: " + Name + ": " + Words + ", and its default " + R.Default +
                            " is refused too",
                        bmcInvalidFieldValue);
      Result = false;
    }
  }
  return Result;
}

bool TGeneratorController::GenerateIntoLibrary(TMessageManager& Messages, const std::string& FootprintName,
                                               const TPackage& Package, const IPtr<IPCB_Library>& Library,
                                               std::unordered_set<std::string>* Names) {
  Generator->Calculate();
  Generator->SetFootprintName(FootprintName);
  auto It = Package.Fields.find("FootprintDescription");
  if (It != Package.Fields.end() && !It->second.empty()) Generator->SetDescription(It->second);
  // The existence check uses the name the generator reports after SetFootprintName, not
  // FootprintName as passed.
  const std::string Name = Generator->GetFootprintName();
  bool Exists = false;
  // With Names the check is a set lookup. Without it, the library is asked by name, and the call's
  // result goes through OleCheck.
  if (Names) {
    Exists = Names->count(Name) != 0;
  } else {
    IPtr<IPCB_LibComponent> Existing;
    OleCheck(Library->GetComponentByName(Name, Existing.put()), "GetComponentByName");
    Exists = static_cast<bool>(Existing);
  }
  // An existing name gives a warning and true; nothing is built and Names is not changed.
  if (Exists) {
    Messages.AddWarning("Mapped to an existing footprint name " + Quoted(Generator->GetFootprintName()) +
                            " so not added",
                        bmcNameConflict);
    return true;
  }
  try {
    Generator->CreateCheckedComponent(Library);
  } catch (const EImpossibleFootprint& E) {
    // Where the message names the fields that make the pads, it names those alone.
    std::string Fields = E.Cause && !E.Cause->Empty() ? std::string() : ImplausibleFields(Package);
    Messages.AddError("Footprint " + Quoted(Name) + " not built: " + E.what() +
                          (Fields.empty() ? std::string() : "; check " + Fields),
                      bmcBuildFailed);
    return false;
  }
  // Names grows only after a successful build, so a later row that maps to the same name is
  // reported as existing.
  if (Names) Names->insert(Name);
  return true;
}

bool TGeneratorController::CheckPlausible(TMessageManager& Messages) {
  TPackageCheck Check;
  Generator->CheckPackage(Check);
  if (Check.Empty()) return true;
  Messages.AddError("Package not built: no real part has " + Check.Text(), bmcInvalidFieldValue);
  return false;
}

void TGeneratorController::ReadReal(TMessageManager& Messages, const TPackage& Package, const char* Name,
                                    double& Field, bool& Result) {
  // Field changes only when the read succeeds; a failed read leaves it as it was and clears
  // Result.
  double V = Field;
  if (Package.ReadReal(Messages, Name, V))
    Field = V;
  else
    Result = false;
}

void TGeneratorController::ReadInteger(TMessageManager& Messages, const TPackage& Package, const char* Name,
                                       int32_t& Field, bool& Result) {
  int32_t V = Field;
  if (Package.ReadInteger(Messages, Name, V))
    Field = V;
  else
    Result = false;
}

void TGeneratorController::ReadString(TMessageManager& Messages, const TPackage& Package, const char* Name,
                                      std::string& Field, bool& Result) {
  // Unlike ReadReal and ReadInteger, this reader and ReadBoolean pass Field itself to the package
  // reader.
  if (!Package.ReadString(Messages, Name, Field)) Result = false;
}

void TGeneratorController::ReadBoolean(TMessageManager& Messages, const TPackage& Package, const char* Name,
                                       bool& Field, bool& Result) {
  if (!Package.ReadBoolean(Messages, Name, Field)) Result = false;
}

void TGeneratorController::WarnAboutUnreadColumn(TMessageManager& Messages, const TPackage& Package,
                                                 const char* Name, double Used, const std::string& Why) {
  auto It = Package.Fields.find(Name);
  double Value = 0;
  // Blank or no number: nothing another footprint could have been built from.
  if (It == Package.Fields.end() || !ParsePackageReal(It->second, Value) || Value == Used) return;
  Messages.AddWarning("Value " + Quoted(It->second) + " in field " + Quoted(Name) + " is not used: " + Why,
                      bmcInvalidFieldValue);
}

// Any other text, including "N" and the empty string, gives 1.
int32_t TGeneratorController::DensityLevelFromText(const std::string& Text) {
  if (SameTextNoCase(Text, "M")) return 0;
  if (SameTextNoCase(Text, "L")) return 2;
  return 1;
}

void TGeneratorController::ReadFilletGroup(TMessageManager& Messages, const TPackage& Package,
                                           std::initializer_list<std::pair<const char*, double*>> Columns,
                                           bool& CalculateFootprintValuesFromFillets) {
  // With JTmin and JHmin present but JSmin absent, Present is 2 of 3. That gives a warning,
  // nothing is read, and the flag keeps its earlier value.
  size_t Present = 0;
  for (const auto& C : Columns) Present += Package.HasField(C.first) ? 1 : 0;
  if (Present == 0) return;
  if (Present < Columns.size()) {
    Messages.AddWarning("One or more Solder Fillet value fields don't exist.  Using calculated Solder Fillet values.",
                        bmcCalculatedFilletValues);
    return;
  }
  // Every column is read even after one fails, so each bad value gets its own message. Values that
  // did read are stored even when another fails, but the flag is set so the calculated goals are
  // used.
  bool AllRead = true;
  for (const auto& C : Columns) {
    double V = *C.second;
    if (Package.ReadReal(Messages, C.first, V))
      *C.second = V;
    else
      AllRead = false;
  }
  if (AllRead) {
    CalculateFootprintValuesFromFillets = false;
  } else {
    CalculateFootprintValuesFromFillets = true;
    Messages.AddWarning("Has one or more invalid Solder Fillet values.  Using calculated Solder Fillet values.",
                        bmcCalculatedFilletValues);
  }
}

// Density is read before AbsentPins, and either failure clears Result without stopping the other.
void TGeneratorController::ReadDensityAndAbsentPins(TMessageManager& Messages, const TPackage& Package,
                                                    std::string& Density, std::string& AbsentPins, bool& Result) {
  ReadString(Messages, Package, "DensityLevel", Density, Result);
  ReadString(Messages, Package, "AbsentPins", AbsentPins, Result);
}
