// Rewarded video over the scripted network: the load back-off and its reset,
// the four outcomes of a show and the reload after each, the order of the
// not-available event and "will_show_rewarded", one revenue record and one
// "ad_impression" per paid impression, answers from the network's thread run
// on the main thread, the watchdog, and the consent form shown once.
#include <thread>

#include "ZentrofaFoundation/Ads/AdsMediationController.h"
#include "ZentrofaFoundation/Ads/ScriptedAdsMediation.h"
#include "ZentrofaFoundation/Ads/ShowRewardedController.h"
#include "ZentrofaFoundation/ZTFData.h"
#include "services/ServicesTestSupport.h"

namespace {

using namespace ZentrofaFoundation;
using engine::Json;

class AdsMediationTest : public bqtest::ServicesTest {
 protected:
  void TearDown() override {
    AdsMediationController::SetAdapterFactory(nullptr);
    AdsMediationController::SetConsentForm(nullptr);
    ShowRewardedController::SetGameHooks({});
    bqtest::ServicesTest::TearDown();
  }

  /// Starts the controller over a scripted network and lets the first load be requested.
  void StartAds(const Json& script) {
    std::string error;
    auto parsed = ScriptedAdsMediation::Parse(script, error);
    ASSERT_TRUE(parsed) << error << " in " << script.dump();
    AdsMediationController::SetAdapterFactory([this, s = *parsed] {
      auto a = std::make_unique<ScriptedAdsMediation>(s);
      network = a.get();
      // Recorded on whatever thread the network answers on.
      a->OnRewardedLoaded.push_back([this](const std::string&) { loadedOn = std::this_thread::get_id(); });
      return a;
    });
    StartFirebase();
    MMPManager::Instance().Initialize();
    ads = sdk->AddComponent<AdsMediationController>();
    ads->InitRewardedAds();
    ads->InitRewardedAds();  // a second start does nothing
    Seconds(AdsMediationController::RUNTIME_SETTINGS_WAIT_SECONDS + 0.1);
    ASSERT_EQ(network->LoadRequestTimes().size(), 1u);
  }

  ShowRewardedController* MakeButton(const std::string& placement) {
    auto* b = engine::GameObject::Create("BtnVideo")->AddComponent<ShowRewardedController>();
    b->_placement = placement;
    b->_onRewardedAdsNotAvailable = [this] { outcomes.push_back("not_available@" + std::to_string(WillShowCount())); };
    b->_onRewardedAdsStart = [this] { outcomes.push_back("start"); };
    b->_onRewardedAdsFailedToShow = [this] { outcomes.push_back("failed"); };
    b->_onRewardedAdsClosed = [this](bool ok) {
      outcomes.push_back(ok ? "closed_true" : "closed_false");
      closedOnMain = std::this_thread::get_id() == mainThread;
    };
    return b;
  }

  static size_t WillShowCount() { return Named("will_show_rewarded").size(); }
  static std::vector<Json> Named(const std::string& name) {
    std::vector<Json> out;
    for (auto& e : Records("event"))
      if (e["name"] == name) out.push_back(e);
    return out;
  }
  static std::string Param(const Json& e, const std::string& name) {
    for (auto& p : e["params"])
      if (p["name"] == name) return p["value"].is_string() ? p["value"].get<std::string>() : p["value"].dump();
    return "";
  }

