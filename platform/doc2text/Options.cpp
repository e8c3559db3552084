/*
 * Turns the argument list into Options in one pass from left to right. The last argument is set
 * aside as the path first, and everything before it must be a known option. Any violation ends in
 * usage, which throws and does not return.
 */
#include "platform/doc2text/Options.h"

#include <array>
#include <string_view>

#include "platform/doc2text/Failure.h"

namespace doc2text {
namespace {

constexpr std::string_view kUtf16Code = "347078656";

struct ModeOption {
  std::string_view name;
  Mode mode;
};
constexpr std::array<ModeOption, 3> modeOptions{{
    {"--text-mode", Mode::kText},
    {"--property-mode", Mode::kProperty},
    {"--fileid-mode", Mode::kFileId},
}};

[[noreturn]] void usage(const std::string& why) {
  throw Failure(ExitCode::kUsage, why +
                                      "\nusage: doc2text --text-mode|--property-mode|--fileid-mode "
                                      "[--server-mode] [--output-encoding 347078656] PATH");
}

}  // namespace

Options Options::parse(const std::vector<std::string>& arguments) {
  if (arguments.size() < 2) usage("a mode and a path are needed");
  Options options;
  options.path = arguments.back();
  bool modeSeen = false;
  // The bound leaves out the last argument, so a document named "--text-mode" is still taken as a
  // path.
  for (size_t i = 0; i + 1 < arguments.size(); ++i) {
    const std::string& argument = arguments[i];
    if (argument == "--server-mode") continue;
    if (argument == "--output-encoding") {
      // The value must stand before the path. In "--text-mode --output-encoding 347078656" i is 1
      // and i + 2 equals the size of 3, so the number is the path and the option lacks its value.
      if (i + 2 >= arguments.size() || arguments[i + 1] != kUtf16Code)
        usage("the only output encoding is " + std::string(kUtf16Code));
      ++i;
      continue;
    }
    bool known = false;
    for (const ModeOption& option : modeOptions) {
      if (argument != option.name) continue;
      // Repeating the same mode is refused too.
      if (modeSeen) usage("more than one mode");
      options.mode = option.mode;
      modeSeen = known = true;
    }
    if (!known) usage("unknown option " + argument);
  }
  if (!modeSeen) usage("no mode given");
  return options;
}

}  // namespace doc2text
