// Registry of generator controllers by package-type name (stored upper case).
#pragma once
#include <memory>
#include <string>

#include "GeneratorController_BaseType.h"
#include "MessageManager.h"

// When an entry of that name exists nothing changes (the first registration stays).
void RegisterGeneratorController(const std::string& Name, TGeneratorControllerClass ControllerClass);
// Empties the registry and registers every controller this module holds, in registration order.
void RegisterGeneratorControllers();
void ClearGeneratorControllers();
// A new controller for the package type (ASCII case ignored, nothing trimmed), or null with
// the fatal message "Unsupported package type" (code 11).
std::unique_ptr<TGeneratorController> CreateGeneratorController(TMessageManager& Messages,
                                                                const std::string& PackageTypeName);

// A controller unit announces itself with one static object:
//   static const bool Known = AddKnownGeneratorController(2, "SOJ", NewGeneratorController<TGeneratorController_SOICJ>);
// Order is the place in the registry: 1 SOIC, 2 SOJ, 3 SOP, 4 QFN, 5 QFP, 6 BQFP, 7 CQFP, 8 PLCC,
// 9 BGA, 10 SOT143_343, 11 SOT23, 12 SOT223, 13 Chip2PinSM, 14 TO, 15 LCC, 16 Molded Component,
// 17 MELF Component, 18 SOT89, 19 Precision Wire Wound, 20 CFP, 21 QFN-2ROW.
bool AddKnownGeneratorController(int Order, const std::string& Name, TGeneratorControllerClass ControllerClass);
