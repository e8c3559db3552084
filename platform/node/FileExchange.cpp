/*
 * Serves one file-exchange request per connection: a greeting, a request line, then a numbered
 * answer. serve() splits the line and hands the arguments to put(), get() or ping(), which each
 * send their own answer. Both file operations pass the client's path through localPath() before
 * they touch the disk. The methods are const and keep their working data in locals.
 */
#include "platform/node/FileExchange.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

#include "platform/node/NumberText.h"

namespace node {
namespace {

// The numbers are sent to the client as text, so they are part of the protocol and must keep their
// values.
enum Status { OK = 0, RUNNING = 1, PATH_REFUSED = 2, MALFORMED = 3, NO_COMMANDS = 4 };

// Sends status, payload size in bytes and payload. Status 3 with "file too large" goes out as
// "3\n14\nfile too large", and an empty success as "0\n0\n".
void answer(Connection& connection, int status, const std::string& payload) {
  connection.writeAll(std::to_string(status) + "\n" + std::to_string(payload.size()) + "\n" +
                      payload);
}

// Splits `"path" rest` into the path and what follows it.
bool quotedPath(const std::string& arguments, std::string& path, std::string& rest) {
  // For `"a/b.txt" 12` the path becomes a/b.txt and the rest 12. One blank after the closing quote
  // is dropped; a path cannot itself contain a quote.
  if (arguments.size() < 2 || arguments[0] != '"') return false;
  std::size_t close = arguments.find('"', 1);
  if (close == std::string::npos) return false;
  path = arguments.substr(1, close - 1);
  rest = arguments.substr(close + 1);
  if (!rest.empty() && rest[0] == ' ') rest.erase(0, 1);
  return true;
}

// Reads errno, so it must be called before any other call that could change it.
std::string systemError(const std::string& what, const std::string& path) {
  return what + " " + path + ": " + std::strerror(errno) + " (errno " + std::to_string(errno) + ")";
}

}  // namespace

std::string FileExchange::localPath(const std::string& remotePath) const {
  std::filesystem::path relative(remotePath);
  if (remotePath.empty() || relative.is_absolute() || remotePath.find('\0') != std::string::npos)
    return {};
  // A ".." is refused wherever it stands, so "a/../b" fails although it would stay inside the
  // folder. "a/./b" passes and is shortened to "a/b".
  for (const auto& part : relative)
    if (part == "..") return {};
  return (std::filesystem::path(folder_) / relative).lexically_normal().string();
}

void FileExchange::serve(Connection& connection) const {
  if (!connection.writeAll("qxxd ok search-node file exchange\n")) return;
  std::string line;
  if (connection.readLine(line, 64 * 1024) != Connection::Status::OK) return;
  // Without a blank, find() returns npos and the whole line becomes the word, with no arguments.
  const std::string word = line.substr(0, line.find(' '));
  const std::string arguments =
      line.size() > word.size() ? line.substr(word.size() + 1) : std::string();
  if (word == "PUT") return put(connection, arguments);
  if (word == "GET") return get(connection, arguments);
  if (word == "PNG") return ping(connection, arguments);
  answer(connection, NO_COMMANDS, "this file exchange runs no commands");
}

void FileExchange::put(Connection& connection, const std::string& arguments) const {
  std::string remote, sizeText;
  long size = 0;
  // The sign is tested here, so the conversion to unsigned in the size check below keeps the
  // value.
  if (!quotedPath(arguments, remote, sizeText) || !parseInteger(sizeText, size) || size < 0)
    return answer(connection, MALFORMED, "expected PUT \"path\" size");
  if (static_cast<unsigned long>(size) > MAX_FILE_BYTES)
    return answer(connection, MALFORMED, "file too large");
  // The path is judged before the body is read, so a refused upload is answered without taking in
  // its bytes.
  const std::string path = localPath(remote);
  if (path.empty()) return answer(connection, PATH_REFUSED, "path refused: " + remote);
  // The whole file is held in memory first. An upload that breaks off therefore creates or changes
  // nothing on disk.
  std::string bytes;
  if (connection.readExactly(static_cast<std::size_t>(size), bytes) != Connection::Status::OK)
    return answer(connection, MALFORMED, "the file ended before its size");
  // A failure here is not reported by itself; if the folder is missing, the open below fails and
  // gives the reason.
  std::error_code ignored;
  std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ignored);
  // Written beside the target and renamed over it, so a reader never sees half a file.
  const std::string partial = path + ".partial";
  Descriptor file(::open(partial.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644));
  if (!file.valid()) return answer(connection, PATH_REFUSED, systemError("unable to open", remote));
  std::size_t done = 0;
  while (done < bytes.size()) {
    // write() may take fewer bytes than offered: if it takes 4 of 10, the next round offers 6 from
    // offset 4. A result of 0 counts as failure, which keeps the loop from spinning.
    ssize_t wrote = ::write(file.get(), bytes.data() + done, bytes.size() - done);
    if (wrote < 0 && errno == EINTR) continue;
    if (wrote <= 0) {
      // The message is built before unlink(), which could overwrite errno.
      std::string message = systemError("unable to write", remote);
      ::unlink(partial.c_str());
      return answer(connection, PATH_REFUSED, message);
    }
    done += static_cast<std::size_t>(wrote);
  }
  // The data is forced to disk before the rename, so the final name is not given to contents that
  // are still only in memory.
  if (::fsync(file.get()) != 0 || ::rename(partial.c_str(), path.c_str()) != 0) {
    std::string message = systemError("unable to store", remote);
    ::unlink(partial.c_str());
    return answer(connection, PATH_REFUSED, message);
  }
  answer(connection, OK, "");
}

void FileExchange::get(Connection& connection, const std::string& arguments) const {
  std::string remote, rest;
  if (!quotedPath(arguments, remote, rest) || !rest.empty())
    return answer(connection, MALFORMED, "expected GET \"path\"");
  const std::string path = localPath(remote);
  if (path.empty()) return answer(connection, PATH_REFUSED, "path refused: " + remote);
  Descriptor file(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
  struct stat info{};
  if (!file.valid() || ::fstat(file.get(), &info) != 0 || !S_ISREG(info.st_mode))
    return answer(connection, PATH_REFUSED, systemError("unable to read", remote));
  std::string bytes;
  char block[65536];
  for (;;) {
    ssize_t got = ::read(file.get(), block, sizeof block);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) return answer(connection, PATH_REFUSED, systemError("unable to read", remote));
    if (got == 0) break;
    bytes.append(block, static_cast<std::size_t>(got));
    // Tested after each block, so memory use passes the limit by at most one block before the file
    // is refused.
    if (bytes.size() > MAX_FILE_BYTES)
      return answer(connection, PATH_REFUSED, "file too large: " + remote);
  }
  answer(connection, OK, bytes);
}

void FileExchange::ping(Connection& connection, const std::string& arguments) const {
  long pid = 0;
  // Zero and negative numbers are refused because kill() takes them to mean process groups.
  if (!parseInteger(arguments, pid) || pid <= 0)
    return answer(connection, MALFORMED, "expected PNG process-id");
  std::string body;
  connection.readLine(body, 64 * 1024);  // the request line once more
  // Signal 0 delivers nothing and only asks whether the process exists. A permission error means
  // that it does, so only ESRCH counts as ended.
  if (::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH) return answer(connection, OK, "");
  answer(connection, RUNNING, "process " + std::to_string(pid) + " is still running");
}

}  // namespace node
