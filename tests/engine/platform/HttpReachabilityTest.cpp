// Reachability: a request that gets no answer marks the device offline until
// a later one is answered (a server error is an answer); the switch forces it
// off without touching the network.
#include <gtest/gtest.h>

#include "engine/platform/Http.h"
#include "services/LocalHttpServer.h"

namespace {

using engine::Http;

engine::HttpResponse Get(const std::string& url) {
  engine::HttpRequest r;
  r.url = url;
  r.timeoutSeconds = 2;
  return Http::Perform(r);
}

TEST(HttpReachabilityTest, FollowsTheLastRequestAndTheSwitch) {
  Http::SetReachable(true);
  bqtest::LocalHttpServer server;
  server.Set("/ok", {200, "yes", 0});
  server.Set("/err", {500, "no", 0});
  // A port nobody listens on: refused, no answer.
  std::string dead = "http://127.0.0.1:1/x";

  EXPECT_TRUE(Http::IsReachable()) << "before any request";
  EXPECT_FALSE(Get(dead).ok);
  EXPECT_FALSE(Http::IsReachable()) << "an unanswered request marks offline";
  EXPECT_FALSE(Get("not a url").ok);
  EXPECT_FALSE(Http::IsReachable()) << "a request that never left says nothing";
  EXPECT_TRUE(Get(server.Url("/ok")).ok) << "requests still go out after a failure";
  EXPECT_TRUE(Http::IsReachable()) << "an answer brings it back";
  Get(dead);
  EXPECT_FALSE(Get(server.Url("/err")).ok);
  EXPECT_TRUE(Http::IsReachable()) << "a server error is still an answer";

  Http::SetReachable(false);
  size_t before = server.RequestCount();
  auto off = Get(server.Url("/ok"));
  EXPECT_FALSE(off.ok);
  EXPECT_EQ(off.error, "no network");
  EXPECT_EQ(server.RequestCount(), before) << "switched off: nothing leaves the device";
  EXPECT_FALSE(Http::IsReachable());
  Http::SetReachable(true);
  EXPECT_TRUE(Http::IsReachable());
}

}  // namespace
