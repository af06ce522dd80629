// The module's own resources (resources/ embedded at build time).
#pragma once
#include "vcl/Resources.h"

// The module's instance as the resource store knows it.
vcl::TResourceModule* ModuleResources();
