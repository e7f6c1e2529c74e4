#pragma once
// The same run written the plain way: every field through snprintf and string concatenation,
// no reserved report. The benchmark measures the engine against it.

#include "run.h"

namespace bench {

engine::RunResult naiveCalculate(const engine::RunInput &input, engine::RunHost &host);

} // namespace bench
