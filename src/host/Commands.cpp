#include "Commands.h"

#include <stdexcept>

// Filled in by the wizard and batch areas.
void PCBLibCreate(int32_t, const std::string&) { throw std::runtime_error("PCBLibCreate is not available"); }
void BatchPCBLibCreate(int32_t, const std::string&) { throw std::runtime_error("BatchPCBLibCreate is not available"); }
