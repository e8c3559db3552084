/*
 * Lends generators to sessions and takes them back. acquire waits for a free slot, moves a pair
 * out of idle_ or builds one, and files it in inUse_ under its raw generator pointer; reset,
 * stemmer_for and release find the pair again by that pointer. Whenever mutex_ is free, available_
 * plus the size of inUse_ equals cap_. Once lent, a generator is worked on without the lock, so
 * its holder must be the only one to use it.
 */
#include "inxight-wrapper/src/generator_cache.h"

#include <cstdlib>

#include "inxight-wrapper/src/inxight_library.h"
#include "platform/linguistics/KitError.h"
#include "platform/linguistics/WordStemmerResource.h"

namespace {

constexpr const char* kCapVariable = "BRSEARCH_INXIGHT_SESSION_CAP";

// The leading decimal number of a text, as the C library's atoi reads it, but
// independent of the locale and without overflow; 0 when there is none.
long leadingNumber(const char* text) {
  while (*text == ' ' || (*text >= '\t' && *text <= '\r')) ++text;
  const bool negative = *text == '-';
  if (*text == '-' || *text == '+') ++text;
  long value = 0;
  for (; *text >= '0' && *text <= '9'; ++text) {
    value = value * 10 + (*text - '0');
    // Clamping after each digit keeps the next step small: the largest value ever formed is
    // 1000000 * 10 + 9. The text "12abc" gives 12.
    if (value > generator_cache::MAX_CAP) value = generator_cache::MAX_CAP;
  }
  return negative ? -value : value;
}

}  // namespace

// Defined here, where WordStemmerResource is a complete type; the header only declares it, and
// unique_ptr needs the whole type to delete one.
generator_cache::Pair::Pair() = default;
generator_cache::Pair::Pair(Pair&&) noexcept = default;
generator_cache::Pair& generator_cache::Pair::operator=(Pair&&) noexcept = default;
generator_cache::Pair::~Pair() = default;

std::mutex generator_cache::abandonedMutex;
std::vector<generator_cache::Pair> generator_cache::abandoned;

// The initialisers rely on the declaration order of the members: name_ is filled before
// capFromEnvironment reads it, and cap_ before available_ copies it.
generator_cache::generator_cache(std::string name, const lingkit::Configuration& configuration,
                                 const lingkit::Platform& platform)
    : name_(std::move(name)),
      configuration_(configuration),
      platform_(platform),
      cap_(capFromEnvironment(name_)),
      available_(cap_) {}

generator_cache::~generator_cache() {
  // Generators still in use belong to sessions that were not closed: they
  // must stay valid for those sessions, so they outlive the cache.
  std::lock_guard lock(abandonedMutex);
  // Moving a pair moves only its pointers, so the generator keeps the address its session holds.
  for (auto& [generator, pair] : inUse_) abandoned.push_back(std::move(pair));
}

// An unset variable, or one that reads as zero or less, gives DEFAULT_CAP: "8" gives 8, while "-3"
// and "abc" give 4.
int generator_cache::capFromEnvironment(const std::string& name) {
  const char* text = std::getenv(kCapVariable);
  if (text == nullptr) return DEFAULT_CAP;
  const long cap = leadingNumber(text);
  if (cap <= 0) return DEFAULT_CAP;
  iw_log(__FILE__, __LINE__,
         (std::string(kCapVariable) + " set to " + std::to_string(cap) + " for " + name + " cache")
             .c_str(),
         false);
  return static_cast<int>(cap);
}

size_t generator_cache::size() const {
  std::lock_guard lock(mutex_);
  return inUse_.size() + idle_.size();
}

generator_cache::Pair generator_cache::create() {
  Pair pair;
  pair.stream = std::make_unique<token_source_byte_stream>();
  // The generator is built over this stream, which lives on the heap so that its address holds
  // when the pair is moved.
  pair.generator =
      std::make_unique<lingkit::LanguageIdentifier>(configuration_, platform_, *pair.stream);
  return pair;
}

lingkit::LanguageIdentifier* generator_cache::acquire() {
  std::unique_lock lock(mutex_);
  freed_.wait(lock, [this] { return available_ > 0; });
  --available_;
  try {
    Pair pair;
    if (!idle_.empty()) {
      pair = std::move(idle_.back());
      idle_.pop_back();
    } else {
      pair = create();
      const size_t total = inUse_.size() + idle_.size() + 1;
      iw_log(__FILE__, __LINE__,
             ("Inxight-wrapper creating generator for " + name_ +
              " cache: total = " + std::to_string(total))
                 .c_str(),
             false);
    }
    // Read before the move below empties pair.generator.
    lingkit::LanguageIdentifier* generator = pair.generator.get();
    inUse_.emplace(generator, std::move(pair));
    return generator;
  } catch (...) {
    ++available_;  // the slot was never handed out
    freed_.notify_one();
    throw;
  }
}

// The pair stays where it is until its generator is released, and only the
// generator's holder touches its contents.
generator_cache::Pair& generator_cache::pairOf(lingkit::LanguageIdentifier* generator) {
  std::lock_guard lock(mutex_);
  auto found = inUse_.find(generator);
  if (found == inUse_.end())
    throw lingkit::KitError(lingkit::KitErrorCode::assertionFailure,
                            "generator is not in use in the " + name_ + " cache");
  // The reference outlives the lock: a map's nodes stay put when other entries come and go.
  return found->second;
}

token_source_byte_stream& generator_cache::streamOf(lingkit::LanguageIdentifier* generator) {
  return *pairOf(generator).stream;
}

// The language alone is the key, so configuration counts only when this generator first meets the
// language. A failed construction leaves no entry behind.
lingkit::WordStemmerResource& generator_cache::stemmer_for(
    lingkit::LanguageIdentifier* generator, const lingkit::Configuration& configuration,
    std::string_view language) {
  auto& stemmers = pairOf(generator).stemmers;
  auto found = stemmers.find(language);
  if (found == stemmers.end()) {
    auto made = std::make_unique<lingkit::WordStemmerResource>(platform_, configuration, language);
    found = stemmers.emplace(std::string(language), std::move(made)).first;
  }
  return *found->second;
}

void generator_cache::reset(lingkit::LanguageIdentifier* generator, inxight_read_callback callback,
                            void* context) {
  token_source_byte_stream& stream = streamOf(generator);
  try {
    if (stream.attached()) {
      generator->discardSegments();
      // Detached first, so that the reset below has no old source to read from.
      stream.attach(nullptr, nullptr);
      // Back to the neutral state; nothing is read until the next document.
      generator->reset();
    }
    stream.attach(callback, context);
  } catch (...) {
    stream.attach(callback, context);
    generator->reset();
    throw;
  }
}

void generator_cache::release(lingkit::LanguageIdentifier* generator) {
  {
    std::lock_guard lock(mutex_);
    auto found = inUse_.find(generator);
    // An unknown or already released generator is ignored, so a double release cannot raise
    // available_ above cap_.
    if (found == inUse_.end()) return;
    idle_.push_back(std::move(found->second));
    inUse_.erase(found);
    ++available_;
  }
  freed_.notify_one();
}

void generator_cache::reset_and_release(lingkit::LanguageIdentifier* generator) {
  try {
    reset(generator, nullptr, nullptr);
  } catch (...) {
    release(generator);
    throw;
  }
  release(generator);
}
