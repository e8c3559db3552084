// Document values from a host go through the setters of documents in a doc
// set. Each setter either takes its value or refuses it; what is taken must
// always write a well-formed XML doc set.
#include <expat.h>
#include <fuzzer/FuzzedDataProvider.h>

#include <cstring>
#include <string>

#include "capi/base/CQXStringWriter.h"
#include "capi/base/EQXAPIException.h"
#include "capi/base/EQXIndexRequestConvertException.h"
#include "capi/core/CQXDocSet.h"
#include "fuzz/FuzzSupport.h"

namespace {

using BRSearchUtil::String;
using fuzzsupport::require;

constexpr const char* kLanguageCodes[] = {"--", "en", "de", "zz", "xx", ""};
constexpr size_t kMaxText = 64;

String take(FuzzedDataProvider& in) {
  const std::string bytes = in.ConsumeRandomLengthString(kMaxText);
  String out;
  out.assign(bytes.data(), static_cast<unsigned>(bytes.size()));
  return out;
}

// One setter, with its arguments read from the input.
void applyOne(FuzzedDataProvider& in, IQXDoc& doc) {
  const String name = take(in);
  switch (in.ConsumeIntegralInRange(0, 9)) {
    case 0:
      doc.addTokens(name, take(in));
      break;
    case 1:
      doc.addTokens(name, take(in), in.PickValueInArray(kLanguageCodes));
      break;
    case 2:
      doc.appendTokens(name, take(in));
      break;
    case 3:
      doc.addPhrase(name, take(in), in.PickValueInArray(kLanguageCodes));
      break;
    case 4:
      doc.appendPhrase(name, take(in));
      break;
    case 5:
      doc.setLanguage(name, take(in));
      break;
    case 6:
      doc.setNumericField(name, in.ConsumeFloatingPoint<float>());
      break;
    case 7:
      doc.setInt32NumericField(name, in.ConsumeIntegral<int32_t>());
      break;
    case 8:
      doc.removeFieldFromServer(name);
      break;
    default:
      doc.removeField(name);
      break;
  }
}

void fill(FuzzedDataProvider& in, CQXDocSet& set) {
  for (int step = 0; step < 16 && in.remaining_bytes() > 0; ++step) {
    try {
      if (set.size() == 0 || in.ConsumeIntegralInRange(0, 7) == 0) {
        const String id = take(in);
        set.add(id, take(in));
        continue;
      }
      auto docs = set.getIterator();
      IQXDoc* doc = &docs->next();
      for (int skip = in.ConsumeIntegralInRange(0, 3); skip > 0 && docs->hasNext(); --skip)
        doc = &docs->next();
      applyOne(in, *doc);
    } catch (const EQXAPIException& refusal) {
      fuzzsupport::requireReason(refusal);  // the setter refused the value
    }
  }
}

void requireWellFormed(const std::string& xml) {
  XML_Parser parser = XML_ParserCreate("UTF-8");
  const XML_Status status = XML_Parse(parser, xml.data(), static_cast<int>(xml.size()), 1);
  const std::string error =
      status == XML_STATUS_OK ? std::string() : XML_ErrorString(XML_GetErrorCode(parser));
  const XML_Size line = XML_GetCurrentLineNumber(parser);
  XML_ParserFree(parser);
  require(status == XML_STATUS_OK, "the doc set is well-formed XML",
          error + " at line " + std::to_string(line) + "\n" + xml);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzzsupport::initLinguisticKit();
  FuzzedDataProvider in(data, size);
  CQXDocSet set;
  fill(in, set);
  String target;
  CQXStringWriter stream(target);
  try {
    set.write(stream);
  } catch (const EQXIndexRequestConvertException& refusal) {
    // Documents that could not be tokenized were left out; the rest stand.
    fuzzsupport::requireReason(refusal);
  }
  requireWellFormed(fuzzsupport::str(target));
  return 0;
}