  AdsMediationController* ads = nullptr;
  ScriptedAdsMediation* network = nullptr;
  std::thread::id loadedOn;
  const std::thread::id mainThread = std::this_thread::get_id();
  std::vector<std::string> outcomes;
  bool closedOnMain = false;
};

TEST_F(AdsMediationTest, FailedLoadsBackOffTo32SecondsAndASuccessResetsTheDelay) {
  Json load = Json::array();
  for (int i = 0; i < 10; ++i) load.push_back("failed");
  load.push_back("loaded");
  load.push_back("failed");
  load.push_back("loaded");
  StartAds({{"load", load}, {"load_delay", 0}, {"show", {"reward_close"}}, {"show_delay", 0}});
  Seconds(2 + 4 + 8 + 16 + 32 * 6 + 2);
  const auto& t = network->LoadRequestTimes();
  ASSERT_EQ(t.size(), 11u);
  const double expected[] = {2, 4, 8, 16, 32, 32, 32, 32, 32, 32};
  for (size_t i = 0; i < 10; ++i) {
    SCOPED_TRACE(i);
    // The answer and its hand-off to the main thread take a few frames.
    EXPECT_GE(t[i + 1] - t[i], expected[i]);
    EXPECT_LE(t[i + 1] - t[i], expected[i] + 0.1);
  }
  EXPECT_EQ(ads->RewardedRetryAttempt(), 0);
  EXPECT_TRUE(ads->IsRewardedAvailable());
  EXPECT_EQ(ads->LoadedRewardedNetwork(), "ScriptedNetwork");
  EXPECT_NE(loadedOn, mainThread);  // the network answered on its own thread

  // After the success the next failure waits 2 s again.
  MakeButton("revive")->Show();
  Seconds(0.2);
  ASSERT_EQ(t.size(), 12u);
  EXPECT_EQ(ads->LoadedRewardedNetwork(), "none");  // that reload failed
  Seconds(2.2);
  ASSERT_EQ(t.size(), 13u);
  EXPECT_GE(t[12] - t[11], 2.0);
  EXPECT_LE(t[12] - t[11], 2.1);
}

TEST_F(AdsMediationTest, EachShowOutcomeReportsItsCloseAndReloadsAtOnce) {
  StartAds({{"load_delay", 0}, {"show", {"reward_close", "close", "display_failed"}}, {"show_delay", 0.5}});
  Seconds(0.1);
  struct Case {
    const char* name;
    std::vector<std::string> outcomes;
    size_t impressions;
  } cases[] = {{"reward and close", {"start", "closed_true"}, 1},
               {"close only", {"start", "closed_false"}, 1},
               {"display failed", {"start", "failed", "closed_false"}, 0}};
  int shown = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    outcomes.clear();
    closedOnMain = false;
    ASSERT_TRUE(ads->IsRewardedAvailable());
    size_t loadsBefore = network->LoadRequestTimes().size();
    size_t impressionsBefore = Named("ad_impression").size(), revenueBefore = Records("revenue").size();
    size_t successBefore = Named("rewarded_show_success").size();
    MakeButton("placement_" + std::to_string(++shown))->Show();
    EXPECT_EQ(outcomes, std::vector<std::string>{"start"});
    Seconds(0.45);
    EXPECT_EQ(network->LoadRequestTimes().size(), loadsBefore);  // still playing
    Seconds(0.15);
    EXPECT_EQ(outcomes, c.outcomes);
    EXPECT_TRUE(closedOnMain);
    // The reload was asked for as soon as the close (or failure) arrived, before its delivery.
    ASSERT_EQ(network->LoadRequestTimes().size(), loadsBefore + 1);
    EXPECT_EQ(Named("ad_impression").size() - impressionsBefore, c.impressions);
    EXPECT_EQ(Records("revenue").size() - revenueBefore, c.impressions);
    bool rewarded = c.outcomes.back() == "closed_true";
    EXPECT_EQ(Named("rewarded_show_success").size() - successBefore, rewarded ? 1u : 0u);
    if (rewarded) EXPECT_EQ(Param(Named("rewarded_show_success").back(), "placement"), "placement_1");
    if (c.impressions) {
      auto imp = Named("ad_impression").back();
      std::vector<std::string> order;
      for (auto& p : imp["params"]) order.push_back(p["name"]);
      EXPECT_EQ(order, (std::vector<std::string>{"ad_platform", "ad_source", "ad_unit_name", "ad_format", "value",
                                                 "currency", "placement"}));
      EXPECT_EQ(Param(imp, "currency"), "USD");
      EXPECT_EQ(Records("revenue").back()["currency"], "USD");
    }
    Seconds(0.1);  // the next video loads
  }
  auto will = Named("will_show_rewarded");
  ASSERT_EQ(will.size(), 3u);
  EXPECT_EQ(Param(will[0], "has_ads"), "True");
  EXPECT_EQ(Param(will[0], "network"), "ScriptedNetwork");
  EXPECT_EQ(Param(will[0], "placement"), "placement_1");
}

