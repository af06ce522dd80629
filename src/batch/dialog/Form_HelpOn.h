// The help-page picker shares its form with the template picker.
#pragma once
#include "Form_OpenTemplate.h"
