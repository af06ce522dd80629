/*
 * Keeps one registry of generator-controller classes, filled by controller units through
 * AddKnownGeneratorController and searched by upper-cased package-type name to build a new
 * controller.
 */
#include "GeneratorControllerFactory.h"

#include "KnownClassRegistry.h"

namespace {
// A function-local static is built on its first call, so units announcing themselves during static
// initialization find it ready whatever their order.
TKnownClassRegistry<TGeneratorControllerClass>& Registry() {
  static TKnownClassRegistry<TGeneratorControllerClass> R;
  return R;
}
}  // namespace

bool AddKnownGeneratorController(int Order, const std::string& Name, TGeneratorControllerClass ControllerClass) {
  Registry().AddKnown(Order, Name, ControllerClass);
  // Returns true so the call can initialize a static bool.
  return true;
}

void RegisterGeneratorController(const std::string& Name, TGeneratorControllerClass ControllerClass) {
  Registry().Register(Name, ControllerClass);
}

void RegisterGeneratorControllers() { Registry().RegisterKnown(); }

void ClearGeneratorControllers() { Registry().Clear(); }

std::unique_ptr<TGeneratorController> CreateGeneratorController(TMessageManager& Messages,
                                                                const std::string& PackageTypeName) {
  // Registration happens on first use, after every controller unit has announced itself.
  std::string Upper = UpperCaseAscii(PackageTypeName);
  if (auto ControllerClass = Registry().Find(Upper)) return ControllerClass();
  Messages.AddFatalError("Unsupported package type " + Quoted(Upper), bmcUnsupportedPackageType);
  return nullptr;
}
