/*
 * Creates the native analysis for a rollup limited by a list of tokens. One constructor does the
 * work and the other three delegate to it, filling in a one-element field list or default flags.
 */
#include "proxies/PQXRestrictedRollupAnalysis.h"

#include "capi/APIFactory.h"
#include "proxies/PQXGuarded.h"
#include "proxies/PQXStringConversion.h"

namespace com::brindle::basalt::impl::search {

PQXRestrictedRollupAnalysis::PQXRestrictedRollupAnalysis(
    const std::vector<basalt::search::String>& fields, int numGroups,
    const std::vector<basalt::search::String>& restrictTokens, bool doInclude, bool normalizeScore,
    bool useIDFWeighting) {
  PQXGuarded([&] {
    // Both lists are converted before the native call, fields first, so when both hold a bad name
    // the field's failure is reported.
    const auto qxFields = ToQXStrings(fields);
    const auto qxTokens = ToQXStrings(restrictTokens);
    std::unique_ptr<IQXGroupingAnalysis> holder;
    // The creator takes the group count after the tokens and doInclude, unlike the constructors,
    // where it follows the fields.
    APIFactory::createRestrictedRollupAnalysis(holder, qxFields, qxTokens, doInclude, numGroups,
                                               normalizeScore, useIDFWeighting);
    Own(std::move(holder));
  });
}

// A single field becomes a list of one, so both forms reach the same native creator.
PQXRestrictedRollupAnalysis::PQXRestrictedRollupAnalysis(
    const basalt::search::String& field, int numGroups,
    const std::vector<basalt::search::String>& restrictTokens, bool doInclude, bool normalizeScore,
    bool useIDFWeighting)
    : PQXRestrictedRollupAnalysis(std::vector<basalt::search::String>{field}, numGroups,
                                  restrictTokens, doInclude, normalizeScore, useIDFWeighting) {}

PQXRestrictedRollupAnalysis::PQXRestrictedRollupAnalysis(
    const std::vector<basalt::search::String>& fields, int numGroups,
    const std::vector<basalt::search::String>& restrictTokens, bool doInclude)
    : PQXRestrictedRollupAnalysis(fields, numGroups, restrictTokens, doInclude, true, false) {}

// Delegates twice: the single-field constructor with flags true and false, then the list
// constructor.
PQXRestrictedRollupAnalysis::PQXRestrictedRollupAnalysis(
    const basalt::search::String& field, int numGroups,
    const std::vector<basalt::search::String>& restrictTokens, bool doInclude)
    : PQXRestrictedRollupAnalysis(field, numGroups, restrictTokens, doInclude, true, false) {}

}  // namespace com::brindle::basalt::impl::search
