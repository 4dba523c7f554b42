// Placeholder until the number library lands.
#include "UBigIntsV4.h"

namespace UBigIntsV4 {
void Initialization() {}
void Finalization() {}
}  // namespace UBigIntsV4
