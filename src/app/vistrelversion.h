#pragma once

// Build constants of this release: the version names per-version folders and
// settings keys by its major number; the revision goes into written files.
#define VISTREL_APP_VERSION "8.0.11"
#define VISTREL_APP_MAJOR_VERSION "8"
#define VISTREL_APP_BUILD_REVISION "22849"
#define VISTREL_ORGANIZATION_NAME "LarkwoodSoftware"
#define VISTREL_ORGANIZATION_DOMAIN "larkwood-software.com"
