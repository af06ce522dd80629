// An edit that holds one board coordinate and shows it as unit text ("2.54mm", "100mil").
#pragma once
#include <cstdint>
#include <string>

#include "RT_PCBProcs.h"
#include "XPEdits2.h"

class TEditCoord : public ui::TXPEdit {
 public:
  explicit TEditCoord(vcl::TComponent* AOwner);
  std::string ClassName() const override { return "TEditCoord"; }

  // The coordinate in board units. While the text is the one SetState wrote, the value
  // written; otherwise the text read as a coordinate ("mm"/"mil" suffix decides the unit),
  // clamped to +-999990000; unreadable text gives 0.
  int32_t GetState();
  void SetState(int32_t Value);
  TUnit GetUnits() const { return FUnits; }
  // Shows the same coordinate in the new unit.
  void SetUnits(TUnit Value);

 private:
  int32_t BeyondBoardRange(const std::string& Text) const;
  TUnit FUnits = eImperial;
  std::string LastText;
  int32_t LastState = 0;
};
