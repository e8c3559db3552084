#pragma once

#include "platform/host/ISearchSearchBoxQuery.h"
#include "platform/host/SearchTypes.h"

namespace com::brindle::basalt::search {

// A search-box query that also tries looser forms of the user's words (as a
// phrase, near one another, all of them) and weighs each form.
class ISearchFallbackQuery : public virtual ISearchSearchBoxQuery {
 public:
  // Sets which looser forms are tried.
  virtual void SetFallbackStrategy(int strategy) = 0;
  // Which looser forms are tried.
  virtual int GetFallbackStrategy() = 0;
  // Sets the weight of the words as a phrase.
  virtual void SetPhraseWeight(float phraseWeight) = 0;
  // Sets the weight of the words near one another.
  virtual void SetNearWeight(float nearWeight) = 0;
  // Sets the weight of all the words anywhere.
  virtual void SetAndWeight(float andWeight) = 0;
};

}  // namespace com::brindle::basalt::search
