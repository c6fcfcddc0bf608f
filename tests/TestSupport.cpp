/*
 * Runs the game executable through a shell and gathers its output and exit code for tests.
 */
#include "TestSupport.h"

#include <array>
#include <cstdio>
#include <sys/wait.h>

namespace bqtest {

RunResult RunGame(const std::string& args, bool captureStderr) {
  std::string cmd = std::string("'") + BQ_EXECUTABLE + "' " + args + (captureStderr ? " 2>&1" : " 2>/dev/null");
  RunResult r;
  FILE* p = popen(cmd.c_str(), "r");
  if (!p) return r;
  std::array<char, 4096> buf{};
  size_t n;
  while ((n = fread(buf.data(), 1, buf.size(), p)) > 0) r.out.append(buf.data(), n);
  int status = pclose(p);
  // A shell ended by a signal gives -1, the same value as a failed popen.
  r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return r;
}

}  // namespace bqtest
