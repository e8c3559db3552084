#include "searchutil/xml/Element.h"

#include <utility>

using BRSearchUtil::String;

void indent(String& out, unsigned int n) {
  for (unsigned int i = 0; i < n; ++i) out += ' ';
}

TextElement::TextElement(const String& text, unsigned char flags)
    : Element(TEXT_KIND, flags), text(text) {}

void TextElement::write(String& out, unsigned char mask, unsigned int level) const {
  if ((flags & mask) == 0) return;
  indent(out, level);
  out += text;
}

XMLElement::XMLElement(const String& name, unsigned char flags)
    : Element(ELEMENT_KIND, name == "error" ? flags | ERROR_FLAG : flags), name(name) {}

XMLElement::XMLElement(const XMLElement& other) : Element(other) { copyContentFrom(other); }

// The copy is built completely before anything of this element goes, so that
// the source may live inside this very tree.
XMLElement& XMLElement::operator=(const XMLElement& other) {
  if (this == &other) return *this;
  XMLElement copy(other);
  Element::operator=(copy);
  name = copy.name;
  children = std::move(copy.children);
  elementsByName = std::move(copy.elementsByName);
  attributes = std::move(copy.attributes);
  return *this;
}

XMLElement::~XMLElement() = default;

void XMLElement::copyContentFrom(const XMLElement& other) {
  name = other.name;
  attributes = other.attributes;
  for (const auto& child : other.children) {
    if (child->getKind() == ELEMENT_KIND) {
      auto copy = std::make_unique<XMLElement>(static_cast<const XMLElement&>(*child));
      elementsByName[copy->name] = copy.get();
      children.push_back(std::move(copy));
    } else {
      children.push_back(std::make_unique<TextElement>(static_cast<const TextElement&>(*child)));
    }
  }
}

void XMLElement::clear() {
  attributes.clear();
  elementsByName.clear();
  children.clear();
}

void XMLElement::setAttribute(const String& attributeName, const String& value) {
  attributes[attributeName] = value;
}

void XMLElement::addText(const String& text, unsigned char textFlags) {
  newText(textFlags) = text.trimmed();
}

String& XMLElement::newText(unsigned char textFlags) {
  auto child = std::make_unique<TextElement>(String(), textFlags != 0 ? textFlags : flags);
  String& text = child->text;
  children.push_back(std::move(child));
  return text;
}

XMLElement* XMLElement::addElement(const String& childName) {
  auto child = std::make_unique<XMLElement>(childName, flags);
  XMLElement* added = child.get();
  children.push_back(std::move(child));
  elementsByName[childName] = added;
  return added;
}

XMLElement* XMLElement::getOrAddElement(const String& childName) {
  auto found = elementsByName.find(childName);
  return found != elementsByName.end() ? found->second : addElement(childName);
}

void XMLElement::addCopy(const XMLElement& child) { *addElement(child.name) = child; }

template <typename Change>
void XMLElement::changeFlagsRecursive(Change change) {
  flags = change(flags);
  for (auto& child : children) {
    if (child->getKind() == ELEMENT_KIND)
      static_cast<XMLElement&>(*child).changeFlagsRecursive(change);
  }
}

void XMLElement::setFlagsRecursive(unsigned char f) {
  changeFlagsRecursive([f](unsigned char) { return f; });
}

void XMLElement::orFlagsRecursive(unsigned char f) {
  changeFlagsRecursive([f](unsigned char old) { return static_cast<unsigned char>(old | f); });
}

void XMLElement::clearFlagsRecursive(unsigned char f) {
  changeFlagsRecursive([f](unsigned char old) { return static_cast<unsigned char>(old & ~f); });
}

void XMLElement::write(String& out, unsigned char mask, unsigned int level) const {
  if ((flags & mask) != 0) {
    writeTags(out, mask, level);
    return;
  }
  for (const auto& child : children) {
    if (child->getKind() == ELEMENT_KIND) child->write(out, mask, level);
  }
}

void XMLElement::writeTags(String& out, unsigned char mask, unsigned int level) const {
  indent(out, level);
  out += '<';
  out += name;
  for (const auto& [attributeName, value] : attributes) {
    out += ' ';
    out += attributeName;
    out += "=\"";
    out += value;
    out += '"';
  }
  if (children.empty()) {
    out += "/>\n";
    return;
  }
  if (children.size() == 1 && children.front()->getKind() == TEXT_KIND) {
    out += '>';
    children.front()->write(out, mask, 0);
  } else {
    out += ">\n";
    for (const auto& child : children) {
      child->write(out, mask, level + 1);
      if (child->getKind() == TEXT_KIND && (child->getFlags() & mask) != 0) out += '\n';
    }
    indent(out, level);
  }
  out += "</";
  out += name;
  out += ">\n";
}
