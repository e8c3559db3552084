#pragma once

#include <cstddef>
#include <cstring>

// Reply parsers keep what each element fills as a table of rows whose first
// member is the element name; this finds the row of an element, or null.
// Names compare exactly, byte for byte.
template <class Row, std::size_t N>
const Row* findElement(const Row (&table)[N], const char* name) {
  for (const Row& row : table) {
    if (std::strcmp(row.name, name) == 0) return &row;
  }
  return nullptr;
}
