/*
 * Tests the message list, the quoting helpers used in messages, the typed field readers of
 * TPackage and the packed row format. TMessageManager puts a prefix on each text by its kind and
 * keeps one counter per kind. Each TPackage reader looks a field up by its exact name and parses
 * it by a strict rule; on failure it adds one Error message that names the text, the field and the
 * expected kind. TPackedRows shares one list of field names among many TPackedPackage rows. Each
 * row stores its cells with an order over those names and can unpack into a new TPackage or
 * overwrite an existing one.
 */
#include <gtest/gtest.h>

#include "MessageManager.h"
#include "Package.h"

namespace {

// Each Add call puts the kind's prefix on the text and raises that kind's counter; Clear empties
// both the list and the counters.
TEST(MessageManager, PrefixesCountsAndClear) {
  TMessageManager M;
  M.AddError("a", bmcInvalidFieldValue);
  M.AddWarning("b", bmcNameConflict);
  M.AddFatalError("c", bmcNoPackages);
  ASSERT_EQ(M.Count(), 3);
  EXPECT_EQ(M.GetItem(0)->Text, "Error: a");
  EXPECT_EQ(M.GetItem(1)->Text, "Warning: b");
  EXPECT_EQ(M.GetItem(2)->Text, "Fatal Error: c");
  EXPECT_EQ(M.GetItem(2)->Kind, mkFatalError);
  EXPECT_EQ(M.GetItem(2)->Code, bmcNoPackages);
  // GetItem gives null for indexes outside the list instead of throwing.
  EXPECT_EQ(M.GetItem(-1), nullptr);
  EXPECT_EQ(M.GetItem(3), nullptr);
  EXPECT_EQ(M.ErrorCount + M.WarningCount + M.FatalErrorCount, 3);
  M.Clear();
  EXPECT_EQ(M.Count(), 0);
  EXPECT_EQ(M.ErrorCount + M.WarningCount + M.FatalErrorCount, 0);
}

struct IntCase {
  const char* Text;
  bool Ok;
  int32_t Value;
};

// Length is counted in characters, not bytes. The expected "(201 characters)" for a value one
// character past the limit means the test takes kQuotedCharacters to be 200, and E, at two bytes a
// character, is still quoted whole at that same character count.
TEST(MessageManager, LongValuesAreQuotedByTheirStartAndLength) {
  std::string A(kQuotedCharacters, 'a'), E;
  for (size_t i = 0; i < kQuotedCharacters; ++i) E += "\xC3\xA9";  // two bytes a character
  const std::pair<std::string, std::string> Cases[] = {
      {"", "\"\""},
      {A, "\"" + A + "\""},
      {A + "b", "\"" + A + "...\" (201 characters)"},
      {E, "\"" + E + "\""},
      {E + "\xC3\xA9", "\"" + E + "...\" (201 characters)"},
  };
  for (const auto& [In, Out] : Cases) EXPECT_EQ(Quoted(In), Out) << In.size();
  // A real path, however deep, is quoted whole; one a huge cell made is not.
  const std::string Deep = "/" + std::string(kQuotedPathCharacters - 1, 'd');
  EXPECT_EQ(QuotedPath(Deep), "\"" + Deep + "\"");
  EXPECT_EQ(QuotedPath(Deep + "/x"), "\"" + Deep + "...\" (4098 characters)");
}

// Decimal takes an optional sign. Hex takes a "$", "0x" or "X" prefix, with digits in either case,
// so "$1F" and "X1f" both give 31. Leading spaces are allowed, but trailing text, a fraction or a
// value outside the int32 range makes the read fail.
TEST(Package, ReadIntegerSyntax) {
  const IntCase Cases[] = {
      {"12", true, 12},          {"$1F", true, 31},          {"   7", true, 7},     {"0x10", true, 16},
      {"X1f", true, 31},         {"-5", true, -5},           {"+5", true, 5},      {"2147483647", true, 2147483647},
      {"-2147483648", true, INT32_MIN}, {"2147483648", false, 0}, {"7 ", false, 0}, {"7.0", false, 0},
      {"", false, 0},            {"abc", false, 0},          {"$", false, 0},      {"-", false, 0},
  };
  for (const auto& C : Cases) {
    // A fresh package and manager for each case keep every failure at exactly one message.
    TPackage P(1);
    P.AddField("N", C.Text);
    TMessageManager M;
    // The sentinel makes a success that writes nothing show up as a mismatch.
    int32_t V = -99;
    EXPECT_EQ(P.ReadInteger(M, "N", V), C.Ok) << C.Text;
    if (C.Ok) {
      EXPECT_EQ(V, C.Value) << C.Text;
      EXPECT_EQ(M.Count(), 0);
    } else {
      ASSERT_EQ(M.Count(), 1) << C.Text;
      EXPECT_EQ(M.GetItem(0)->Code, bmcInvalidFieldValue);
      EXPECT_EQ(M.GetItem(0)->Text, std::string("Error: Invalid quantity \"") + C.Text + "\" in Integer field \"N\"");
    }
  }
}

struct RealCase {
  const char* Text;
  bool Ok;
  double Value;
};

// A decimal point may start or end the number, and an exponent needs its digits. A comma as the
// decimal mark, a trailing space or unit, nan, inf and an overflowing "1e999" are all refused.
TEST(Package, ReadRealSyntax) {
  const RealCase Cases[] = {
      {"1e-1", true, 0.1}, {"0.5", true, 0.5}, {" 1.27", true, 1.27}, {"-2.5E+2", true, -250.0},
      {".5", true, 0.5},   {"5.", true, 5.0},  {"+3", true, 3.0},     {"0,5", false, 0},
      {"", false, 0},      {"1e", false, 0},   {"1.0mm", false, 0},   {"nan", false, 0},
      {"inf", false, 0},   {"1e999", false, 0}, {".", false, 0},      {"1.5 ", false, 0},
  };
  for (const auto& C : Cases) {
    TPackage P(1);
    P.AddField("R", C.Text);
    TMessageManager M;
    double V = -99;
    EXPECT_EQ(P.ReadReal(M, "R", V), C.Ok) << C.Text;
    if (C.Ok) {
      // Exact equality means the parser must round "1e-1" to the same double as the literal 0.1.
      EXPECT_EQ(V, C.Value) << C.Text;
    } else {
      ASSERT_EQ(M.Count(), 1) << C.Text;
      EXPECT_EQ(M.GetItem(0)->Text, std::string("Error: Invalid quantity \"") + C.Text + "\" in Real field \"R\"");
    }
  }
}

// Only a true-like text reads as true: "yes" and an empty cell both read as false, with no
// message. Field lookup keeps case, so "pitch" is not found and the output string keeps its old
// value.
TEST(Package, BooleanStringAndMissingFields) {
  TPackage P(4);
  P.AddField("Pitch", "1");
  P.AddField("Pitch", "2");  // the first value stays
  P.AddField("B1", "TRUE");
  P.AddField("B2", "yes");
  P.AddField("B3", "");
  TMessageManager M;
  bool B = false;
  EXPECT_TRUE(P.ReadBoolean(M, "B1", B));
  EXPECT_TRUE(B);
  EXPECT_TRUE(P.ReadBoolean(M, "B2", B));
  EXPECT_FALSE(B);
  B = true;
  EXPECT_TRUE(P.ReadBoolean(M, "B3", B));
  EXPECT_FALSE(B);
  EXPECT_EQ(M.Count(), 0);
  std::string S = "keep";
  EXPECT_FALSE(P.ReadString(M, "pitch", S));
  EXPECT_EQ(S, "keep");
  ASSERT_EQ(M.Count(), 1);
  EXPECT_EQ(M.GetItem(0)->Text, "Error: Field \"pitch\" not found");
  EXPECT_EQ(M.GetItem(0)->Code, bmcFieldNotFound);
  EXPECT_TRUE(P.ReadString(M, "Pitch", S));
  EXPECT_EQ(S, "1");
  // The clone keeps the package number and every field.
  auto C = P.Clone();
  EXPECT_EQ(C->PackageNumber, 4);
  EXPECT_EQ(C->Fields, P.Fields);
}

// A packed row unpacked into a package that holds another row, of the same list or not, gives
// the row exactly as a fresh unpack does.
TEST(PackedPackage, UnpackIntoAnyPackageGivesTheRow) {
  // The names are in column order, and Order lists their indexes in sorted name order: 1 A, 2
  // Name, 0 Pitch, 3 Zeta. Cells are given in column order, so row 1's "1.27" is Pitch and "0.5"
  // is A.
  TPackedRows Names(std::make_shared<TFieldNames>(TFieldNames{"Pitch", "A", "Name", "Zeta"}));
  const std::vector<size_t> Order = {1, 2, 0, 3};  // A, Name, Pitch, Zeta
  TPackedRows OtherNames(std::make_shared<TFieldNames>(TFieldNames{"B", "Name"}));
  const TPackedPackage Rows[] = {
      {1, Names, Order, {"1.27", "0.5", "A long footprint name, past any short string", "z"}, {}},
      {2, Names, Order, {"0.65", "", "N2"}, {}},  // a short row: no Zeta
      {3, Names, Order, {"0.5", "7", "N3", "", "x"}, {"Row has 5 cells"}},
      {4, Names, Order, {}, {}},
      {5, OtherNames, {0, 1}, {"b", "N5"}, {}},
      {6, Names, Order, {"1", "2", "3", "4"}, {}},
  };
  // Every row is unpacked over every other row, its own included. Because the result must equal a
  // fresh unpack, UnpackInto has to remove fields and row errors the earlier row left behind, such
  // as Zeta after row 1 when row 2 follows.
  for (const auto& Before : Rows) {
    for (const auto& Row : Rows) {
      TPackage P(0);
      Before.UnpackInto(P);
      Row.UnpackInto(P);
      auto Fresh = Row.Unpack();
      EXPECT_EQ(P.PackageNumber, Fresh->PackageNumber);
      EXPECT_EQ(P.Fields, Fresh->Fields) << Before.PackageNumber << " then " << Row.PackageNumber;
      EXPECT_EQ(P.RowErrors, Fresh->RowErrors);
    }
  }
  auto Third = Rows[2].Unpack();
  // The fifth cell "x" has no name, so it becomes no field; the row error that was given is kept
  // as it is.
  EXPECT_EQ(Third->Fields, (std::map<std::string, std::string>{{"A", "7"}, {"Name", "N3"}, {"Pitch", "0.5"}, {"Zeta", ""}}));
  EXPECT_EQ(Third->RowErrors, (std::vector<std::string>{"Row has 5 cells"}));
  // A short row leaves out the missing name altogether rather than storing it empty.
  EXPECT_EQ(Rows[1].Unpack()->Fields.count("Zeta"), 0u);
}

// Rows of a long list share blocks of values, a row larger than a block included: each comes
// back as it went in.
TEST(PackedPackage, RowsOfALongListComeBackAsTheyWentIn) {
  TPackedRows Rows(std::make_shared<TFieldNames>(TFieldNames{"Name", "Value"}));
  const std::vector<size_t> Order = {0, 1};
  std::vector<TPackedPackage> Packed;
  // Value lengths follow i % 97, so they vary and include 0, while row 1234 holds 200000
  // characters; the lambda rebuilds the expected cells for comparison.
  auto CellsOf = [](int i) {
    return std::vector<std::string>{"N" + std::to_string(i), std::string(i == 1234 ? 200000 : i % 97, 'v')};
  };
  for (int i = 0; i < 3000; ++i) Packed.emplace_back(i, Rows, Order, CellsOf(i), std::vector<std::string>{});
  TPackage P(0);
  for (int i = 0; i < 3000; ++i) {
    // The same package is reused for every row, so each unpack must fully replace the previous
    // row's fields.
    Packed[static_cast<size_t>(i)].UnpackInto(P);
    const auto Cells = CellsOf(i);
    ASSERT_EQ(P.PackageNumber, i);
    ASSERT_EQ(P.Fields, (std::map<std::string, std::string>{{"Name", Cells[0]}, {"Value", Cells[1]}})) << i;
  }
  // A default-built row unpacks to a package with no fields.
  EXPECT_TRUE(TPackedPackage().Unpack()->Fields.empty());
}

}  // namespace
