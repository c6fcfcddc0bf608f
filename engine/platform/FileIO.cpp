#include "engine/platform/FileIO.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>

namespace engine::FileIO {
namespace {

std::string Errno(int e) { return std::strerror(e); }

bool WriteAll(int fd, std::string_view data) {
  while (!data.empty()) {
    ssize_t n = ::write(fd, data.data(), data.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    data.remove_prefix(static_cast<size_t>(n));
  }
  return true;
}

}  // namespace

bool IsRegularFile(const std::string& path) {
  std::error_code ec;
  return std::filesystem::is_regular_file(path, ec);
}

std::optional<std::string> Read(const std::string& path, size_t maxBytes, std::string& error) {
  // Opened first and checked on the descriptor, so the file checked is the file read.
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) {
    int e = errno;
    error = e == ENOENT ? "no such file" : "cannot be read (" + Errno(e) + ")";
    return std::nullopt;
  }
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    error = S_ISDIR(st.st_mode) ? "is a directory, not a file" : "is not a regular file";
    return std::nullopt;
  }
  if (static_cast<unsigned long long>(st.st_size) > maxBytes) {
    ::close(fd);
    error = "is larger than " + std::to_string(maxBytes) + " bytes";
    return std::nullopt;
  }
  std::string out;
  out.resize(static_cast<size_t>(st.st_size) + 1);
  size_t got = 0;
  for (;;) {
    if (got == out.size()) {
      if (out.size() > maxBytes) break;  // it grew while being read
      out.resize(std::min(out.size() * 2, maxBytes + 1));
    }
    ssize_t n = ::read(fd, out.data() + got, out.size() - got);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      int e = errno;
      ::close(fd);
      error = "cannot be read (" + Errno(e) + ")";
      return std::nullopt;
    }
    if (n == 0) break;
    got += static_cast<size_t>(n);
  }
  ::close(fd);
  if (got > maxBytes) {
    error = "is larger than " + std::to_string(maxBytes) + " bytes";
    return std::nullopt;
  }
  out.resize(got);
  return out;
}

bool Write(const std::string& path, std::string_view data, std::string& error) {
  // A symlink is written through: the file it names is the one replaced.
  std::string target = path;
  std::error_code ec;
  if (std::filesystem::is_symlink(path, ec)) {
    auto resolved = std::filesystem::weakly_canonical(path, ec);
    if (ec) {
      error = "cannot write '" + path + "': " + ec.message();
      return false;
    }
    target = resolved.string();
  }
  struct stat st {};
  bool exists = ::stat(target.c_str(), &st) == 0;
  if (exists && !S_ISREG(st.st_mode)) {
    if (S_ISDIR(st.st_mode)) {
      error = "cannot write '" + path + "': it is a directory";
      return false;
    }
    // A device, a FIFO, a terminal: write into it, never replace it.
    int fd = ::open(target.c_str(), O_WRONLY | O_CLOEXEC);
    if (fd < 0) {
      error = "cannot write '" + path + "': " + Errno(errno);
      return false;
    }
    bool ok = WriteAll(fd, data);
    int e = errno;
    ::close(fd);
    if (!ok) error = "cannot write '" + path + "': " + Errno(e);
    return ok;
  }
  // A regular file (or a new one) is replaced atomically: a temporary file
  // beside it, then a rename, so a reader or a crash never sees half of it.
  std::string tmp = target + ".XXXXXX";
  int fd = ::mkstemp(tmp.data());
  if (fd < 0) {
    error = "cannot write '" + path + "': " + Errno(errno);
    return false;
  }
  bool ok = WriteAll(fd, data);
  int e = ok ? 0 : errno;
  if (ok && exists) ::fchmod(fd, st.st_mode & 07777);
  else if (ok) {
    mode_t mask = ::umask(0);
    ::umask(mask);
    ::fchmod(fd, 0666 & ~mask);
  }
  if (::close(fd) != 0 && ok) {
    ok = false;
    e = errno;
  }
  if (ok && ::rename(tmp.c_str(), target.c_str()) != 0) {
    ok = false;
    e = errno;
  }
  if (!ok) {
    ::unlink(tmp.c_str());
    error = "cannot write '" + path + "': " + Errno(e);
  }
  return ok;
}

}  // namespace engine::FileIO
