#include "VornicUtils.h"

namespace VornicUtils {
void Initialization() {}
void Finalization() {}
}  // namespace VornicUtils
