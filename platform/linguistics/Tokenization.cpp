/*
 * Builds the word boundaries, then the analysis over them, then the normalization over that
 * analysis.
 */
#include "platform/linguistics/Tokenization.h"

namespace lingkit {

Tokenization::Tokenization(const Configuration& configuration, const Segment& segment)
    : words_(configuration, segment),
      analysis_(configuration, segment, words_),
      normalization_(configuration, analysis_) {}

}  // namespace lingkit
