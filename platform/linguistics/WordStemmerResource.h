#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace lingkit {

class Configuration;
class LanguageTools;
class Platform;

// The stemmer of one language for looking single words up (query terms).
// A language of the table without a stemmer gives no stems; a name outside
// the table fails with KitError resourceAbsent. One owner, one thread.
class WordStemmerResource {
 public:
  WordStemmerResource(const Platform& platform, const Configuration& configuration,
                      std::string_view language);
  ~WordStemmerResource();
  WordStemmerResource(const WordStemmerResource&) = delete;
  WordStemmerResource& operator=(const WordStemmerResource&) = delete;

  LanguageTools& tools() noexcept { return *tools_; }

 private:
  std::unique_ptr<LanguageTools> tools_;
};

// How the letters of a word given to StemWord are cased.
enum class InputCase { lower = 0, any = 2 };

// The stems of one word: the stem of its lower-cased form, exactly as
// WordStemming gives it for the same word in running text; none for a
// language without a stemmer or a word without letters.
class StemWord {
 public:
  StemWord(std::u16string_view word, InputCase inputCase, WordStemmerResource& resource);

  const std::vector<std::u16string>& stems() const noexcept { return stems_; }

 private:
  std::vector<std::u16string> stems_;
};

}  // namespace lingkit
