#pragma once

#include <set>
#include <vector>

#include "platform/host/FrameworkString.h"
#include "searchutil/base/String.h"
#include "searchutil/cluster/ClusterMonitor.h"

// Conversions between the framework's UTF-16 strings and arrays and the
// native core's UTF-8 strings and containers. Stateless; any thread.

// The UTF-8 form of `clrString` (up to its first NUL) into `qxString`.
// A null string -> XPNullPointerException "Attempt to convert a null String";
// text that cannot be converted -> EQXAPIException.
void StringToQXString(const com::brindle::bedrock::util::FrameworkString& clrString,
                      BRSearchUtil::String& qxString);

// The framework string of the UTF-8 text; empty text gives an empty string,
// never the null one.
com::brindle::bedrock::util::FrameworkString QXStringToString(const BRSearchUtil::String& qxString);

// One framework string per entry, in the container's order.
std::vector<com::brindle::bedrock::util::FrameworkString> MakeStringArray(
    const std::vector<BRSearchUtil::String>& strings);
std::vector<com::brindle::bedrock::util::FrameworkString> MakeStringArray(
    const std::set<BRSearchUtil::String>& strings);

// The numbers as a framework int array, element by element.
std::vector<int> MakeNativeArray(const std::vector<int>& numbers);
std::vector<int> MakeNativeArray(
    const std::vector<BRSearchUtil::ClusterMonitor::ClusterState>& states);
std::vector<int> MakeIntArray(std::vector<int> numbers);

// The UTF-8 form of `clrString`, as StringToQXString makes it.
BRSearchUtil::String ToQXString(const com::brindle::bedrock::util::FrameworkString& clrString);
