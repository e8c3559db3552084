// Search-box text becomes query text or a syntax error. The query text keeps
// its parentheses outside quotes balanced and holds no line break, whatever
// the user typed and however the query is set up.
#include <fuzzer/FuzzedDataProvider.h>

#include <memory>
#include <string>

#include "capi/base/EQXAPIException.h"
#include "capi/query/CQXFallbackQuery.h"
#include "capi/query/CQXSearchBoxQuery.h"
#include "fuzz/FuzzSupport.h"

namespace {

using Config = CQXTokenizerConfig;
using Query = CQXSearchBoxQuery;
using fuzzsupport::require;

// The languages Setup picks from; adding or reordering entries changes which one an existing input
// selects.
constexpr Config::Language kLanguages[] = {Config::DEFAULT_LANGUAGE, Config::ENGLISH,
                                           Config::GERMAN, Config::FRENCH};

// Puts the typed text and the query text into one detail string, so that a failed check carries
// both the input and what became of it.
std::string shown(const std::string& typed, const std::string& text) {
  std::string out = typed;
  out.append("\n=> ").append(text);
  return out;
}

// Walks the text once with a quote flag and a depth count. In ("a)" b) the first ')' lies inside
// quotes and is skipped, and the second brings the depth from 1 back to 0.
void checkStatement(const std::string& text, const std::string& typed) {
  require(text.find_first_of("\r\n") == std::string::npos, "no line break in the query text",
          shown(typed, text));
  long depth = 0;
  bool quoted = false;
  for (char c : text) {
    if (c == '"') quoted = !quoted;
    if (quoted) continue;
    if (c == '(') ++depth;
    // Testing at each ')' catches )( too, whose depth would be 0 again at the end.
    if (c == ')') require(--depth >= 0, "no ')' before its '('", shown(typed, text));
  }
  require(!quoted, "quotes close", shown(typed, text));
  require(depth == 0, "parentheses balance", shown(typed, text));
}

// How the query is set up, read from the end of the input.
struct Setup {
  // Members are initialised in the order they are declared, so that order decides which input
  // bytes set which option; moving a field changes what a stored input means.
  explicit Setup(FuzzedDataProvider& in)
      : fallback(in.ConsumeBool()),
        language(in.PickValueInArray(kLanguages)),
        lowerCase(in.ConsumeBool()),
        mode(static_cast<Query::ParseMode>(in.ConsumeIntegralInRange(0, 2))),
        weighted(in.ConsumeBool()),
        aliases(in.ConsumeBool()),
        spelling(in.ConsumeBool()) {}
  bool fallback;
  Config::Language language;
  bool lowerCase;
  // Used for the plain query only, as weighted is for the fallback query only.
  Query::ParseMode mode;
  bool weighted;
  bool aliases;
  bool spelling;
};

std::unique_ptr<Query> makeQuery(const Setup& setup, const std::string& typed) {
  std::unique_ptr<Query> query;
  if (setup.fallback) {
    auto fallback = std::make_unique<CQXFallbackQuery>(typed.c_str(), "body", setup.language, 0);
    fallback->setFallbackStrategy(setup.weighted ? CQXFallbackQuery::WEIGHTED_OR
                                                 : CQXFallbackQuery::TAGGED_OR);
    query = std::move(fallback);
  } else {
    query = std::make_unique<Query>(typed.c_str(), "body", setup.language, 0, setup.lowerCase,
                                    setup.lowerCase, true);
    query->setParseMode(setup.mode);
  }
  if (setup.aliases) query->setFieldAliases("title", {"t", "ti"});
  if (setup.spelling) query->setFlag(CQXBaseQuery::SPELLCORRECT, true);
  return query;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzzsupport::initLinguisticKit();
  FuzzedDataProvider in(data, size);
  const Setup setup(in);
  // Takes all that the set-up has left, so the set-up must be read first.
  const std::string typed = in.ConsumeRemainingBytesAsString();
  // Only a syntax error counts as a refusal: another kind of exception leaves the function and
  // ends the run.
  try {
    std::unique_ptr<Query> query = makeQuery(setup, typed);
    checkStatement(fuzzsupport::str(query->getQueryString()), typed);
  } catch (const EQXSyntaxException& refusal) {
    fuzzsupport::requireReason(refusal);
  }
  return 0;
}
