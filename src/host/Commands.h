// The module's two host commands, in the launcher's procedure form.
#pragma once
#include <cstdint>
#include <string>

void PCBLibCreate(int32_t Context, const std::string& Parameters);
void BatchPCBLibCreate(int32_t Context, const std::string& Parameters);
