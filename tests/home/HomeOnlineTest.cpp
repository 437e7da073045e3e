/*
 * Drives the home map's online button from the press to the online scene or an error message. A
 * test puts its own backend behind OnlineBackend, opens the home scene, presses the button and
 * runs frames until the outcome shows. One test uses the embedded backend with a store file; the
 * others use a scripted one that refuses names or passwords on demand. The scripted answers go
 * through the main thread queue, so the waiting state can be checked before they arrive.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "HomeTestScenes.hpp"
#include "home/HomeScene.hpp"
#include "platform/motion/Animator.hpp"
#include "platform/net/MainThreadQueue.hpp"
#include "server/SqliteStore.hpp"
#include "services/backend/EmbeddedBackend.hpp"
#include "services/backend/OnlineBackend.hpp"
#include "support/TurningIcons.hpp"

namespace yorunagi {
namespace {

// A backend that clashes on the first `clashes` registrations and knows one password.
class ScriptedBackend : public Backend {
 public:
  int clashes = 0;
  // The value "any" switches the password check off; with another value, Login compares it with
  // what the scene sends.
  std::string password = "any";
  std::vector<std::string> triedNames;

  void RegisterUser(const std::string& userName, const std::string&, Done onSuccess, Failed onError) override {
    triedNames.push_back(userName);
    // The name is recorded before the count is compared, so with clashes at 2 the first and second
    // tries fail and the third succeeds.
    if (static_cast<int>(triedNames.size()) <= clashes) {
      return Later([onError] { onError({1009, "User name already exists"}); });
    }
    Later(onSuccess);
  }
  void Login(const std::string&, const std::string& given, Done onSuccess, Failed onError) override {
    if (given == password || password == "any") return Later(onSuccess);
    Later([onError] { onError({1010, "Wrong user name or password"}); });
  }
  void GetTitleData(const std::vector<std::string>&, GotTitleData onSuccess, Failed) override {
    Later([onSuccess] { onSuccess({}); });
  }
  void GetTitleNews(GotNews onSuccess, Failed) override {
    Later([onSuccess] { onSuccess({}); });
  }

 private:
  // Posting instead of calling directly keeps an answer from arriving inside the request itself,
  // so the scene goes through its waiting state first.
  static void Later(std::function<void()> task) {
    platform::MainThreadQueue::Install();
    platform::MainThreadQueue::Post(std::move(task));
  }
};

class HomeOnlineTest : public HomeRunFixture {
 protected:
  void SetUp() override {
    HomeRunFixture::SetUp();
    Set(SaveKeys::GamePlayStatus, 2);
    Set(SaveKeys::TutorialFlg, 1);
    Set(SaveKeys::RandomEvent, -1);
  }
  void TearDown() override {
    // The backend is shared between tests, so a replaced one would otherwise carry over into the
    // next.
    OnlineBackend::Reset();
    HomeRunFixture::TearDown();
  }
  ScriptedBackend& Scripted() {
    auto scripted = std::make_unique<ScriptedBackend>();
    // Taken before the move empties the pointer; it stays usable while OnlineBackend holds the
    // object, so a test can change the script midway.
    ScriptedBackend& ref = *scripted;
    OnlineBackend::Replace(std::move(scripted));
    return ref;
  }
  // Backend answers take wall-clock time; headless frames take almost none.
  ::testing::AssertionResult WaitFor(const std::function<bool()>& done) {
    // Each round sleeps at least a millisecond, so giving up takes ten seconds or more. A
    // condition that is already met costs no frame.
    for (int i = 0; i < 10000; ++i) {
      if (done()) return ::testing::AssertionSuccess();
      driver.Frames(1);
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return ::testing::AssertionFailure() << "timed out at " << Active();
  }
  static OnlineUserData Account() { return SaveData::Get(SaveKeys::OnlineUser()); }
  HomeScene& Home() { return *driver.Get<HomeScene>("HomeScene"); }
};

TEST_F(HomeOnlineTest, ANewPlayerGetsAnAccountOnTheEmbeddedBackendAndEntersOnline) {
  EmbeddedBackend::Options options;
  options.storeFile = folder / "OnlineBackend.db";
  options.contentFolder = YORUNAGI_SOURCE_ASSETS "/Online";
  options.passwordStrength = server::Credentials::Strength::Minimum;
  auto embedded = std::make_unique<EmbeddedBackend>(options);
  EmbeddedBackend* backend = embedded.get();
  OnlineBackend::Replace(std::move(embedded));

  ASSERT_TRUE(Open("HomeScene"));
  // Called directly, so no frame runs before the message and the hidden close button are checked.
  Home().OnOnlineButton();
  EXPECT_EQ(driver.TextOf("OnlineMessage"), GamePlayManager::LocalizeText("Word_Online4"));
  EXPECT_FALSE(driver.IsVisible("OnlineCloseButton"));
  driver.Frames(1);
  EXPECT_TRUE(driver.IsVisible("OnlineLoadingIcon"));
  EXPECT_EQ(driver.Get<platform::Animator>("OnlineLoadingIcon")->CurrentStateName(), "Loading");
  EXPECT_EQ(test_support::LoadingIconsLeavingTheirParent(), std::vector<std::string>{});
  ASSERT_TRUE(WaitFor([&] { return Active() == "OnlineScene"; }));
  const OnlineUserData account = Account();
  ASSERT_EQ(account.userId.size(), 16u);
  EXPECT_EQ(account.userId.substr(14), "a1");
  EXPECT_EQ(account.password.size(), 16u);
  EXPECT_TRUE(backend->Store()->FindAccount(account.userId).has_value());
  SaveData::UpdateSaveData();  // it reached the file
  EXPECT_EQ(Account().userId, account.userId);
}

TEST_F(HomeOnlineTest, TwoNameClashesThenSuccessKeepsTheThirdName) {
  ScriptedBackend& backend = Scripted();
  backend.clashes = 2;
  ASSERT_TRUE(Open("HomeScene"));
  ASSERT_TRUE(driver.Click("OnlineButton"));
  ASSERT_TRUE(WaitFor([&] { return Active() == "OnlineScene"; }));
  ASSERT_EQ(backend.triedNames.size(), 3u);
  EXPECT_NE(backend.triedNames[0], backend.triedNames[1]);
  EXPECT_EQ(Account().userId, backend.triedNames[2]);
}

TEST_F(HomeOnlineTest, ThreeNameClashesStopWithTheRegistrationMessageAndStoreNothing) {
  ScriptedBackend& backend = Scripted();
  // A fourth try would succeed here, so exactly three recorded names show that the scene itself
  // stops asking.
  backend.clashes = 3;
  ASSERT_TRUE(Open("HomeScene"));
  ASSERT_TRUE(driver.Click("OnlineButton"));
  ASSERT_TRUE(WaitFor([&] { return driver.IsVisible("OnlineCloseButton"); }));
  EXPECT_EQ(backend.triedNames.size(), 3u);
  EXPECT_EQ(driver.TextOf("OnlineMessage"), GamePlayManager::LocalizeText("Word_Online5"));
  EXPECT_TRUE(Account().userId.empty());
  ASSERT_TRUE(driver.Click("OnlineCloseButton"));
  EXPECT_FALSE(driver.IsVisible("OnlineMessagePanel"));
}

TEST_F(HomeOnlineTest, AStoredAccountLogsInFromTheMapOrSaysItCouldNot) {
  SaveData::Set(SaveKeys::OnlineUser(), OnlineUserData{"storedplayer00a1", "stored-password"});
  ScriptedBackend& backend = Scripted();
  backend.password = "another-password";
  ASSERT_TRUE(Open("HomeScene"));
  Home().OnOnlineButton();  // the answer comes with a later frame
  EXPECT_EQ(driver.TextOf("OnlineMessage"), GamePlayManager::LocalizeText("Word_Online6"));
  // While the login is pending, the input counts as changing scene; a refusal must lift that
  // again, or the map would stay locked.
  EXPECT_TRUE(Home().Input().IsChangingScene());
  ASSERT_TRUE(WaitFor([&] { return driver.IsVisible("OnlineCloseButton"); }));
  EXPECT_EQ(driver.TextOf("OnlineMessage"), GamePlayManager::LocalizeText("Word_Online3"));
  EXPECT_FALSE(Home().Input().IsChangingScene());
  // A refused login must not fall back to registering a new account.
  EXPECT_TRUE(backend.triedNames.empty());
  ASSERT_TRUE(driver.Click("OnlineCloseButton"));

  // The same backend now accepts the stored password, so a second press succeeds without reopening
  // the home scene.
  backend.password = "stored-password";
  driver.Seconds(0.5f);  // a tap of its own
  ASSERT_TRUE(driver.Click("OnlineButton"));
  ASSERT_TRUE(WaitFor([&] { return Active() == "OnlineScene"; }));
}

}  // namespace
}  // namespace yorunagi
