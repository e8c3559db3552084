/*
 * Turns an exception that left a guarded block into the framework exception its caller expects.
 * The error is rethrown to recover its type, native errors are looked up in an ordered table, and
 * the rest goes through XPException::GetInstance.
 */
#include "proxies/PQXGuarded.h"

#include <array>

#include "capi/base/EQXAPIException.h"
#include "platform/host/DelveException.h"
#include "platform/host/XPException.h"

namespace {

namespace basalt = com::brindle::basalt::exceptions;
namespace bedrock = com::brindle::bedrock::util;

// One table row: a type test and the function that throws the matching framework exception.
struct TranslationEntry {
  bool (*matches)(const EQXAPIException* error);
  void (*raise)(const char* message);  // always throws
};

template <class Native>
bool isA(const EQXAPIException* error) {
  // The cast also succeeds for classes derived from Native, which is why the order of the rows
  // matters.
  return dynamic_cast<const Native*>(error) != nullptr;
}

template <class Framework>
void raise(const char* message) {
  throw Framework(message);
}

template <class Native, class Framework>
constexpr TranslationEntry entry() {
  return {&isA<Native>, &raise<Framework>};
}

// Ordered: narrower native classes before their bases.
constexpr std::array kTranslations{
    entry<EQXConnectException, basalt::DelveConnectException>(),
    entry<EQXRequestRejectedException, basalt::DelveRequestRejectedException>(),
    entry<EQXRequestException, basalt::DelveRequestException>(),
    entry<EQXTokenizerException, basalt::DelveTokenizerException>(),
    entry<EQXIOException, basalt::DelveIOException>(),
    entry<EQXDocFormatException, basalt::DelveDocFormatException>(),
    entry<EQXSyntaxException, basalt::DelveSyntaxException>(),
    entry<EQXIllegalArgumentException, bedrock::XPIllegalArgumentException>(),
    entry<EQXAPIException, basalt::DelveException>(),
};

}  // namespace

void PQXThrowTranslated(const std::exception_ptr& error) {
  try {
    std::rethrow_exception(error);
  } catch (const EQXAPIException& native) {
    for (const auto& translation : kTranslations) {
      // The first match ends the loop because raise throws, and the catch-all handler below does
      // not intercept an exception thrown from this one. An EQXRequestRejectedException thus stops
      // at the second row, before the more general request row.
      if (translation.matches(&native)) translation.raise(native.getMessage());
    }
    std::rethrow_exception(bedrock::XPException::GetInstance(error));
  } catch (...) {
    std::rethrow_exception(bedrock::XPException::GetInstance(error));
  }
}
