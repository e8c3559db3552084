#pragma once

#include <exception>
#include <functional>
#include <string>
#include <string_view>

namespace doc2text {

// A forward-only, streaming view of an XML document read from a callback
// (the nodes one after another, never a tree). External entities and the
// network are never touched. Throws Failure(kDamaged) on malformed XML; an
// exception of the callback is passed on unchanged.
class XmlStream {
 public:
  using Source = std::function<size_t(char* buffer, size_t size)>;
  enum class Node { kStart, kEnd, kText, kOther };

  explicit XmlStream(Source source);
  ~XmlStream();
  XmlStream(const XmlStream&) = delete;
  XmlStream& operator=(const XmlStream&) = delete;

  // Moves to the next node; false at the end of the document. An empty
  // element yields a start and then an end.
  bool next();
  Node node() const { return node_; }
  // The local name of an element (no prefix).
  std::string_view name() const { return name_; }
  // The text of a text node.
  std::string_view text() const { return text_; }
  // An attribute of the current start element by its local name; empty if absent.
  std::string attribute(std::string_view localName) const;

 private:
  static int readCallback(void* context, char* buffer, int size);
  [[noreturn]] void fail();

  Source source_;
  void* reader_ = nullptr;
  Node node_ = Node::kOther;
  bool pendingEnd_ = false;
  std::string name_;
  std::string text_;
  std::exception_ptr failure_;
};

}  // namespace doc2text
