// The REST client against a loopback server: headers in order with the
// settings' values, UTF-8 bodies, empty answers, errors, the 10 s time-out,
// offline, and a client destroyed before its answer.
#include <chrono>
#include <cstdlib>
#include <optional>

#include "ZentrofaFoundation/RestClient.h"
#include "engine/core/Log.h"
#include "services/LocalHttpServer.h"
#include "services/ServicesTestSupport.h"

namespace {

using ZentrofaFoundation::RestClient;
using Route = bqtest::LocalHttpServer::Route;

// Drives one RestClient component through real HTTP exchanges, then checks what its callbacks, the
// server's request log and the engine log saw. SetUp loads the header values from environment
// variables and puts the client on the shared sdk object. A test sets routes on a LocalHttpServer,
// issues Get or Post, and calls SettleHttp before it looks at the results. The callbacks write
// into locals of the test by reference, so those locals must stay in scope until SettleHttp has
// returned.
class RestClientTest : public bqtest::ServicesTest {
 protected:
  void SetUp() override {
    bqtest::ServicesTest::SetUp();
    // The variables need to exist only while LoadAppSettings runs. They are removed right after
    // it, so a later load in the same process does not pick up these values.
    setenv("BQ_SETTING_AndroidAppSecret", "s3cr3t-value", 1);
    setenv("BQ_SETTING_packageName", "com.example.ballquest", 1);
    ZentrofaFoundation::ZentrofaAppSettingsLoader::LoadAppSettings();
    unsetenv("BQ_SETTING_AndroidAppSecret");
    unsetenv("BQ_SETTING_packageName");
    client = sdk->AddComponent<RestClient>();
    logSub = engine::Log::OnMessage().Subscribe([this](engine::LogLevel, const std::string& m) { logged += m + "\n"; });
  }
  // An optional tells a callback that did not run (nullopt) from one that ran with empty text.
  struct Answer {
    std::optional<std::string> success, error;
  };
  RestClient* client = nullptr;
  std::string logged;
  // Declared after logged, so it is destroyed first, while the string its handler appends to still
  // exists.
  engine::Subscription logSub;
};

TEST_F(RestClientTest, HeadersArriveInOrderWithTheSettingsValues) {
  bqtest::LocalHttpServer server;
  server.Set("/v1/x", {200, "{\"ok\":true}", 0});
  Answer get, post;
  client->Get(server.Url("/v1/x"), [&](const std::string& s) { get.success = s; }, nullptr);
  // Finishing the GET before the POST starts fixes the order of the server's log: requests[0] is
  // the GET and requests[1] the POST.
  SettleHttp();
  client->Post(server.Url("/v1/x"), "{\"name\":\"J\u00fcrgen \u2603\"}", [&](const std::string& s) { post.success = s; },
               nullptr);
  SettleHttp();
  EXPECT_EQ(get.success, "{\"ok\":true}");
  EXPECT_EQ(post.success, "{\"ok\":true}");
  auto requests = server.Requests();
  ASSERT_EQ(requests.size(), 2u);
  // Keeps just the client's own headers, in the order received, so that whatever else the HTTP
  // layer sends does not disturb the comparison. A GET leaves three pairs; a POST has Content-Type
  // in front of them.
  auto ours = [](const bqtest::LocalHttpServer::Received& r) {
    std::vector<std::pair<std::string, std::string>> out;
    for (auto& h : r.headers)
      if (h.first == "Content-Type" || h.first == "pn" || h.first == "p" || h.first == "secret") out.push_back(h);
    return out;
  };
  using H = std::vector<std::pair<std::string, std::string>>;
  EXPECT_EQ(requests[0].method, "GET");
  EXPECT_EQ(ours(requests[0]), (H{{"pn", "com.example.ballquest"}, {"p", "1"}, {"secret", "s3cr3t-value"}}));
  EXPECT_EQ(requests[1].method, "POST");
  EXPECT_EQ(ours(requests[1]), (H{{"Content-Type", "application/json"}, {"pn", "com.example.ballquest"}, {"p", "1"},
                                  {"secret", "s3cr3t-value"}}));
  EXPECT_EQ(requests[1].body, "{\"name\":\"J\u00fcrgen \u2603\"}");
  // The secret went out in both requests, yet no message logged since SetUp may contain it.
  EXPECT_EQ(logged.find("s3cr3t-value"), std::string::npos);
}

TEST_F(RestClientTest, OutcomesReachExactlyOneCallback) {
  struct Case {
    const char* what;
    Route route;
    std::optional<std::string> success;
    bool error;
  };
  // The error column says only whether an error arrived, not its text. The size-cap row answers
  // with status 200 and MAX_REPLY_BYTES + 10 bytes, so its failure comes from the length alone.
  const std::vector<Case> cases = {
      {"empty 200 is success with empty text", {200, "", 0}, std::string(), false},
      {"server error", {500, "boom", 0}, std::nullopt, true},
      {"not found", {404, "", 0}, std::nullopt, true},
      {"reply over the size cap", {200, std::string(RestClient::MAX_REPLY_BYTES + 10, 'x'), 0}, std::nullopt, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    bqtest::LocalHttpServer server;
    server.Set("/r", c.route);
    Answer a;
    // Both callbacks raise the same counter, so 1 rules out silence, a repeat, and success
    // followed by error. The two optionals then show which one ran.
    int calls = 0;
    client->Get(server.Url("/r"), [&](const std::string& s) { a.success = s; ++calls; },
                [&](const std::string& e) { a.error = e; ++calls; });
    SettleHttp();
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(a.success, c.success);
    EXPECT_EQ(a.error.has_value(), c.error);
  }
}

TEST_F(RestClientTest, AStallFailsAfterTheTenSecondTimeout) {
  bqtest::LocalHttpServer server;
  // The third field delays the answer by 30 s, well past the client's limit, so this test really
  // waits about ten seconds.
  server.Set("/slow", {200, "late", 30});
  Answer a;
  auto start = std::chrono::steady_clock::now();
  client->Post(server.Url("/slow"), "{}", [&](const std::string& s) { a.success = s; },
               [&](const std::string& e) { a.error = e; });
  SettleHttp();
  double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  EXPECT_FALSE(a.success.has_value());
  ASSERT_TRUE(a.error.has_value());
  EXPECT_EQ(*a.error, "timed out");
  // The lower bound shows that the client waited for its limit instead of failing at once.
  EXPECT_GT(seconds, 9.0);
  EXPECT_LT(seconds, 20.0);  // the time-out, not the 30 s stall, ended it
}

// The secret header stays with its host: a redirect elsewhere (another host
// name, another scheme) is not followed, plain http goes only to this machine.
TEST_F(RestClientTest, TheSecretNeverFollowsARedirectToAnotherHostOrOverPlainHttp) {
  bqtest::LocalHttpServer home, elsewhere;
  elsewhere.Set("/steal", {200, "got it", 0});
  std::string elsewhereUrl = elsewhere.Url("/steal");
  elsewhereUrl.replace(elsewhereUrl.find("127.0.0.1"), 9, "localhost");  // same machine, another host
  home.Set("/away", {302, "", 0, elsewhereUrl});
  home.Set("/moved", {307, "", 0, home.Url("/here")});
  home.Set("/here", {200, "fine", 0});
  Answer away, moved, plain;
  client->Post(home.Url("/away"), "{}", [&](const std::string& s) { away.success = s; },
               [&](const std::string& e) { away.error = e; });
  client->Post(home.Url("/moved"), "{}", [&](const std::string& s) { moved.success = s; },
               [&](const std::string& e) { moved.error = e; });
  // The .invalid domain is reserved and does not resolve. The error text checked below therefore
  // has to come from the scheme check, not from a failed connection.
  client->Get("http://example.invalid/x", nullptr, [&](const std::string& e) { plain.error = e; });
  SettleHttp();
  EXPECT_FALSE(away.success.has_value());
  ASSERT_TRUE(away.error.has_value());
  EXPECT_NE(away.error->find("another host"), std::string::npos) << *away.error;
  // An error alone would not prove that the header stayed home; an empty request log on the second
  // server does.
  EXPECT_EQ(elsewhere.RequestCount(), 0u) << "nothing reached the other host";
  EXPECT_EQ(moved.success, "fine") << "a redirect on the same host is followed";
  bool repeated = false;  // the two requests run at once, so in either order
  for (auto& r : home.Requests()) repeated |= r.path == "/here" && r.method == "POST";
  EXPECT_TRUE(repeated) << "307 repeats the POST at the new place";
  ASSERT_TRUE(plain.error.has_value());
  EXPECT_NE(plain.error->find("need https"), std::string::npos) << *plain.error;
}

TEST_F(RestClientTest, OfflineOrDestroyedClients) {
  bqtest::LocalHttpServer server;
  server.Set("/r", {200, "x", 0});
  engine::Http::SetReachable(false);
  Answer offline;
  client->Get(server.Url("/r"), nullptr, [&](const std::string& e) { offline.error = e; });
  SettleHttp();
  EXPECT_EQ(offline.error, "no network");
  EXPECT_EQ(server.RequestCount(), 0u);

  // Back online, so the second half tests the destroyed client and not the offline refusal again.
  engine::Http::SetReachable(true);
  Answer late;
  client->Get(server.Url("/r"), [&](const std::string& s) { late.success = s; }, nullptr);
  engine::Destroy(sdk);
  // Gives the pending request time to end after its client is destroyed; a late success callback
  // would show up in late.
  SettleHttp();
  EXPECT_FALSE(late.success.has_value());
  EXPECT_EQ(RestClient::Instance(), nullptr);
}

}  // namespace
