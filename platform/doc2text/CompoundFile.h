#pragma once

#include <string>
#include <vector>

namespace doc2text {

// The names of the streams and storages in a compound binary file (the
// container of legacy Office documents and of password-protected Office
// packages). Reads only the header, the allocation table and the directory.
// Throws Failure(kDamaged) when they are inconsistent.
std::vector<std::string> compoundFileEntries(const std::string& path);

// Whether the Word stream of a compound file says that it is encrypted or
// obfuscated (false when there is no such stream). Throws Failure(kDamaged).
bool wordStreamEncrypted(const std::string& path);

}  // namespace doc2text
