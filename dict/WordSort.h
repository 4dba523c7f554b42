// Sorting the words of a plain-text import into ascending byte order: for long
// lists a counting sort on the first three letters (a missing letter before a),
// then each bucket by a key of the next eight letters and, for equal keys, by the
// letters after those. Words are made of the letters a..z and kept back to back in
// one buffer.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// A word to sort: its place in the letters buffer and, packed big-endian into a
// number, its 4th to 11th letters (zero beyond its end, so that a shorter word
// comes first).
struct TSortItem {
  std::uint64_t Key;
  std::uint32_t Start;
  std::uint32_t Length;
};

// The item of the word at letters[start..start+length).
TSortItem MakeSortItem(const std::string& letters, std::size_t start, std::size_t length);

// The items in ascending order of their words.
std::vector<TSortItem> SortWords(const std::string& letters, const std::vector<TSortItem>& words);
