// Makes the SOJ generator's nine wizard pages. Registered when the module loads.
#pragma once

void RegisterSOICJPages();
