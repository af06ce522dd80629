// Exceptions of the class library's kinds, and string and number routines.
// Number routines never depend on the process locale: the decimal point is always '.'.
#pragma once
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

namespace vcl {

using String = std::string;          // UTF-8
using WideString = std::u16string;   // UTF-16, inside controls

class Exception : public std::runtime_error {
 public:
  explicit Exception(const std::string& msg) : std::runtime_error(msg) {}
  std::string Message() const { return what(); }
  virtual const char* ClassName() const { return "Exception"; }
};

#define VCL_EXCEPTION(Name, Base)                                      \
  class Name : public Base {                                          \
   public:                                                             \
    using Base::Base;                                                  \
    const char* ClassName() const override { return #Name; }          \
  };

VCL_EXCEPTION(EAbort, Exception)
VCL_EXCEPTION(EConvertError, Exception)
VCL_EXCEPTION(EListError, Exception)
VCL_EXCEPTION(EStringListError, EListError)
VCL_EXCEPTION(EOutOfResources, Exception)
VCL_EXCEPTION(EInvalidOperation, Exception)
VCL_EXCEPTION(EComponentError, Exception)
VCL_EXCEPTION(EStreamError, Exception)
VCL_EXCEPTION(EFCreateError, EStreamError)
VCL_EXCEPTION(EFOpenError, EStreamError)
VCL_EXCEPTION(EFilerError, EStreamError)
VCL_EXCEPTION(EReadError, EFilerError)
VCL_EXCEPTION(EWriteError, EFilerError)
VCL_EXCEPTION(EResNotFound, Exception)
VCL_EXCEPTION(EInvalidGraphic, Exception)
VCL_EXCEPTION(EInvalidGraphicOperation, Exception)
// Damaged compressed data is a read error, so every reader of outside data raises EReadError kinds.
VCL_EXCEPTION(EZLibError, EReadError)
VCL_EXCEPTION(EZCompressionError, EZLibError)
VCL_EXCEPTION(EZDecompressionError, EZLibError)

// Text
std::string UpperCase(std::string_view s);  // ASCII only, as the class library's UpperCase
std::string LowerCase(std::string_view s);
int CompareStr(std::string_view a, std::string_view b);   // ordinal, -1/0/1
int CompareText(std::string_view a, std::string_view b);  // ASCII case-insensitive, -1/0/1
bool SameText(std::string_view a, std::string_view b);
std::string Trim(std::string_view s);
// Text quoted in a message: "\"" + Text + "\"", a longer one by its first Most characters (UTF-8,
// never cut within one), "..." and its length ("\"ABC...\" (15728640 characters)"), so a huge
// text never makes a huge message; a quote inside as \" and control characters as \xHH
// (hostapi::QuotedText, which host and editor use too).
std::string QuotedText(std::string_view Text, size_t Most);
std::u16string Utf8ToUtf16(std::string_view s);
std::string Utf16ToUtf8(std::u16string_view s);

// Numbers ('.' always the decimal point)
std::string IntToStr(int64_t v);
int StrToInt(std::string_view s);  // EConvertError "'x' is not a valid integer value"
bool TryStrToInt(std::string_view s, int& v);
bool TryStrToInt64(std::string_view s, int64_t& v);
// Optional blanks, sign, digits with one '.', optional exponent; the whole text must convert.
bool TryStrToFloat(std::string_view s, double& v);
bool TryStrToFloat(std::string_view s, long double& v);
double StrToFloat(std::string_view s);  // EConvertError "'x' is not a valid floating point value"
// Shortest text that reads back to the same double.
std::string FloatToStr(double v);
// Fixed notation with the given digits after the point, correctly rounded from the exact binary value.
std::string FloatToStrF(double v, int digits);

}  // namespace vcl
