#pragma once

#include <string>
#include <utility>
#include <vector>

namespace node {

// Builds the XML of one reply. Element and attribute names are the caller's
// constants; every text and attribute value is escaped here, and bytes that
// XML cannot carry become blanks.
class ReplyWriter {
 public:
  using Attributes = std::vector<std::pair<std::string, std::string>>;

  ReplyWriter() { xml_ = "<response>\n"; }

  void open(const std::string& name, const Attributes& attributes = {});
  void close(const std::string& name);
  void empty(const std::string& name, const Attributes& attributes = {});
  void element(const std::string& name, const std::string& text, const Attributes& attributes = {});
  std::string finish() { return xml_ + "</response>\n"; }

  static std::string escape(const std::string& text);
  // Replies of one element.
  static std::string error(const std::string& message);
  static std::string rejected(const std::string& message);

 private:
  void start(const std::string& name, const Attributes& attributes);

  std::string xml_;
};

}  // namespace node
