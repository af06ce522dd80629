// Makes SOP's own package page (pages 2 to 10 are SOIC's, registered with it).
#pragma once

void RegisterSOPPages();
