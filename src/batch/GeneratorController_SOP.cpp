/*
 * Makes the SOP generator and registers this SOIC-derived controller as "SOP" with order 3.
 */
#include "GeneratorController_SOP.h"

#include "GeneratorControllerFactory.h"

void TGeneratorController_SOP::CreateGenerator() { Generator = CreateGenerator_SOP("SOP", nullptr, nullptr); }

static const bool Known = AddKnownGeneratorController(3, "SOP", NewGeneratorController<TGeneratorController_SOP>);
