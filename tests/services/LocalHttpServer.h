/*
 * Listens on a port chosen by the system and answers from a table of routes that a test fills with
 * Set() and addresses with Url(). A background thread takes one connection at a time, reads the
 * request, records it, looks up its path, and then replies and closes. The route table and the
 * recorded requests are shared between that thread and the test under one mutex. The destructor
 * raises a stop flag and joins the thread, so a server can live inside a single test or loop pass.
 */
#pragma once
// A tiny HTTP/1.1 server on 127.0.0.1 for tests: serves fixed routes, records
// every request's headers (in the order received) and body, and can stall a
// route longer than a client's time-out. Loopback only; one thread.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace bqtest {

class LocalHttpServer {
 public:
  // Tests fill this by position, as in {200, "{}", 0}, so the order of the fields matters. An
  // empty location sends no Location header.
  struct Route {
    int status = 200;
    std::string body;
    double stallSeconds = 0;  // wait this long before answering
    std::string location = {};  // sent as "Location" (redirects)
  };
  struct Received {
    std::string method, path, body;
    std::vector<std::pair<std::string, std::string>> headers;
  };

  LocalHttpServer() {
    fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
    int one = 1;
    ::setsockopt(fd_, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the system pick a free port, so servers do not collide; getsockname() then
    // reveals which one it was.
    addr.sin_port = 0;
    ::bind(fd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
    socklen_t len = sizeof addr;
    ::getsockname(fd_, reinterpret_cast<sockaddr*>(&addr), &len);
    port_ = ntohs(addr.sin_port);
    ::listen(fd_, 16);
    thread_ = std::thread([this] { Serve(); });
  }
  // The order matters: the thread must have ended before the descriptor it polls is closed.
  ~LocalHttpServer() {
    stop_ = true;
    thread_.join();
    ::close(fd_);
  }

  void Set(const std::string& path, Route route) {
    std::lock_guard l(lock_);
    routes_[path] = std::move(route);
  }
  std::string Url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port_) + path; }
  // Returns a copy, so the caller can inspect it while the thread goes on recording.
  std::vector<Received> Requests() {
    std::lock_guard l(lock_);
    return received_;
  }
  size_t RequestCount() {
    std::lock_guard l(lock_);
    return received_.size();
  }

 private:
  void Serve() {
    while (!stop_) {
      pollfd p{fd_, POLLIN, 0};
      // The 50 ms limit lets the loop look at stop_ again even when no client connects.
      if (::poll(&p, 1, 50) <= 0) continue;
      int c = ::accept(fd_, nullptr, nullptr);
      if (c < 0) continue;
      Handle(c);
      ::close(c);
    }
  }
  void Handle(int c) {
    std::string data;
    char buf[4096];
    size_t headerEnd = std::string::npos;
    // A request may arrive in several pieces, so reading goes on until the blank line. Body bytes
    // that came along stay in data.
    while (headerEnd == std::string::npos) {
      ssize_t n = ::recv(c, buf, sizeof buf, 0);
      if (n <= 0) return;
      data.append(buf, static_cast<size_t>(n));
      headerEnd = data.find("\r\n\r\n");
    }
    Received r;
    size_t lineEnd = data.find("\r\n");
    std::string first = data.substr(0, lineEnd);
    r.method = first.substr(0, first.find(' '));
    // "GET /rc HTTP/1.1" gives "/rc HTTP/1.1" here, and the next line cuts it to "/rc". A query
    // string would stay part of the path used for the lookup.
    r.path = first.substr(first.find(' ') + 1);
    r.path = r.path.substr(0, r.path.find(' '));
    size_t contentLength = 0;
    for (size_t pos = lineEnd + 2; pos < headerEnd;) {
      size_t e = data.find("\r\n", pos);
      std::string line = data.substr(pos, e - pos);
      size_t colon = line.find(':');
      std::string name = line.substr(0, colon);
      std::string value = colon == std::string::npos ? "" : line.substr(colon + 1);
      while (!value.empty() && value.front() == ' ') value.erase(0, 1);
      if (name == "Content-Length") contentLength = std::stoul(value);
      r.headers.emplace_back(name, value);
      pos = e + 2;
    }
    std::string body = data.substr(headerEnd + 4);
    // Only the rest is read: with a length of 10 and 4 bytes already here, 6 more are awaited. If
    // the client closes early, the partial body is recorded.
    while (body.size() < contentLength) {
      ssize_t n = ::recv(c, buf, sizeof buf, 0);
      if (n <= 0) break;
      body.append(buf, static_cast<size_t>(n));
    }
    r.body = body;
    Route route{404, "not found", 0};
    {
      // The request is recorded before any stall, so one whose client gives up still counts. The
      // route is copied out, which keeps the lock free during the wait and the send.
      std::lock_guard l(lock_);
      received_.push_back(r);
      if (auto it = routes_.find(r.path); it != routes_.end()) route = it->second;
    }
    // Sleeping in 20 ms slices lets the destructor cut a long stall short; the connection then
    // closes without a reply.
    auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(route.stallSeconds);
    while (!stop_ && std::chrono::steady_clock::now() < until) std::this_thread::sleep_for(std::chrono::milliseconds(20));
    if (stop_ && route.stallSeconds > 0) return;
    std::string reply = "HTTP/1.1 " + std::to_string(route.status) + " X\r\nContent-Length: " +
                        std::to_string(route.body.size()) + "\r\nConnection: close\r\n" +
                        (route.location.empty() ? "" : "Location: " + route.location + "\r\n") + "\r\n" + route.body;
    ::send(c, reply.data(), reply.size(), MSG_NOSIGNAL);
  }

  int fd_ = -1;
  int port_ = 0;
  // Atomic because the destructor sets it while the serving thread reads it without the lock.
  std::atomic<bool> stop_{false};
  std::mutex lock_;
  std::map<std::string, Route> routes_;
  std::vector<Received> received_;
  std::thread thread_;
};

}  // namespace bqtest
