// Localised texts: the shipped tables, fallback to English and then to the
// term, named parameters, the stored language and its change event.
#include <set>
#include <string>

#include "TestSupport.h"
#include "engine/platform/Json.h"
#include "engine/ui/Localization.h"

using namespace engine;

namespace {

class LocalizationTest : public bqtest::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    Localization::Reset();  // the store is new: read the language from it again
  }
  void TearDown() override {
    Localization::Reset();
    EngineTest::TearDown();
  }
};

TEST_F(LocalizationTest, ShippedTablesLoadAndEveryLanguageCoversEnglish) {
  std::string error;
  ASSERT_TRUE(Localization::Load(error)) << error;
  auto langs = Localization::Languages();
  ASSERT_GE(langs.size(), 2u);
  EXPECT_EQ(langs[0].code, "en");
  EXPECT_EQ(langs[0].name, "English");
  EXPECT_TRUE(Localization::HasLanguage("French"));
  EXPECT_EQ(Localization::CurrentLanguageCode(), "en");  // nothing stored yet

  // Each table has exactly English's terms, so no screen falls back silently.
  auto terms = [](const std::string& code) {
    std::string why;
    auto doc = JsonUtil::ReadFile(Paths::Asset("strings/" + code + ".json"), why);
    std::set<std::string> out;
    if (doc)
      for (auto& [k, v] : (*doc)["terms"].items()) out.insert(k);
    return out;
  };
  std::set<std::string> english = terms("en");
  for (const char* t : {"shop_use", "shop_using", "shop_double_all_coin_pick", "notification_lives_refill_title",
                        "notification_lives_refill_content"})
    EXPECT_TRUE(english.count(t)) << t;
  for (const auto& l : langs) EXPECT_EQ(terms(l.code), english) << l.code;
}

TEST_F(LocalizationTest, LookupFallsBackToEnglishThenToTheTerm) {
  std::string error;
  ASSERT_TRUE(Localization::LoadTable(R"({"code":"en","name":"English","terms":{"hello":"Hello","only_en":"Only"}})", error));
  ASSERT_TRUE(Localization::LoadTable(R"({"code":"xx","name":"Testish","terms":{"hello":"Hullo"}})", error));
  struct Case { const char* language; const char* term; const char* expected; };
  const Case cases[] = {
      {"en", "hello", "Hello"}, {"xx", "hello", "Hullo"},   // own table
      {"xx", "only_en", "Only"},                            // missing: English
      {"xx", "nowhere", "nowhere"}, {"en", "nowhere", "nowhere"},  // missing everywhere: the term
  };
  for (const Case& c : cases) {
    ASSERT_TRUE(Localization::SetCurrentLanguage(c.language));
    EXPECT_EQ(Localization::Get(c.term), c.expected) << c.language << "/" << c.term;
  }
  std::string out;
  EXPECT_FALSE(Localization::TryGet("nowhere", out));

  // Broken tables are refused with a reason and change nothing.
  for (const char* bad : {"not json", R"([1,2])", R"({"code":"yy","terms":{}})", R"({"code":"yy","name":"Y"})"}) {
    error.clear();
    EXPECT_FALSE(Localization::LoadTable(bad, error)) << bad;
    EXPECT_FALSE(error.empty());
  }
  EXPECT_FALSE(Localization::HasLanguage("yy"));
}

TEST_F(LocalizationTest, NamedParameters) {
  using P = Localization::Params;
  struct Case { const char* text; P params; const char* expected; };
  const Case cases[] = {
      {"Level {LEVEL}", {{"LEVEL", "7"}}, "Level 7"},
      {"{A} and {B} and {A}", {{"A", "x"}, {"B", "y"}}, "x and y and x"},
      {"Keep {UNKNOWN}", {{"A", "x"}}, "Keep {UNKNOWN}"},
      {"Value {A}", {{"A", "{B}"}, {"B", "no"}}, "Value {B}"},  // values are not expanded again
      {"Broken {A", {{"A", "x"}}, "Broken {A"},
      {"{a {B}}", {{"B", "1"}}, "{a 1}"},
      {"Prix : {COUNT} €", {{"COUNT", "120"}}, "Prix : 120 €"},  // UTF-8 passes through
  };
  for (const Case& c : cases) EXPECT_EQ(Localization::ApplyParameters(c.text, c.params), c.expected) << c.text;

  std::string error;
  ASSERT_TRUE(Localization::Load(error)) << error;
  ASSERT_TRUE(Localization::SetCurrentLanguage("fr"));
  EXPECT_EQ(Localization::Get("level_label", {{"LEVEL", "12"}}), "Niveau 12");
}

TEST_F(LocalizationTest, LanguageIsStoredAndChangesAreAnnounced) {
  std::string error;
  ASSERT_TRUE(Localization::Load(error)) << error;
  int changes = 0;
  auto sub = Localization::languageChanged().Subscribe([&] { ++changes; });
  EXPECT_TRUE(Localization::SetCurrentLanguage("French"));  // by English name
  EXPECT_TRUE(Localization::SetCurrentLanguage("fr"));      // same language: no event
  EXPECT_FALSE(Localization::SetCurrentLanguage("Klingon"));
  EXPECT_EQ(changes, 1);
  EXPECT_EQ(Localization::CurrentLanguage(), "French");
  EXPECT_EQ(PlayerPrefs::GetString(Localization::KEY_LANGUAGE), "fr");
  EXPECT_EQ(Localization::Get("settings_music"), "Musique");

  // A restart reads the stored choice; an unknown stored language means English.
  Localization::Reset();
  EXPECT_EQ(Localization::CurrentLanguageCode(), "fr");
  PlayerPrefs::SetString(Localization::KEY_LANGUAGE, "zz");
  Localization::Reset();
  EXPECT_EQ(Localization::CurrentLanguageCode(), "en");
  EXPECT_EQ(Localization::Get("settings_music"), "Music");
}

}  // namespace
