// Makes the SOIC generator's ten wizard pages (SOP uses pages 2 to 10). Registered when the
// module loads; calling it again changes nothing.
#pragma once

void RegisterSOICPages();
