// Compiled only by the test of the layers: the data plumbing must not see
// the master data above it, so this include has to fail.
#include "core/master/ModelChart.h"
