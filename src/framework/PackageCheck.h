// The package values no real part has: lengths of 0 or less, ranges given upside down, counts
// the family can't draw, numbers beyond any package. Each family lists its inputs once; the
// wizard pages, the batch and the build all ask the same list.
#pragma once
#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

class TPackageCheck {
 public:
  struct TFinding {
    std::vector<const void*> Fields;  // the definition fields at fault, for the page's edits
    std::vector<std::string> Names;   // their names as the package lists spell them
    std::string Text;                 // "Pitch 0", "Emin 5 above Emax 4", "Amax 1e308 (above 1000mm)"
    // The fault in words, to follow the caption of the field's edit on a page:
    // "0mm is not above 0", "minimum 5mm is above maximum 4mm".
    std::string Words;
    // Whether the finding is about the field, known by its address or by one of its names (any
    // case); with FirstOnly only about the first of its fields.
    bool Concerns(const void* Field, bool FirstOnly = false) const;
    bool Concerns(const std::string& Name, bool FirstOnly = false) const;
  };

  // No part is smaller than a micrometre or larger than a metre.
  static constexpr double SmallestLength = 0.001;
  static constexpr double LargestLength = 1000.0;

  // The most pads a footprint may hold.
  static constexpr int64_t MostPads = 10000;

  // A length every part has: above 0.
  void Length(const char* Name, const double& Value);
  // A length a part may lack (a standoff, a lead height): 0 or a length.
  void LengthOrZero(const char* Name, const double& Value);
  // A tolerance or an offset: finite, not beyond any package; any sign when Signed.
  void Finite(const char* Name, const double& Value, bool Signed = false);
  // Two lengths, the minimum not above the maximum; MayBeZero as for LengthOrZero.
  void Range(const char* MinName, const double& Min, const char* MaxName, const double& Max,
             bool MayBeZero = false);
  // The height and the standoff: a height above 0, a standoff of 0 or more and below the height
  // (a body stands on its standoff).
  void Heights(const char* StandoffName, const double& Standoff, const char* HeightName, const double& Height);
  // A count the family can draw: Least to Most. Alias: the field's name where a page's edit
  // is named after the definition rather than the package lists.
  void Count(const char* Name, const int32_t& Value, int64_t Least, int64_t Most, const char* Alias = nullptr);
  // A rule of the family's own, with the fields it concerns; Words as in TFinding (Text when
  // none are given).
  void Add(std::vector<std::pair<const char*, const void*>> Fields, std::string Text, std::string Words = {});

  // Only the findings about one value on its own, without those relating several values.
  TPackageCheck OnEachValueAlone() const;

  bool Empty() const { return Findings_.empty(); }
  const std::vector<TFinding>& Findings() const { return Findings_; }
  // Every finding, joined: "Pitch 0, Bmin -1 and Emin 5 above Emax 4".
  std::string Text() const;
  // Whether Field is one of the fields at fault.
  bool Concerns(const void* Field) const;
  bool Concerns(const std::string& Name) const;

  // A number as a message shows it: the shortest text that reads back the same, written out
  // without an exponent (3000, 0.00001) unless it lies beyond any length (1e308).
  static std::string Number(double Value);
  // A length in words: the number with its unit ("10.63mm", "0mm"; what is no number has none).
  static std::string LengthText(double Value);

  // Words that relate two fields name the second one by what the user sees of it: while a
  // TFieldCaptions lives on this thread, by the caption it gives for the field (the wizard's
  // pages), else (none given) by the field's name as the package lists spell it.
  class TFieldCaptions {
   public:
    explicit TFieldCaptions(std::function<std::string(const void* Field)> Caption);
    ~TFieldCaptions();
    TFieldCaptions(const TFieldCaptions&) = delete;
    TFieldCaptions& operator=(const TFieldCaptions&) = delete;

   private:
    std::function<std::string(const void* Field)> Caption_;
  };
  static std::string NameOf(const void* Field, const char* Name);

 private:
  bool LengthBad(double Value, bool MayBeZero) const;
  static std::string LengthFault(double Value, bool MayBeZero);
  // "inf is not a finite number", "nan is not a number".
  static std::string NotFiniteWords(double Value);
  // Why a length is refused where its number alone does not say it (" (above 1000mm)"); the
  // limits of a signed value are plus and minus the largest length.
  static std::string LengthWhy(double Value, bool Signed);
  // "Amax 1e308 (above 1000mm)": the field's name and value as the lists give them, and why.
  static std::string ValueText(const char* Name, double Value, bool Signed = false);
  std::vector<TFinding> Findings_;
};

// Raised for a package the build refuses on its values; the text names the fields.
class EImplausiblePackage : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};
