#include "capi/util/CQXTokenSource.h"

unsigned CQXTokenSource::read(void*, unsigned) { return 0; }
