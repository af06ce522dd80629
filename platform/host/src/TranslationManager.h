// The host's translation manager: the strings of the chosen language, read from
// "<settings folder>/Languages/<language>.ini". No language chosen: inactive, nothing found.
#pragma once
#include <string>

#include "hostapi/Client.h"
#include "hostapi/Translation.h"

namespace pcbhost {

class Host;

// Host preferences of the language (options "Preferences", section "Language").
std::string ChosenLanguage(Host& H);
bool UseLocalizedDialogs(Host& H);
bool UseSystemLocaleLanguage(Host& H);

// The manager of the host's chosen language (a new reference); the file is read again when
// the language changed.
IPtr<ITranslationManager> GetHostTranslationManager(Host& H);
// The file that holds a language's strings; empty for a name that is not a plain file name.
std::string LanguageFile(const std::string& Home, const std::string& Language);

}  // namespace pcbhost
