#include "proxies/PQXPartitionAnalysis.h"

#include "capi/APIFactory.h"
#include "proxies/PQXGuarded.h"
#include "proxies/PQXStringConversion.h"

namespace com::brindle::basalt::impl::search {

PQXPartitionAnalysis::PQXPartitionAnalysis(const std::vector<basalt::search::String>& fields,
                                           int numGroups) {
  PQXGuarded([&] {
    std::unique_ptr<IQXGroupingAnalysis> holder;
    APIFactory::createPartitionAnalysis(holder, ToQXStrings(fields),
                                        static_cast<unsigned>(numGroups));
    Own(std::move(holder));
  });
}

PQXPartitionAnalysis::PQXPartitionAnalysis(const basalt::search::String& field, int numGroups)
    : PQXPartitionAnalysis(std::vector<basalt::search::String>{field}, numGroups) {}

}  // namespace com::brindle::basalt::impl::search
