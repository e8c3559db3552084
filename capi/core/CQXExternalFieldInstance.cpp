/*
 * Writes a field whose content is converted from a file, followed by an optional second field with
 * the summary gained in the same conversion. The summary text is kept, so reading it after writing
 * needs no second pass over the file.
 */
#include "capi/core/CQXExternalFieldInstance.h"

#include "capi/base/APIGlobals.h"
#include "capi/base/EQXAPIException.h"
#include "capi/core/DocSetXML.h"
#include "capi/util/CQXFileConverter.h"

using BRSearchUtil::StreamInterface;
using BRSearchUtil::String;

void CQXExternalFieldInstance::setSummary(const String& fieldName, int32_t maxLen) {
  summaryFieldName = fieldName;
  summaryMaxLen = maxLen;
}

StreamInterface& CQXExternalFieldInstance::write(StreamInterface& stream) {
  written = true;
  writeOpening(stream);
  docsetxml::put(stream, "\">\n");
  try {
    writeFileText(stream);
  } catch (const EQXIOException&) {
    // Closes the element so that the truncated field leaves the XML balanced; the summary field is
    // not written in this case.
    docsetxml::put(stream, "</field>\n");
    qxTrace(APIGlobals::TRACE_DETAIL, [&] {
      return "Exception raised while writing external field " + name + ".  Field truncated.";
    });
    throw;
  }
  docsetxml::put(stream, "</field>\n");
  writeSummaryField(stream);
  return stream;
}

// The summary is kept as token text; the document turns it into plain text.
void CQXExternalFieldInstance::writeFileText(StreamInterface& stream) {
  CQXFileConverter converter(value, summaryMaxLen, language);
  converter.write(stream);
  // Taken after the conversion, which is why the summary field can only follow the file's text.
  summaryText = converter.getSummary(true);
}

void CQXExternalFieldInstance::writeSummaryField(StreamInterface& stream) const {
  if (summaryFieldName.getLength() == 0 || summaryText.getLength() == 0) return;
  docsetxml::put(stream, "<field name=\"");
  docsetxml::put(stream, summaryFieldName);
  docsetxml::put(stream, "\">\n");
  docsetxml::writeContent(stream, summaryText);
  docsetxml::put(stream, "\n</field>\n");
}

String CQXExternalFieldInstance::getSummaryText() {
  if (summaryMaxLen == 0) return {};
  if (written) return summaryText;
  // Before any write, a separate converter is run just for the summary, and its result is not
  // kept.
  return CQXFileConverter(value, summaryMaxLen, language).getSummary(true);
}
