#pragma once

#include <cstdint>

#include "capi/core/IQXDoc.h"

// An entry of the server's mapping collection: a document with a type, an
// input word, a namespace and target fields. The base answers the field
// names and reads input and namespace; each kind adds its own targets, and
// the operations a kind does not have do nothing (answer 0 or empty).
//
// Used by one thread at a time. Refused arguments throw
// EQXIllegalArgumentException and leave the document unchanged; a parameter
// whose reply lacked a field throws EQXNoSuchElementException naming it.
class IQXMappingDoc : public virtual IQXDoc {
 public:
  virtual String getKeyField() const = 0;
  virtual String getNameSpace() const = 0;
  virtual String getKeyFieldName() const = 0;
  virtual String getNameSpaceFieldName() const = 0;
  virtual String getTargetFieldName() const = 0;
  // Thesaurus entries: one more target word, weight 1.0 unless given.
  virtual void addSynonym(const String& target, float weight) = 0;
  virtual void addSynonym(const String& target) = 0;
  // Best bets: one more document to show first.
  virtual void addBestBetTarget(const String& id, const String& type, float weight) = 0;
  // Parameters: the value and its limits as the server reported them.
  virtual uint32_t getValue() const = 0;
  virtual uint32_t getDefaultValue() const = 0;
  virtual uint32_t getHardMin() const = 0;
  virtual uint32_t getHardMax() const = 0;
  virtual String getDescription() const = 0;
  virtual void setValue(uint32_t value) = 0;
};