TEST_F(AdsMediationTest, OfflineAndNotLoadedShowsReportNotAvailableAroundTheirLog) {
  StartAds({{"load", {{{"result", "loaded"}, {"delay", 3}}}}});
  int noInternet = 0;
  std::vector<bool> silence;
  ShowRewardedController::SetGameHooks({[&](bool s) { silence.push_back(s); }, [&] { ++noInternet; }});
  auto* button = MakeButton("add_life");

  // Offline: not available first, then the log, then the no-internet popup.
  engine::Http::SetReachable(false);
  button->Show();
  EXPECT_EQ(outcomes, std::vector<std::string>{"not_available@0"});
  EXPECT_EQ(WillShowCount(), 1u);
  EXPECT_EQ(noInternet, 1);

  // Online with nothing loaded: the log first, then not available; no popup.
  engine::Http::SetReachable(true);
  outcomes.clear();
  button->Show();
  EXPECT_EQ(outcomes, std::vector<std::string>{"not_available@2"});
  EXPECT_EQ(Param(Named("will_show_rewarded").back(), "has_ads"), "False");
  EXPECT_EQ(noInternet, 1);
  EXPECT_EQ(network->ShowRequests(), 0);

  // The waiting spinner turns back into the video icon when a video loads.
  auto* spinnerObj = engine::GameObject::Create("Spinner");
  auto* icon = engine::GameObject::Create("Icon");
  auto* spin = engine::GameObject::Create("BtnSpin")->AddComponent<VideoAdLoadingSpinnerController>();
  spin->spinner = spinnerObj;
  spin->videoIcon = icon;
  spin->ActivateWaitingState();
  EXPECT_TRUE(spinnerObj->activeSelf());
  EXPECT_FALSE(icon->activeSelf());
  Seconds(3.1);
  EXPECT_FALSE(spinnerObj->activeSelf());
  EXPECT_TRUE(icon->activeSelf());

  // A shown video silences the game and gives the sound back after the close.
  silence.clear();
  button->Show();
  EXPECT_EQ(silence, std::vector<bool>{true});
  Seconds(1);
  EXPECT_EQ(silence, (std::vector<bool>{true, false}));
}

class FakeConsentForm : public IConsentForm {
 public:
  void Show(std::function<void(bool, bool)> dismissed) override {
    ++shown;
    pending = std::move(dismissed);
  }
  int shown = 0;
  std::function<void(bool, bool)> pending;
};

