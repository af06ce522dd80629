// The MoldedComponents family's nine wizard pages: its package page and the two-terminal pages of the
// transistor page kit. Registered when the module loads; calling again changes nothing.
#pragma once
#include "TwoTerminalPages.h"

void RegisterMoldedComponentsPages();
