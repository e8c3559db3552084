/*
 * Forwards query settings to the one native query held in peer_, converting framework strings and
 * checking metric numbers on the way. Every native call sits inside PQXGuarded, which translates
 * failures for the caller. The setters for a scoring method or an order are built from the clear
 * and add methods, so they replace the scoring list where AddScoringMethod extends it.
 */
#include "proxies/PQXBaseQuery.h"

#include "capi/query/IQXQuery.h"
#include "platform/host/XPException.h"
#include "proxies/PQXGuarded.h"
#include "proxies/PQXStringConversion.h"

namespace com::brindle::basalt::impl::search {

namespace {

// The built-in methods are the native metrics 0 to 8; a negative number is
// as wrong as a large one.
IQXQuery::QXScoringMethod checkedMethod(int scoringMethod) {
  // One unsigned comparison covers both ends of the range: -1 becomes 4294967295, which is above 8
  // and is refused, while 0 and 8 pass.
  if (static_cast<unsigned>(scoringMethod) > IQXQuery::LOGTFIDF_SCORING) {
    throw bedrock::util::XPIllegalArgumentException("Invalid scoring method specified");
  }
  return static_cast<IQXQuery::QXScoringMethod>(scoringMethod);
}

}  // namespace

PQXBaseQuery::PQXBaseQuery(std::unique_ptr<IQXQuery> query) { Own(std::move(query)); }

// Shared by the public constructor and by subclasses, which start with an empty peer and must call
// this before any method can reach a native query.
void PQXBaseQuery::Own(std::unique_ptr<IQXQuery> query) {
  peer_ = PQXPeer<IQXQuery>::Own(std::move(query));
}

basalt::search::String PQXBaseQuery::GetQueryString() {
  return PQXGuarded([&] { return QXStringToString(peer_->getQueryString()); });
}

void PQXBaseQuery::SetWeight(float weight) {
  PQXGuarded([&] { peer_->setWeight(weight); });
}

// The number is checked inside the guarded call and before the native method is entered, so a
// refused number adds nothing.
void PQXBaseQuery::AddScoringMethod(int scoringMethod) {
  PQXGuarded([&] { peer_->addScoringMethod(checkedMethod(scoringMethod)); });
}

void PQXBaseQuery::AddScoringMethod(int scoringMethod, float weight) {
  PQXGuarded([&] { peer_->addScoringMethod(checkedMethod(scoringMethod), weight); });
}

void PQXBaseQuery::AddScoringMethod(int scoringMethod, float weight, bool multiplied) {
  PQXGuarded([&] { peer_->addScoringMethod(checkedMethod(scoringMethod), weight, multiplied); });
}

// A field name takes no range check; a null one fails in the conversion, before the native method
// is entered.
void PQXBaseQuery::AddScoringMethod(const basalt::search::String& field) {
  PQXGuarded([&] { peer_->addScoringMethod(ToQXString(field)); });
}

void PQXBaseQuery::AddScoringMethod(const basalt::search::String& field, float weight) {
  PQXGuarded([&] { peer_->addScoringMethod(ToQXString(field), weight); });
}

void PQXBaseQuery::AddScoringMethod(const basalt::search::String& field, float weight,
                                    float defaultScore) {
  PQXGuarded([&] { peer_->addScoringMethod(ToQXString(field), weight, defaultScore); });
}

void PQXBaseQuery::AddScoringMethod(const basalt::search::String& field, float weight,
                                    float defaultScore, bool multiplied) {
  PQXGuarded([&] { peer_->addScoringMethod(ToQXString(field), weight, defaultScore, multiplied); });
}

void PQXBaseQuery::ClearScoringMethods() {
  PQXGuarded([&] { peer_->clearScoringMethods(); });
}

void PQXBaseQuery::SetScoringMethod(int scoringMethod) {
  // Without the clearing, the new method would join the earlier ones instead of replacing them.
  // The range check belongs to the second step, so it runs after the list is emptied.
  ClearScoringMethods();
  AddScoringMethod(scoringMethod);
}

// Ordering is a field score: ascending order is the negated value, so that
// the smallest value scores best.
void PQXBaseQuery::SetOrderBy(const basalt::search::String& field, bool ascending) {
  // Earlier scores would otherwise mix with the field value and disturb the order. Ascending, the
  // values 3 and 7 score -3 and -7, so 3 comes first.
  ClearScoringMethods();
  AddScoringMethod(field, ascending ? -1.0f : 1.0f);
}

void PQXBaseQuery::SetOrderBy(const basalt::search::String& field, bool ascending,
                              float defaultScore) {
  ClearScoringMethods();
  // The default score is negated together with the weight to stay on the same scale: a default of
  // 100 is passed as -100 when ascending and as 100 when descending.
  AddScoringMethod(field, ascending ? -1.0f : 1.0f, ascending ? -defaultScore : defaultScore);
}

void PQXBaseQuery::Free() { peer_.Free(); }

}  // namespace com::brindle::basalt::impl::search
