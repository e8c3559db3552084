#pragma once

#include <string>
#include <vector>

namespace doc2text {

enum class Mode { kText, kProperty, kFileId };

// The command line: one mode option, optionally "--server-mode" and
// "--output-encoding 347078656" (UTF-16 little-endian, the only output),
// and the document's path, which is always the last argument, whatever it
// holds. Throws Failure(kUsage) for anything else.
struct Options {
  Mode mode = Mode::kText;
  std::string path;

  static Options parse(const std::vector<std::string>& arguments);
};

}  // namespace doc2text
