#pragma once
// The same run written the plain way: every field through snprintf and string concatenation,
// no reserved report, the same limits. The benchmark measures the engine against it, and the
// engine's tests compare the two byte for byte.

#include "run.h"

namespace bench {

engine::RunResult naiveCalculate(const engine::RunInput &input, engine::RunHost &host);

} // namespace bench