TEST_F(AdsMediationTest, TheConsentFormIsShownOnceAndASecondRequestWaitsForIt) {
  StartAds(Json::object());
  auto form = std::make_shared<FakeConsentForm>();
  AdsMediationController::SetConsentForm(form);
  int finished = 0;
  ads->StartConsentProgress([&] { ++finished; });
  ads->StartConsentProgress([&] { ++finished; });  // the home screen's second call, one frame later
  EXPECT_EQ(form->shown, 1);
  EXPECT_EQ(finished, 0);
  form->pending(true, false);
  EXPECT_EQ(finished, 2);
  EXPECT_TRUE(ZTFData::PopupConsentShowed());
  EXPECT_EQ(engine::PlayerPrefs::GetInt(AdsMediationController::CONSENT_PERSONALIZED_ADS, -1), 0);

  // Next launch: no form, the callback at once.
  ads->StartConsentProgress([&] { ++finished; });
  EXPECT_EQ(form->shown, 1);
  EXPECT_EQ(finished, 3);
  // The player changes the choice from settings.
  ads->ChangeConsent([&] { ++finished; });
  EXPECT_EQ(form->shown, 2);
  form->pending(true, true);
  EXPECT_EQ(engine::PlayerPrefs::GetInt(AdsMediationController::CONSENT_PERSONALIZED_ADS, -1), 1);
  EXPECT_EQ(finished, 4);

  // A device not eligible for ads never sees the form; a form error is logged and still finishes.
  engine::PlayerPrefs::DeleteKey(ZTFData::CONSENT_POPUP_SHOWED);
  ZTFData::SetEligibleToShowAds(false);
  ads->StartConsentProgress([&] { ++finished; });
  EXPECT_EQ(form->shown, 2);
  ZTFData::SetEligibleToShowAds(true);
  ads->StartConsentProgress([&] { ++finished; });
  form->pending(false, false);
  EXPECT_EQ(finished, 6);
  EXPECT_FALSE(ZTFData::PopupConsentShowed());
}

// A network whose loaded video can expire without telling anyone.
class ExpiringNetwork : public BaseAdsMediation {
 public:
  std::string AdPlatform() const override { return "Expiring"; }
  bool IsRewardedAdsAvailable() override { return ready; }
  void Init() override {}
  void LoadRewardedAds() override {
    ++loads;
    ready = true;
    RaiseLoaded("Expiring");
  }
  void ShowRewardedAds(const std::string&) override {}
  bool ready = false;
  int loads = 0;
};

TEST_F(AdsMediationTest, TheWatchdogReloadsAVideoThatExpiredAfterAMinute) {
  ExpiringNetwork* net = nullptr;
  AdsMediationController::SetAdapterFactory([&net] {
    auto a = std::make_unique<ExpiringNetwork>();
    net = a.get();
    return a;
  });
  ads = sdk->AddComponent<AdsMediationController>();
  ads->InitRewardedAds();
  Seconds(AdsMediationController::RUNTIME_SETTINGS_WAIT_SECONDS + 0.1);  // first load at ~5 s
  ASSERT_EQ(net->loads, 1);
  net->ready = false;  // expired
  Seconds(45 - 5);     // the first check (45 s) finds the request only 40 s old
  EXPECT_EQ(net->loads, 1);
  Seconds(45);  // the second (90 s): 85 s old, nothing ready, nothing loading
  EXPECT_EQ(net->loads, 2);
  Seconds(90);  // a ready video is left alone
  EXPECT_EQ(net->loads, 2);
}

TEST(ScriptedAdsScript, MalformedScriptsNameTheField) {
  struct Case {
    Json script;
    const char* error;
  } cases[] = {{Json::array(), "expected a JSON object"},
               {{{"load", Json::array()}}, "load: expected a non-empty list"},
               {{{"show", {"reward"}}}, "show[0]: unknown result 'reward'"},
               {{{"load", {{{"result", "loaded"}, {"delay", -1}}}}}, "load[0].delay: expected seconds"},
               {{{"revenue", "lots"}}, "revenue: expected USD"},
               {{{"shows", {"close"}}}, "shows: unknown field"}};
  for (const auto& c : cases) {
    std::string error;
    EXPECT_FALSE(ScriptedAdsMediation::Parse(c.script, error)) << c.script.dump();
    EXPECT_NE(error.find(c.error), std::string::npos) << error;
  }
  std::string error;
  auto s = ScriptedAdsMediation::Parse({{"load", {"failed", {{"result", "loaded"}, {"delay", 2}}}}, {"load_delay", 1}}, error);
  ASSERT_TRUE(s) << error;
  ASSERT_EQ(s->load.size(), 2u);
  EXPECT_EQ(s->load[0].delay, 1);
  EXPECT_EQ(s->load[1].delay, 2);
  EXPECT_EQ(s->show[0].delay, 0.5);
}

}  // namespace
