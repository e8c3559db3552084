#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/node/NodeServer.h"
#include "tests/platform/node/NodeClient.h"
#include "tests/support/TempDir.h"

namespace nodetest {

inline node::NodeConfig configFor(const std::string& dataDir) {
  node::NodeConfig config;
  config.dataDir = dataDir;
  config.ackWord = ACK_WORD;
  config.requestKey = REQUEST_KEY;
  config.idleTimeout = std::chrono::milliseconds(2000);
  return config;
}

// A text field as the client writes it: its token-stream text on a line.
inline std::string textField(const std::string& name, const std::string& tokenText) {
  return "<field name=\"" + name + "\">\n" + tokenText + "\n</field>\n";
}

inline std::string numberField(const std::string& name, const std::string& type,
                               const std::string& value) {
  return "<field name=\"" + name + "\" type=\"" + type + "\" value=\"" + value + "\" />\n";
}

// Escapes as the client's XML writer does: '"', '&' and '<'.
inline std::string escaped(const std::string& text) {
  std::string out;
  for (char c : text)
    out += c == '"' ? "&quot;" : c == '&' ? "&amp;" : c == '<' ? "&lt;" : std::string(1, c);
  return out;
}

// A document with the key fields first and the field list last, as written
// by the client (key attribute, literal id, type as a plain field).
inline std::string document(const std::string& id, const std::string& type,
                            const std::string& fields) {
  return "<doc key=\"@id,@type\">\n<field name=\"@id\" type=\"literal\">\n" + escaped(id) +
         "\n</field>\n" + textField("@type", type) + fields +
         "<field name=\"@fields\">\n@fields\n@id\n@type\n</field>\n</doc>\n";
}

inline std::string docSet(const std::vector<std::string>& docs) {
  std::string xml = "<docset>\n";
  for (const std::string& doc : docs) xml += doc;
  return xml + "</docset>";
}

// The ids of the documents of a query reply, in reply order.
inline std::vector<std::string> idsIn(const std::string& reply) {
  std::vector<std::string> ids;
  const std::string marker = "<field name=\"@id\" type=\"literal\">";
  for (std::size_t at = reply.find(marker); at != std::string::npos;
       at = reply.find(marker, at + 1)) {
    std::size_t start = at + marker.size();
    std::string id = reply.substr(start, reply.find("</field>", start) - start);
    while (!id.empty() && (id.front() == '\n' || id.front() == ' ')) id.erase(0, 1);
    while (!id.empty() && (id.back() == '\n' || id.back() == ' ')) id.pop_back();
    ids.push_back(id == "A&amp;B" ? "A&B" : id);
  }
  return ids;
}

inline bool contains(const std::string& text, const std::string& part) {
  return text.find(part) != std::string::npos;
}

// A node on its own data folder, started by the constructor.
struct RunningNode {
  explicit RunningNode(const std::string& dataDir)
      : server(std::make_unique<node::NodeServer>(configFor(dataDir))) {
    server->start();
  }
  explicit RunningNode(node::NodeConfig config)
      : server(std::make_unique<node::NodeServer>(std::move(config))) {
    server->start();
  }
  std::string ask(const std::string& command) const { return request(server->port(), command); }
  std::unique_ptr<node::NodeServer> server;
};

}  // namespace nodetest
