/*
 * Grows one string from the opening response tag to the closing one: calls append in order, so the
 * order of calls is the order of the output. The caller pairs each open with a close of the same
 * name. The static helpers run this whole sequence for a reply of a single element.
 */
#include "platform/node/ReplyWriter.h"

namespace node {

std::string ReplyWriter::escape(const std::string& text) {
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    switch (c) {
      case '&':
        out += "&amp;";
        break;
      case '<':
        out += "&lt;";
        break;
      case '>':
        out += "&gt;";
        break;
      case '"':
        out += "&quot;";
        break;
      default:
        // The cast matters where char is signed: a UTF-8 byte such as 0xC3 would be negative
        // there, compare below 0x20 and be blanked.
        if (static_cast<unsigned char>(c) < 0x20 && c != '\n' && c != '\t' && c != '\r')
          out += ' ';
        else
          out += c;
    }
  }
  return out;
}

// Leaves the tag unfinished, so that open, empty and element can each end it in their own way.
void ReplyWriter::start(const std::string& name, const Attributes& attributes) {
  xml_ += '<';
  xml_ += name;
  for (const auto& [key, value] : attributes) xml_ += ' ' + key + "=\"" + escape(value) + '"';
}

void ReplyWriter::open(const std::string& name, const Attributes& attributes) {
  start(name, attributes);
  xml_ += ">\n";
}

void ReplyWriter::close(const std::string& name) { xml_ += "</" + name + ">\n"; }

void ReplyWriter::empty(const std::string& name, const Attributes& attributes) {
  start(name, attributes);
  xml_ += "/>\n";
}

void ReplyWriter::element(const std::string& name, const std::string& text,
                          const Attributes& attributes) {
  start(name, attributes);
  xml_ += '>' + escape(text) + "</" + name + ">\n";
}

std::string ReplyWriter::error(const std::string& message) {
  ReplyWriter reply;
  reply.element("error", message);
  return reply.finish();
}

std::string ReplyWriter::rejected(const std::string& message) {
  ReplyWriter reply;
  reply.element("rejected", message);
  return reply.finish();
}

}  // namespace node
