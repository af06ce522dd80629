// Text operations shared by the module.
#pragma once
#include <cstdint>
#include <functional>
#include <string>

// Equal ignoring the letter case of A to Z.
bool SameTextEq(const std::string& S1, const std::string& S2);
// Each of " * . / : < > ? \ | becomes "_"; every other character stays.
std::string SanitizeFileName(const std::string& S);
std::string AppendCharIfMissing(const std::string& S, char C);
std::string RemoveTrailingChar(const std::string& S, char C);
std::string PrependCharIfMissing(const std::string& S, char C);
// A trailing path separator ("/"); a text ending in "/" or "\" or an empty text stays.
std::string AddTrailingBackslash(const std::string& S);
std::string AddTrailingBackslashShort(const std::string& S);
// Without one trailing "/" or "\".
std::string RemoveTrailingBackslash(const std::string& S);
std::string PadRightWithChar(const std::string& S, char C, size_t Length);
std::string PadRight(const std::string& S, size_t Length);
// Head is S up to the first Separator; S becomes the rest after it (empty when there is none).
std::string ExtractToken(std::string& S, char Separator);
std::u16string ExtractTokenW(std::u16string& S, char16_t Separator);
void SkipBlanks(const char*& P);
// -1, 0 or 1; digit runs compare by value.
int CompareNatural(const std::string& S1, const std::string& S2, bool CaseSensitive);
bool BitInSet256(uint8_t Index, const uint8_t (&Set)[32]);
// UTF-16 to UTF-8 (text is UTF-8 everywhere in this module).
std::string WideToAnsi(const std::u16string& W);
// Path with "..." in place of leading folders until Width(Shown) <= MaxWidth.
std::string ShortenPathToWidth(const std::string& Path, const std::function<int(const std::string&)>& Width,
                               int MaxWidth);
inline int IntMax(int A, int B) { return A > B ? A : B; }
inline int IntMin(int A, int B) { return A < B ? A : B; }
