#include "module1.h"

namespace Module1 {

void printer() {}

} // namespace Module1
