// The scratch program directory of the front end's tests: Dic.ini and Fixture.txt
// (algae, carom, drown, fiend).
#pragma once

#include <string>

namespace Testing {
extern std::string FixtureDir;  // ends in '/'
}
