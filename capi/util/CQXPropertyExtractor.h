#pragma once

#include <unicode/unistr.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "capi/util/CQXOutsideInTokenSource.h"
#include "searchutil/base/String.h"

// The document properties of a file (title, author and the like) as doc2text
// reports them in property mode: records of the child's property id, name
// and value, in the order the child sent them. Ids and names are the child's
// own and are passed on unchanged.
//
// getPropertiesUnicode runs the whole extraction on the calling thread and
// hands the caller the list. The child's failures pass on as
// EQXTokenizerException or EQXTextExtractionException; nothing is left open.
class CQXPropertyExtractor : public CQXOutsideInTokenSource {
 public:
  struct CQXDocProperty {
    uint32_t propId = 0;
    // Null when the child sent no name or no value.
    std::unique_ptr<icu::UnicodeString> name;
    std::unique_ptr<icu::UnicodeString> value;

    void release() {
      name.reset();
      value.reset();
    }
  };

  class PropertyVector {
   public:
    unsigned size() const { return static_cast<unsigned>(properties.size()); }
    const CQXDocProperty& operator[](unsigned index) const { return properties[index]; }
    CQXDocProperty& operator[](unsigned index) { return properties[index]; }
    void add(CQXDocProperty property) { properties.push_back(std::move(property)); }

   private:
    std::vector<CQXDocProperty> properties;
  };

  explicit CQXPropertyExtractor(const BRSearchUtil::String& path);

  static std::unique_ptr<PropertyVector> getPropertiesUnicode(const BRSearchUtil::String& path);
};
