#include "proxies/PQXStringConversion.h"

#include <string>

#include "capi/base/QXStringUtil.h"
#include "platform/host/XPException.h"

using com::brindle::bedrock::util::FrameworkString;

void StringToQXString(const FrameworkString& clrString, BRSearchUtil::String& qxString) {
  if (clrString.IsNull()) {
    throw com::brindle::bedrock::util::XPNullPointerException("Attempt to convert a null String");
  }
  QXStringUtil::uniToUTF8(clrString.Utf16().c_str(), qxString);
}

FrameworkString QXStringToString(const BRSearchUtil::String& qxString) {
  const int length = QXStringUtil::uniLenOfUTF8(qxString);
  std::u16string text(static_cast<std::size_t>(length), u'\0');
  if (length > 0) {
    const int written = QXStringUtil::UTF8ToUni(qxString, text.data(), length);
    text.resize(static_cast<std::size_t>(written));
  }
  return FrameworkString(std::move(text));
}

std::vector<FrameworkString> MakeStringArray(const std::vector<BRSearchUtil::String>& strings) {
  std::vector<FrameworkString> array;
  array.reserve(strings.size());
  for (const auto& text : strings) array.push_back(QXStringToString(text));
  return array;
}

std::vector<FrameworkString> MakeStringArray(const std::set<BRSearchUtil::String>& strings) {
  std::vector<FrameworkString> array;
  array.reserve(strings.size());
  for (const auto& text : strings) array.push_back(QXStringToString(text));
  return array;
}

std::vector<int> MakeNativeArray(const std::vector<int>& numbers) { return numbers; }

std::vector<int> MakeNativeArray(
    const std::vector<BRSearchUtil::ClusterMonitor::ClusterState>& states) {
  return std::vector<int>(states.begin(), states.end());
}

std::vector<int> MakeIntArray(std::vector<int> numbers) {
  std::vector<int> array = MakeNativeArray(numbers);
  numbers.clear();
  numbers.shrink_to_fit();
  return array;
}

BRSearchUtil::String ToQXString(const FrameworkString& clrString) {
  BRSearchUtil::String qxString;
  StringToQXString(clrString, qxString);
  return qxString;
}
