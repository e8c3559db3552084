// doc2text: extracts the text, the properties or the type of one document
// and hands them to the process that started it over standard input and
// output.

#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <new>
#include <vector>

#include "platform/doc2text/Failure.h"
#include "platform/doc2text/Options.h"
#include "platform/doc2text/Protocol.h"
#include "platform/doc2text/ReaderFactory.h"

namespace doc2text {
namespace {

// What one document may cost. Exceeding the processor time ends the program
// by a signal; exceeding the memory makes allocation fail.
struct Limit {
  int resource;
  rlim_t value;
};
constexpr std::array<Limit, 2> limits{{
    {RLIMIT_CPU, 120},
    {RLIMIT_AS, rlim_t{4} << 30},
}};

bool underSanitizer() {
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
  return true;
#else
  return false;
#endif
}

// Only ever lowers a limit.
void limitResources() {
  for (const Limit& limit : limits) {
    // The sanitizers reserve terabytes of address space.
    if (limit.resource == RLIMIT_AS && underSanitizer()) continue;
    rlimit current{};
    if (::getrlimit(limit.resource, &current) != 0) continue;
    rlim_t soft = std::min(limit.value, current.rlim_max);
    if (current.rlim_cur != RLIM_INFINITY && current.rlim_cur < soft) continue;
    current.rlim_cur = soft;
    ::setrlimit(limit.resource, &current);
  }
}

// Moves the protocol off descriptors 0 and 1 and points those at /dev/null,
// so that nothing a library prints or reads can disturb the conversation.
struct Channels {
  int request;
  int reply;
};
Channels takeStandardChannels() {
  Channels channels{::fcntl(0, F_DUPFD_CLOEXEC, 3), ::fcntl(1, F_DUPFD_CLOEXEC, 3)};
  int null = ::open("/dev/null", O_RDWR | O_CLOEXEC);
  if (channels.request < 0 || channels.reply < 0 || null < 0)
    throw Failure(ExitCode::kUsage, "standard input and output must be open");
  ::dup2(null, 0);
  ::dup2(null, 1);
  ::close(null);
  return channels;
}

void run(const Options& options, ProtocolServer& server) {
  Detection detection = detectFileType(options.path);
  if (options.mode == Mode::kFileId) {
    server.sendFileType(detection.type);
    return;
  }
  auto openText = [&]() -> std::unique_ptr<ChunkSource> {
    return std::make_unique<TextChunks>(openReader(options.path, detection));
  };
  auto openProperties = [&]() -> std::unique_ptr<ChunkSource> {
    return std::make_unique<PropertyChunks>(openReader(options.path, detection)->properties());
  };
  // The first source is made before the start block, so that a document
  // that cannot be read fails before anything is sent.
  std::unique_ptr<ChunkSource> first = options.mode == Mode::kText ? openText() : openProperties();
  server.sendStartBlock(detection.type);
  server.serve([&]() {
    if (first) return std::move(first);
    return options.mode == Mode::kText ? openText() : openProperties();
  });
}

int main(int argc, char** argv) {
  try {
    Options options = Options::parse(std::vector<std::string>(argv + 1, argv + argc));
    limitResources();
    Channels channels = takeStandardChannels();
    ProtocolServer server(channels.request, channels.reply);
    run(options, server);
    return 0;
  } catch (const Failure& failure) {
    // A program is refused by its exit code alone: the client's start-up check
    // runs us on ourselves inside the host, whose standard error we share.
    bool expected = failure.code() == ExitCode::kDone || failure.code() == ExitCode::kExecutable;
    if (!expected) std::fprintf(stderr, "doc2text: %s\n", failure.what());
    return static_cast<int>(failure.code());
  } catch (const std::bad_alloc&) {
    std::fprintf(stderr, "doc2text: out of memory\n");
    return static_cast<int>(ExitCode::kNoMemory);
  } catch (const std::exception& error) {
    std::fprintf(stderr, "doc2text: %s\n", error.what());
    return static_cast<int>(ExitCode::kToolFailed);
  }
}

}  // namespace
}  // namespace doc2text

int main(int argc, char** argv) { return doc2text::main(argc, argv); }
