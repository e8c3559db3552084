#pragma once

#include <condition_variable>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "inxight-wrapper/src/token_source_byte_stream.h"
#include "platform/linguistics/LanguageIdentifier.h"

namespace lingkit {
class Configuration;
class Platform;
class WordStemmerResource;
}  // namespace lingkit

// A pool of language-identification generators, each with the byte stream
// that feeds it, which bounds how many documents of one kind ("index" or
// "query") are analysed at once. Generators are made lazily, at most the cap
// in use at a time, and reused; their number only shrinks when the cache is
// destroyed.
//
// Any thread may acquire, reset and release. One mutex guards both maps and
// the count of free slots, which with its condition is the cache's counting
// semaphore: acquire blocks, without a time-out, while the cap is in use, and
// release frees a slot. The configuration and platform must outlive the
// cache. Destruction deletes the idle generators only: those still in use
// belong to open sessions and are kept to the end of the process. Kit
// failures are thrown as KitError.
class generator_cache {
 public:
  static constexpr int DEFAULT_CAP = 4;
  static constexpr int MAX_CAP = 1000000;

  generator_cache(std::string name, const lingkit::Configuration& configuration,
                  const lingkit::Platform& platform);
  ~generator_cache();
  generator_cache(const generator_cache&) = delete;
  generator_cache& operator=(const generator_cache&) = delete;

  const std::string& name() const noexcept { return name_; }
  int cap() const noexcept { return cap_; }
  // Generators held, in use and idle together.
  size_t size() const;

  lingkit::LanguageIdentifier* acquire();
  // Ends the generator's current document, if any, and attaches a new source.
  void reset(lingkit::LanguageIdentifier* generator, inxight_read_callback callback, void* context);
  void release(lingkit::LanguageIdentifier* generator);
  // reset without a source, then release; the release also happens when the
  // reset fails, and the failure then passes on.
  void reset_and_release(lingkit::LanguageIdentifier* generator);
  // The word stemmer of a kit language for the holder of generator, made on
  // first use and kept with the generator, so that later sessions find its
  // stem cache warm. Valid until the generator is released; only its holder
  // uses it. A language outside the table fails with KitError.
  lingkit::WordStemmerResource& stemmer_for(lingkit::LanguageIdentifier* generator,
                                            const lingkit::Configuration& configuration,
                                            std::string_view language);

 private:
  struct Pair {
    Pair();
    Pair(Pair&&) noexcept;
    Pair& operator=(Pair&&) noexcept;
    ~Pair();

    std::unique_ptr<token_source_byte_stream> stream;
    std::unique_ptr<lingkit::LanguageIdentifier> generator;
    std::map<std::string, std::unique_ptr<lingkit::WordStemmerResource>, std::less<>> stemmers;
  };

  static int capFromEnvironment(const std::string& name);

  // The generators of sessions left open when their cache was destroyed.
  static std::mutex abandonedMutex;
  static std::vector<Pair> abandoned;

  Pair create();
  Pair& pairOf(lingkit::LanguageIdentifier* generator);
  token_source_byte_stream& streamOf(lingkit::LanguageIdentifier* generator);

  std::string name_;
  const lingkit::Configuration& configuration_;
  const lingkit::Platform& platform_;
  int cap_;
  mutable std::mutex mutex_;
  std::condition_variable freed_;
  int available_;
  std::map<lingkit::LanguageIdentifier*, Pair> inUse_;
  std::vector<Pair> idle_;
};
