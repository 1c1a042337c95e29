// Extended: the 80-bit extended type every result is computed in, the same bits on every
// processor.
#pragma once

#include "solver/soft_extended.h"
#include "solver/x87_extended.h"

namespace tebrisol {

// The x87 itself where there is one, else the software implementation; TEBRISOL_SOFT_EXTENDED
// (the CMake option of that name) takes the software one on x86 as well. Both give the same
// bits for every operation, so the choice changes speed, never a printed digit.
#if TEBRISOL_HAVE_X87 && !defined(TEBRISOL_SOFT_EXTENDED)
using Extended = X87Extended;
#else
using Extended = SoftExtended;
#endif

} // namespace tebrisol
