#include "zqoptimizervalues.h"

ZqOptimizerValues::~ZqOptimizerValues() = default;
