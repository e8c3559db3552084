#pragma once

#include "platform/host/ISearchDoc.h"
#include "platform/host/SearchTypes.h"

namespace com::brindle::basalt::search {

// A document of the server's mapping collection, keyed by its type, key field
// and namespace. The kinds below add what each holds; a target given to a
// document of another kind is ignored.
class ISearchMappingDoc : public virtual ISearchDoc {
 public:
  // The value of the key field (the input that is mapped).
  virtual String GetKeyField() = 0;
  // The namespace of the mapping.
  virtual String GetNameSpace() = 0;
  // The name of the key field.
  virtual String GetKeyFieldName() = 0;
  // The name of the namespace field.
  virtual String GetNameSpaceFieldName() = 0;
  // The name of the field that holds the targets.
  virtual String GetTargetFieldName() = 0;
};

}  // namespace com::brindle::basalt::search
