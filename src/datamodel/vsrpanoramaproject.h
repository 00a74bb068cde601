#pragma once

// The tour project lives in panoramaproject/; this name stays for its callers.
#include "panoramaproject/vsrpanoramaproject.h"
