// The switches every quad family's footprint definition stores (QFP, BQFP, CQFP, PLCC): the
// same keys in the same order, each starting true.
#pragma once
#include "Definitions_BaseTypes.h"

// Writes and reads the fourteen quad footprint switches, calculation flags first and then the
// three layer switches, under fixed keys. The writer and the reader list the same keys, so a saved
// section comes back as it was written, and a switch added to one side must also be added to the
// other or it will not be restored.
template <class TFootprintDef>
void WriteQuadFootprintSwitches(TOptionsSectionWriter& w, const TFootprintDef& d) {
  w.WriteBoolean("CalculateAssembly", d.CalculateAssembly);
  w.WriteBoolean("CalculateComponentBody", d.CalculateComponentBody);
  w.WriteBoolean("CalculateCompTolerances", d.CalculateCompTolerances);
  w.WriteBoolean("CalculateHeelSpacings", d.CalculateHeelSpacings);
  w.WriteBoolean("CalculateFootprintValuesFromFillets", d.CalculateFootprintValuesFromFillets);
  w.WriteBoolean("CalculateDefaultTolerances", d.CalculateDefaultTolerances);
  w.WriteBoolean("CalculateSilkscreen", d.CalculateSilkscreen);
  w.WriteBoolean("CalculateCourtyard", d.CalculateCourtyard);
  w.WriteBoolean("CalculateCourtyardExcess", d.CalculateCourtyardExcess);
  w.WriteBoolean("CalculateFootprintNameAndDescription", d.CalculateFootprintNameAndDescription);
  w.WriteBoolean("CalculateFootprint", d.CalculateFootprint);
  w.WriteBoolean("AssemblyEnabled", d.AssemblyEnabled);
  w.WriteBoolean("CourtyardEnabled", d.CourtyardEnabled);
  w.WriteBoolean("ComponentBodyEnabled", d.ComponentBodyEnabled);
}

// A key missing from the section reads as true, so a section that lacks a switch leaves that
// calculation or layer turned on rather than off, whatever the definition held before.
template <class TFootprintDef>
void ReadQuadFootprintSwitches(TOptionsSectionReader& r, TFootprintDef& d) {
  d.CalculateAssembly = r.ReadBoolean("CalculateAssembly", true);
  d.CalculateComponentBody = r.ReadBoolean("CalculateComponentBody", true);
  d.CalculateCompTolerances = r.ReadBoolean("CalculateCompTolerances", true);
  d.CalculateHeelSpacings = r.ReadBoolean("CalculateHeelSpacings", true);
  d.CalculateFootprintValuesFromFillets = r.ReadBoolean("CalculateFootprintValuesFromFillets", true);
  d.CalculateDefaultTolerances = r.ReadBoolean("CalculateDefaultTolerances", true);
  d.CalculateSilkscreen = r.ReadBoolean("CalculateSilkscreen", true);
  d.CalculateCourtyard = r.ReadBoolean("CalculateCourtyard", true);
  d.CalculateCourtyardExcess = r.ReadBoolean("CalculateCourtyardExcess", true);
  d.CalculateFootprintNameAndDescription = r.ReadBoolean("CalculateFootprintNameAndDescription", true);
  d.CalculateFootprint = r.ReadBoolean("CalculateFootprint", true);
  d.AssemblyEnabled = r.ReadBoolean("AssemblyEnabled", true);
  d.CourtyardEnabled = r.ReadBoolean("CourtyardEnabled", true);
  d.ComponentBodyEnabled = r.ReadBoolean("ComponentBodyEnabled", true);
}
