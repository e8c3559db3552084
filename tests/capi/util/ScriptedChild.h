#pragma once

#include <sys/stat.h>

#include <string>

#include "capi/base/APIGlobals.h"
#include "tests/support/TempDir.h"

namespace testsupport {

// A stand-in doc2text program written as a shell script at test time. The
// body runs after these helpers are defined:
//   start        the 32-byte start block of text and property mode
//   answer I F T one reply: a header of id I, flag F and the byte count of
//                T (UTF-16LE, given as printf escapes), then T
//   request      reads one request line into $req and records it; ends the
//                script at the quit request or the end of the input
//   LOG          a file that records the arguments and the requests
// The script becomes apiGlobals' doc2text command.
class ScriptedChild {
 public:
  ScriptedChild(const TempDir& dir, const std::string& body)
      : log(dir.file("child.log")), program(dir.file("doc2text.sh")) {
    const std::string script =
        "#!/bin/sh\n"
        "LOG='" +
        log +
        "'\n"
        "for a in \"$@\"; do printf 'arg %s\\n' \"$a\" >> \"$LOG\"; done\n"
        "start() { printf '%32s' ''; }\n"
        "answer() { printf '%-32s' \"$1 $2 $(printf \"$3\" | wc -c)\"; printf \"$3\"; }\n"
        "request() { read req || exit 0; printf 'req %s\\n' \"$req\" >> \"$LOG\"; "
        "[ \"$req\" != 0 ] || exit 0; }\n" +
        body + "\n";
    dir.write("doc2text.sh", script);
    ::chmod(program.c_str(), 0755);
    apiGlobals.setDoc2textCommand(program.c_str());
  }

  // What the script recorded so far.
  std::string recorded() const { return readFile(log); }

  std::string log;
  std::string program;
};

}  // namespace testsupport
