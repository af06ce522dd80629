// Saved size and position of each dialog, per form class name, in the host's registry.
#pragma once
#include <string>

struct TFormBounds {
  int Left = 0;
  int Top = 0;
  int Width = 0;
  int Height = 0;
};

// The placement key under the current user; set at start-up (normally the host's registry key
// followed by "\Forms"). Empty: that default.
void SetFormPlacementKey(const std::string& Key);
std::string GetFormPlacementKey();
// Values that cannot be read keep the form's current ones.
void LoadFormBounds(const std::string& FormClassName, TFormBounds& Bounds, bool LoadSize, bool LoadPosition);
void SaveFormBounds(const std::string& FormClassName, const TFormBounds& Bounds, bool SaveSize, bool SavePosition);
