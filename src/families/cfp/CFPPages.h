// Makes the CFP generator's ten wizard pages. Registered when the module loads.
#pragma once

void RegisterCFPPages();
