#pragma once

#include <string>
#include <vector>

namespace doc2text {

// Runs a converter program on a document and collects what it writes to its
// standard output. The program is started with posix_spawn and an argument
// vector, never through a shell; its standard input is /dev/null, its
// standard error ours, and it inherits no other descriptor. It is always
// waited for (killed first if collecting fails), so no child is left behind.
// Throws Failure(kToolFailed) when the program cannot be found or started,
// writes more than limit bytes, or ends with another code than 0 or by a
// signal.
std::string runHelperProgram(const std::string& name, const std::vector<std::string>& arguments,
                             size_t limit);

// A path as a program's last argument: one that starts with '-' gets "./" in
// front, so that no program takes a document's name for an option.
std::string pathArgument(const std::string& path);

}  // namespace doc2text
