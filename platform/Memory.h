// Memory that is about to be filled: its pages are brought in all at once, which on
// these machines costs far less than the fault that the first write to each page
// would take one at a time.
#pragma once

#include <cstddef>

namespace Platform {

// Makes the whole pages within data .. data + size resident and writable. Only a
// request: where the system cannot, the pages come in on first touch as before. The
// bytes' values do not change.
void MakeResident(void* data, std::size_t size) noexcept;

}  // namespace Platform
