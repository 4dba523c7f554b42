// The lines of a plain-text word list that are words of small letters a to z only,
// for the lists the program is shipped with: proper nouns, possessives, hyphenated
// and accented entries (in any 8-bit encoding) are left out whole, never cut into
// fragments.
#pragma once

#include <string>
#include <string_view>
#include <vector>

// The text's lines (ending at a line feed, a carriage return or the pair) that are
// wholly 'a' to 'z', in the order they stand; empty lines are left out.
std::vector<std::string> LowerCaseLines(std::string_view text);

// The same lines joined again, each ending in a line feed.
std::string JoinLines(const std::vector<std::string>& lines);
