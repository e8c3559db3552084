#pragma once

#include <string>

namespace doc2text {

// Loads one of the program's modules and answers the address of its entry
// function. Modules are looked for in ../lib beside the program's own
// folder, then in that folder itself; each stays loaded until the process
// ends. Throws Failure(kToolFailed) when the module cannot be loaded.
void* loadModuleEntry(const std::string& fileName, const char* entryName);

}  // namespace doc2text
