#pragma once

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <string>

#include "searchutil/base/String.h"

// Small helpers that the fuzz targets share. A target states the property
// that it checks with require(); a broken property aborts, so that libFuzzer
// keeps the input that broke it.
namespace fuzzsupport {

inline std::string str(const BRSearchUtil::String& s) { return std::string(s, s.getLength()); }

[[noreturn]] inline void fail(const char* what, const std::string& detail) {
  std::fprintf(stderr, "property broken: %s\n%s\n", what, detail.c_str());
  std::abort();
}

inline void require(bool holds, const char* what, const std::string& detail = {}) {
  if (!holds) fail(what, detail);
}

// A refusal is allowed where the contract names it, but it must say why.
inline void requireReason(const std::exception& refusal) {
  require(std::strlen(refusal.what()) > 0, "a refusal says what is wrong");
}

// Loads the linguistic kit once for the whole run, from the resource
// directory built beside the libraries.
void initLinguisticKit();

}  // namespace fuzzsupport
