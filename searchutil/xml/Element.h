#pragma once

// A small in-memory XML tree that is built top-down and written out as
// indented text.
//
// Element is the abstract node, TextElement a text node and XMLElement an
// element with a name, attributes and children. Every node carries flag bits;
// write() takes a mask and writes only the nodes whose flags share a bit with
// it, so that one tree can serve several readers. An element named "error"
// always carries ERROR_FLAG.
//
// An XMLElement owns its children: destroying the root destroys the tree, and
// the pointers and references handed out by addElement, getOrAddElement and
// newText stay valid as long as their parent lives (and is not cleared or
// assigned to). Names, values and texts are written as they are: whoever fills
// the tree escapes them. A tree is used by one thread at a time. Only memory
// exhaustion fails, with std::bad_alloc.

#include <map>
#include <memory>
#include <vector>

#include "searchutil/base/String.h"

class Element {
 public:
  static constexpr unsigned int TEXT_KIND = 0;
  static constexpr unsigned int ELEMENT_KIND = 1;

  Element(unsigned int kind, unsigned char flags) : kind(kind), flags(flags) {}
  virtual ~Element() = default;

  unsigned int getKind() const { return kind; }
  unsigned char getFlags() const { return flags; }

  // Appends this node to out, `level` spaces deep, when its flags meet mask.
  virtual void write(BRSearchUtil::String& out, unsigned char mask, unsigned int level) const = 0;

 protected:
  // Copies kind and flags; only the concrete nodes copy themselves.
  Element(const Element&) = default;
  Element& operator=(const Element&) = default;

  unsigned int kind;
  unsigned char flags;
};

class TextElement : public Element {
 public:
  TextElement(const BRSearchUtil::String& text, unsigned char flags);
  TextElement(const TextElement&) = default;
  TextElement& operator=(const TextElement&) = default;

  // No line end and no escaping.
  void write(BRSearchUtil::String& out, unsigned char mask, unsigned int level) const override;

 private:
  friend class XMLElement;
  BRSearchUtil::String text;
};

class XMLElement : public Element {
 public:
  // Carried by every element named "error".
  static constexpr unsigned char ERROR_FLAG = 4;

  XMLElement(const BRSearchUtil::String& name, unsigned char flags);
  // Deep copies. Assigning from the element itself, or from one of its own
  // descendants, is safe.
  XMLElement(const XMLElement& other);
  XMLElement& operator=(const XMLElement& other);
  ~XMLElement() override;

  // Drops the attributes and destroys every child.
  void clear();

  BRSearchUtil::String getName() const { return name; }
  void setAttribute(const BRSearchUtil::String& attributeName, const BRSearchUtil::String& value);

  // A text child holding `text` without its surrounding white space; flags 0
  // means the element's own flags.
  void addText(const BRSearchUtil::String& text, unsigned char flags);
  // An empty text child (flags as for addText) for the caller to fill.
  BRSearchUtil::String& newText(unsigned char flags);

  // A new child element with the element's own flags; it becomes the one
  // that getOrAddElement finds under that name.
  XMLElement* addElement(const BRSearchUtil::String& childName);
  // The child most recently added under that name, or a new one.
  XMLElement* getOrAddElement(const BRSearchUtil::String& childName);
  void addCopy(const XMLElement& child);

  // Change the flags of this element and of all its descendant elements; text
  // children keep theirs.
  void setFlagsRecursive(unsigned char f);
  void orFlagsRecursive(unsigned char f);
  void clearFlagsRecursive(unsigned char f);

  // An element whose flags miss the mask is left out with its text children,
  // while its child elements are still written at the same level.
  void write(BRSearchUtil::String& out, unsigned char mask, unsigned int level) const override;

 private:
  template <typename Change>
  void changeFlagsRecursive(Change change);
  void copyContentFrom(const XMLElement& other);
  void writeTags(BRSearchUtil::String& out, unsigned char mask, unsigned int level) const;

  BRSearchUtil::String name;
  std::vector<std::unique_ptr<Element>> children;
  std::map<BRSearchUtil::String, XMLElement*> elementsByName;  // not owning
  std::map<BRSearchUtil::String, BRSearchUtil::String> attributes;
};

// Appends n spaces.
void indent(BRSearchUtil::String& out, unsigned int n);
