// The big-integer unit's foundation: the number base, the scratch pool and TInteger.
#pragma once

namespace UBigIntsV4 {
void Initialization();  // sets the number base to 100000, fills the pool, seeds the generator
void Finalization();    // releases the scratch pool
}  // namespace UBigIntsV4
