#pragma once

#include "searchutil/base/String.h"

// An entry that the node writes into its query log, sent as a small XML
// element at the end of the query command.
class IQXLog {
 public:
  virtual ~IQXLog() = default;
  virtual BRSearchUtil::String toString() const = 0;
};

// A key and a value, written as <key>value</key> with both escaped as XML
// text. The key is kept trimmed and must be a single safe word (an empty key
// is accepted); line breaks in the value become blanks. A refused key throws
// EQXIllegalArgumentException from the constructor.
class CQXLogAttribute : public IQXLog {
 public:
  CQXLogAttribute(const BRSearchUtil::String& key, const BRSearchUtil::String& value);

  BRSearchUtil::String toString() const override;
  const BRSearchUtil::String& getKey() const { return key; }
  const BRSearchUtil::String& getValue() const { return value; }

 private:
  BRSearchUtil::String key;
  BRSearchUtil::String value;
};
