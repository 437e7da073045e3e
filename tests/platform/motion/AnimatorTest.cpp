/*
 * Plays small JSON animation sets on a scene object and checks which events arrive, when and in
 * what order, and how the object moves. The fixture puts an Animator and a recording Listener on
 * one object; a test starts a state, runs frames of the real loop and compares what the Listener
 * wrote down. Handlers added with On act during delivery, to start another state, swap the set or
 * destroy the object. The last two tests need no scene: they check loading by resource path and
 * the messages for broken JSON.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "MotionFixture.hpp"
#include "platform/resources/Resources.hpp"
#include "support/TempFolder.hpp"

namespace yorunagi::platform {
namespace {

// The attack's events are deliberately usable as an ordering check: the one at 0.6 is listed
// first, yet must arrive last. Two events share 0.4 and two share 0.5, and those pairs are
// expected in the order listed here. A keyframe may leave fields out, as the later ones here do
// with the sprite.
const char* kSamuraiSet = R"({
  "name": "Samurai_BattleAnimations",
  "states": [
    {"name": "Samurai_Wait", "length": 1.0, "loop": true,
     "keyframes": [{"time": 0, "sprite": "Characters/samurai", "offset": [0, 0]},
                   {"time": 0.5, "offset": [0, 0.1]},
                   {"time": 1.0, "offset": [0, 0]}],
     "events": [{"time": 0.0, "function": "Breath"}]},
    {"name": "Samurai_AttackSkill7", "length": 0.8,
     "keyframes": [{"time": 0, "sprite": "Characters/samurai_attack", "scale": 1.0, "tint": "white"},
                   {"time": 0.4, "offset": [0.5, 0], "scale": [1.2, 1.2], "rotation": 10, "alpha": 0.5}],
     "events": [{"time": 0.6, "function": "SkillAnimeEnd"},
                {"time": 0.2, "function": "PlayerSkillHit", "int": 1},
                {"time": 0.4, "function": "PlayerSkillHit", "int": 2},
                {"time": 0.4, "function": "SoundEffect", "enum": "Slash1"},
                {"time": 0.5, "function": "Shake", "float": 0.25},
                {"time": 0.5, "function": "Say", "string": "ha"}]}
  ]
})";

struct Heard {
  std::string what;
  double at;  // seconds since the play began
};

// A global, because it must stay readable after a Listener has been destroyed. It is not reset
// between tests, so compare it with a reading taken shortly before.
int gReceived = 0;  // every delivery to any Listener, alive or not

// The player-side receiver: every event as "name(argument)".
class Listener : public ComponentOf<Listener>, public AnimationEventReceiver {
 public:
  std::vector<Heard> heard;
  double playedAt = 0.0;
  void OnAnimationEvent(const AnimationEvent& e) override {
    ++gReceived;
    std::string argument;
    switch (e.argument) {
      case AnimationEvent::Argument::Int: argument = std::to_string(e.intValue); break;
      // std::to_string writes six decimals, so 0.25 becomes "0.250000" and the cut to four
      // characters gives "0.25".
      case AnimationEvent::Argument::Float: argument = std::to_string(e.floatValue).substr(0, 4); break;
      case AnimationEvent::Argument::String:
      case AnimationEvent::Argument::Enum: argument = e.stringValue; break;
      case AnimationEvent::Argument::None: break;
    }
    // The time is relative to playedAt, which the fixture's Play sets. A state started directly on
    // the animator leaves playedAt as it was.
    heard.push_back({e.function + "(" + argument + ")", GameTime::Time() - playedAt});
  }
  std::vector<std::string> Names() const {
    std::vector<std::string> names;
    for (const Heard& h : heard) names.push_back(h.what);
    return names;
  }
};

class AnimatorTest : public MotionFixture {
 protected:
  void SetUp() override {
    // The globals have to be reset before the player is created, so that it is born into the fresh
    // scene and clock.
    MotionFixture::SetUp();
    GameObject* body = GameObject::Create("Player");
    // A resting place away from the origin lets the tests tell an offset added to it from a
    // position that replaces it.
    body->transform().localPosition = {-2.0f, -1.0f, 0.0f};
    animator = body->AddComponent<Animator>();
    listener = body->AddComponent<Listener>();
    // The animator receives the only lasting reference to the set, which the set-swapping test
    // depends on.
    animator->SetAnimationSet(std::make_shared<const AnimationSet>(AnimationSet::Parse(kSamuraiSet, "test set")));
  }
  // This hides the base fixture's Play for sequences. A failed ASSERT leaves only this helper, not
  // the test that called it.
  void Play(const std::string& state) {
    ASSERT_TRUE(animator->Play(state));
    listener->playedAt = GameTime::Time();
  }
  Animator* animator = nullptr;
  Listener* listener = nullptr;
};

// The attack's events in the order they must arrive: by time, and by their order in the JSON where
// times are equal.
const std::vector<std::string> kSkillEvents = {"PlayerSkillHit(1)", "PlayerSkillHit(2)", "SoundEffect(Slash1)",
                                               "Shake(0.25)",       "Say(ha)",           "SkillAnimeEnd()"};

TEST_F(AnimatorTest, EventsFireInOrderAtTheirTimesWithTheirArguments) {
  Play("Samurai_AttackSkill7");
  RunFor(1.5);
  EXPECT_EQ(listener->Names(), kSkillEvents);
  // These times run parallel to kSkillEvents, one for each entry. The lower bound allows a tiny
  // rounding error, while the upper one demands delivery in the first frame that reaches the
  // event.
  const double times[] = {0.2, 0.4, 0.4, 0.5, 0.5, 0.6};
  for (std::size_t i = 0; i < listener->heard.size(); ++i) {
    EXPECT_GE(listener->heard[i].at, times[i] - 1e-4) << listener->heard[i].what;        // not early
    EXPECT_LT(listener->heard[i].at, times[i] + 1.0 / 60.0) << listener->heard[i].what;  // on its frame
  }
  EXPECT_TRUE(animator->IsFinished());
}

TEST_F(AnimatorTest, EventsOnFrameBoundariesFireOnThatFrameOnce) {
  // 0.1 s frames land exactly on 0.2, 0.4, 0.5 and 0.6.
  Play("Samurai_AttackSkill7");
  std::vector<std::size_t> countAfterFrame;
  for (int i = 0; i < 10; ++i) {
    Frame(0.1f);
    countAfterFrame.push_back(listener->heard.size());
  }
  // One entry for each 0.1 s frame: the second frame reaches 0.2 and brings one event, the fourth
  // reaches 0.4 and brings two, the fifth two more at 0.5, and the sixth the last at 0.6. Repeated
  // steps of 0.1f are not exact in floating point, so an event on a boundary is where a miss, a
  // late arrival or a double delivery would show.
  EXPECT_EQ(countAfterFrame, (std::vector<std::size_t>{0, 1, 1, 3, 5, 6, 6, 6, 6, 6}));
}

TEST_F(AnimatorTest, SpeedZeroFreezesTimeAndEventsUntilResumed) {
  Play("Samurai_AttackSkill7");
  RunFor(0.3);
  ASSERT_EQ(listener->heard.size(), 1u);
  animator->SetSpeed(0.0f);  // hit stop
  const float frozenAt = animator->StateTime();
  // Game time goes on for much longer than the whole 0.8 s state, so an animator that merely
  // delayed its events would be caught here.
  RunFor(2.0);
  EXPECT_EQ(listener->heard.size(), 1u);
  EXPECT_FLOAT_EQ(animator->StateTime(), frozenAt);
  animator->SetSpeed(1.0f);
  // About 0.3 s was played before the stop, so this brings the state to roughly 0.65 s, past the
  // last event at 0.6.
  RunFor(0.35);
  EXPECT_EQ(listener->Names(), kSkillEvents);

  // Half speed takes twice as long.
  Play("Samurai_AttackSkill7");
  animator->SetSpeed(0.5f);
  RunFor(0.38);  // state time 0.19
  EXPECT_EQ(listener->heard.size(), kSkillEvents.size());
  // In all 0.41 s of game time at half speed is a state time of about 0.205, just past the first
  // hit at 0.2. Nothing has cleared the list, so that hit adds one to the six events already
  // there.
  RunFor(0.03);
  EXPECT_EQ(listener->heard.size(), kSkillEvents.size() + 1);
}

TEST_F(AnimatorTest, ReplayingFromTheStartFiresEventsAgainAndCutsTheOldOnesOff) {
  Play("Samurai_AttackSkill7");
  RunFor(0.3);  // first hit only
  Play("Samurai_AttackSkill7");
  RunFor(1.0);
  // The first play contributes just its hit at 0.2; the replay then brings the full list,
  // including that hit again.
  std::vector<std::string> expected = {"PlayerSkillHit(1)"};
  expected.insert(expected.end(), kSkillEvents.begin(), kSkillEvents.end());
  EXPECT_EQ(listener->Names(), expected);

  // Another state started half-way: the cut-off state's remaining events never fire.
  listener->heard.clear();
  Play("Samurai_AttackSkill7");
  RunFor(0.3);
  Play("Samurai_Wait");
  // Counted from the first start this reaches 0.8 s, so leftover events of the attack would have
  // come due. The wait state loops after 1.0 s, so its event at time 0 is heard once.
  RunFor(0.5);
  EXPECT_EQ(listener->Names(), (std::vector<std::string>{"PlayerSkillHit(1)", "Breath()"}));
}

TEST_F(AnimatorTest, AHandlerMayStartTheNextStateWhoseStartFiresAtOnce) {
  int ends = 0;
  animator->On("SkillAnimeEnd", [&](const AnimationEvent&) {
    ++ends;
    // The current state is replaced while its own event is still being delivered, so delivery must
    // cope with the change and then also handle the new state's event at time 0.
    animator->Play("Samurai_Wait");
  });
  Play("Samurai_AttackSkill7");
  RunFor(0.6);
  EXPECT_EQ(ends, 1);
  EXPECT_EQ(animator->CurrentStateName(), "Samurai_Wait");
  EXPECT_EQ(listener->Names().back(), "Breath()");  // same frame as the end
  // The looping wait fires its event once per round.
  const std::size_t before = listener->heard.size();
  RunFor(3.0);
  // The wait state is 1.0 s long, so 3.0 s brings three more rounds and three more events at time
  // 0.
  EXPECT_EQ(listener->heard.size(), before + 3);
}

TEST_F(AnimatorTest, DisabledOrInactiveAnimatorsStandStill) {
  Play("Samurai_AttackSkill7");
  animator->enabled = false;
  // Longer than the whole state, as is the inactive spell below. Had time run on unseen in either,
  // more than the first hit would show up at the end.
  RunFor(1.0);
  EXPECT_TRUE(listener->heard.empty());
  animator->enabled = true;
  animator->gameObject().SetActive(false);
  RunFor(1.0);
  EXPECT_TRUE(listener->heard.empty());
  animator->gameObject().SetActive(true);
  // Playback resumes from where it stood, at the start, so 0.25 s reaches the hit at 0.2 and
  // nothing later.
  RunFor(0.25);
  EXPECT_EQ(listener->Names(), std::vector<std::string>{"PlayerSkillHit(1)"});
}

TEST_F(AnimatorTest, KeyframesMoveScaleAndTurnTheObjectAroundItsRestingPlace) {
  Play("Samurai_AttackSkill7");
  RunFor(0.2);
  // A reference, so the checks further down read the transform's current values after more frames
  // have run.
  const Transform& t = animator->transform();
  // At 0.2 s the pose is halfway between the keyframes at 0 and 0.4: offset 0.25 of 0.5, scale 1.1
  // between 1.0 and 1.2, rotation 5 of 10. The tolerances leave room for the frame not landing
  // exactly on 0.2.
  EXPECT_NEAR(t.localPosition.x, -2.0f + 0.25f, 0.01f);
  EXPECT_NEAR(t.localScale.x, 1.1f, 0.01f);
  EXPECT_NEAR(t.localRotation, 5.0f, 0.2f);
  RunFor(1.0);
  // The finished state holds its last keyframe: -2.0 + 0.5 = -1.5.
  EXPECT_FLOAT_EQ(t.localPosition.x, -1.5f);
  EXPECT_FLOAT_EQ(t.localPosition.y, -1.0f);
  EXPECT_FLOAT_EQ(t.localScale.y, 1.2f);
  Play("Samurai_Wait");
  // No frame has run since Play, so starting a state applies its first pose at once. The offset
  // counts from the original resting place; if it were added to the current position, x would stay
  // at -1.5.
  EXPECT_FLOAT_EQ(t.localPosition.x, -2.0f);
  const AnimationPose waitPose = animator->Set()->Find("Samurai_Wait")->PoseAt(0.25f);
  // PoseAt gives the sprite of the latest keyframe that names one, while the offset is blended:
  // 0.25 lies halfway between 0 and 0.5, so y is half of 0.1.
  EXPECT_EQ(waitPose.sprite, "Characters/samurai");
  EXPECT_FLOAT_EQ(waitPose.offset.y, 0.05f);
  EXPECT_EQ(animator->Set()->Find("Samurai_AttackSkill7")->PoseAt(0.6f).sprite, "Characters/samurai_attack");
}

TEST_F(AnimatorTest, UnknownStatesAndMissingSetsChangeNothing) {
  Play("Samurai_AttackSkill7");
  EXPECT_FALSE(animator->Play("Samurai_AttackSkill99"));
  // A failed Play leaves the running state in place.
  EXPECT_EQ(animator->CurrentStateName(), "Samurai_AttackSkill7");
  EXPECT_FALSE(animator->SetAnimationSet("BattleAnimations/NoSuch_BattleAnimations"));
  EXPECT_NE(animator->LastError().find("NoSuch_BattleAnimations"), std::string::npos);
  // This state exists in the set loaded by SetUp, so the refusal shows that the failed load left
  // the animator without that set.
  EXPECT_FALSE(animator->Play("Samurai_Wait"));
  RunFor(1.0);  // nothing to run, nothing breaks
}

TEST_F(AnimatorTest, AnEventAtTheVeryEndFiresOnceAndTheStateHoldsItsLastPose) {
  const char* smoke = R"({"states": [{"name": "Smoke", "length": 0.5,
                                        "keyframes": [{"time": 0, "scale": 1}, {"time": 0.5, "scale": 2}],
                                        "events": [{"time": 0.5, "function": "HideSmoke"}]}]})";
  animator->SetAnimationSet(std::make_shared<const AnimationSet>(AnimationSet::Parse(smoke, "smoke")));
  EXPECT_TRUE(animator->HasState("Smoke"));
  // A new set replaces the old one as a whole; states are not merged.
  EXPECT_FALSE(animator->HasState("Samurai_Wait"));
  Play("Smoke");
  EXPECT_FLOAT_EQ(animator->CurrentStateLength(), 0.5f);
  // The event lies exactly on the state's length, where the event and the end of the state fall in
  // the same frame. The event must neither be lost to the finish nor repeat while the last pose is
  // held.
  RunFor(0.5);
  EXPECT_EQ(listener->Names(), std::vector<std::string>{"HideSmoke()"});
  EXPECT_LT(listener->heard[0].at, 0.5 + 1.0 / 60.0);
  RunFor(2.0);
  EXPECT_EQ(listener->heard.size(), 1u);
  EXPECT_TRUE(animator->IsFinished());
  EXPECT_FLOAT_EQ(animator->transform().localScale.x, 2.0f);
}

TEST_F(AnimatorTest, AnEntranceBeforeTheLoopStartPlaysOnceAndWidgetsMoveInCanvasPixels) {
  const char* display = R"({"states": [{"name": "Character1", "length": 1.5, "loop": true, "loopStart": 0.5,
                                          "keyframes": [{"time": 0, "scale": 0.5, "offset": [0, 0]},
                                                        {"time": 0.5, "scale": 1, "offset": [0, 0]},
                                                        {"time": 1.0, "offset": [0, 10]},
                                                        {"time": 1.5, "offset": [0, 0]}],
                                          "events": [{"time": 0.1, "function": "Enter"},
                                                     {"time": 1.0, "function": "Bob"}]}]})";
  GameObject* picture = GameObject::Create("Picture");
  picture->EnsureRectTransform().anchoredPosition = {40.0f, -20.0f};
  auto* pictureAnimator = picture->AddComponent<Animator>();
  // From here the inherited pointer means the picture's own listener; the player's still exists
  // but is no longer looked at.
  listener = picture->AddComponent<Listener>();
  pictureAnimator->SetAnimationSet(std::make_shared<const AnimationSet>(AnimationSet::Parse(display, "display")));
  ASSERT_TRUE(pictureAnimator->Play("Character1"));
  EXPECT_FLOAT_EQ(picture->transform().localScale.x, 0.5f);
  RunFor(1.0);
  // The keyframe at 1.0 has an offset of 10, added to the resting -20. An object with a rect
  // transform is moved through its anchored position, so the offset counts in canvas units.
  EXPECT_NEAR(picture->rectTransform()->anchoredPosition.y, -10.0f, 0.2f);
  EXPECT_FLOAT_EQ(picture->rectTransform()->anchoredPosition.x, 40.0f);
  RunFor(3.0);  // three more rounds of 0.5..1.5, never back through the entrance
  // The entrance runs from 0 to 0.5 and each round after it lasts 1.0 s. "Bob" is therefore heard
  // after 1, 2, 3 and 4 seconds, and "Enter" only at 0.1.
  EXPECT_EQ(listener->Names(), (std::vector<std::string>{"Enter()", "Bob()", "Bob()", "Bob()", "Bob()"}));
  EXPECT_GE(pictureAnimator->StateTime(), 0.5f);
  // The later keyframes give no scale, so it stays at the 1 set at 0.5; a return through the
  // entrance would have shrunk the picture again.
  EXPECT_FLOAT_EQ(picture->transform().localScale.x, 1.0f);
}

TEST_F(AnimatorTest, AVeryShortLoopInALongFrameFiresABoundedNumberOfRounds) {
  const char* flicker = R"({"states": [{"name": "Flicker", "length": 0.001, "loop": true,
                                          "events": [{"time": 0.0005, "function": "Tick"}]}]})";
  animator->SetAnimationSet(std::make_shared<const AnimationSet>(AnimationSet::Parse(flicker, "flicker")));
  Play("Flicker");
  Frame(0.1f);  // a hundred rounds in one frame
  // The frame spans 0.1 / 0.001 = 100 rounds. The test leaves the exact number of ticks open: the
  // animator may cap the rounds of one frame, but must play at least ten.
  EXPECT_GE(listener->heard.size(), 10u);
  EXPECT_LE(listener->heard.size(), 100u);
  // Whatever is done with the surplus rounds, the state time has to be wrapped back inside the
  // loop, also after the next long frame.
  EXPECT_LT(animator->StateTime(), 0.001f);
  Frame(0.1f);
  EXPECT_LT(animator->StateTime(), 0.001f);
}

TEST_F(AnimatorTest, AHandlerSwappingTheSetStopsTheOldStatesEvents) {
  // The set is held only by the animator, so swapping it frees the old one mid-delivery.
  animator->On("PlayerSkillHit", [&](const AnimationEvent&) {
    animator->SetAnimationSet(std::make_shared<const AnimationSet>(AnimationSet::Parse(kSamuraiSet, "again")));
  });
  Play("Samurai_AttackSkill7");
  // Runs past 0.4, where the old state had its second hit and the sound. The listener still hears
  // the hit that caused the swap, but nothing after it.
  RunFor(0.45);
  EXPECT_EQ(listener->Names(), std::vector<std::string>{"PlayerSkillHit(1)"});
  // A new set starts no state by itself, even though it contains one with the same name.
  EXPECT_EQ(animator->CurrentStateName(), "");
  RunFor(1.0);
  EXPECT_EQ(listener->heard.size(), 1u);
}

TEST_F(AnimatorTest, DestroyedInsideItsOwnEventStopsDelivering) {
  // The second hit and the sound fall in one frame; the hit destroys the player.
  std::vector<std::string> heard;  // outlives the destroyed listener
  // The lambda captures by reference and reads the animator only while an event is being
  // delivered, so it does not touch the object after its destruction.
  animator->On("PlayerSkillHit", [&](const AnimationEvent& e) {
    heard.push_back("hit" + std::to_string(e.intValue));
    if (e.intValue == 2) GameObject::Destroy(&animator->gameObject());
  });
  animator->On("SoundEffect", [&](const AnimationEvent&) { heard.push_back("sound"); });
  Play("Samurai_AttackSkill7");
  RunFor(0.35);
  ASSERT_EQ(listener->heard.size(), 1u);
  // The count is noted because the listener must not be read after the next frame, which destroys
  // it with its object.
  const int receivedBefore = gReceived;
  Frame(0.1f);
  // The On handler runs before the receivers on the object, so an object destroyed in it keeps
  // even the current event from its Listener.
  EXPECT_EQ(gReceived, receivedBefore);  // the hit's receivers never hear it
  RunFor(1.0);
  // "sound" is absent although it shares the time 0.4 with the second hit: the rest of the frame's
  // events are dropped too.
  EXPECT_EQ(heard, (std::vector<std::string>{"hit1", "hit2"}));
}

TEST(AnimationSetTest, LoadsByResourcePathFromTheAssetFolder) {
  const test_support::TempFolder temp("yorunagi-animation-assets");
  const auto& root = temp.Path();
  std::filesystem::create_directories(root / "BattleAnimations");
  std::ofstream(root / "BattleAnimations" / "Samurai_BattleAnimations.json") << kSamuraiSet;
  // The asset root and the set cache are shared by the whole process, so the old root is kept to
  // be put back at the end.
  const std::string assets = Resources::Root();
  Resources::SetRoot(root.string());
  // Cleared so that the set is really read from the temporary folder, and cleared again at the end
  // so that later tests don't get this copy.
  AnimationSet::ClearCache();
  const auto set = AnimationSet::Load("BattleAnimations/Samurai_BattleAnimations");
  ASSERT_NE(set, nullptr);
  EXPECT_EQ(set->states.size(), 2u);
  // Comparing pointers shows that the second load returned the same object and did not parse the
  // file again.
  EXPECT_EQ(AnimationSet::Load("BattleAnimations/Samurai_BattleAnimations"), set);  // cached
  std::string error;
  // Paths that climb out with "..", start at the file system root or contain an empty segment must
  // give null and a reason.
  for (const char* bad : {"../BattleAnimations/Samurai_BattleAnimations", "/etc/passwd", "", "BattleAnimations//X"}) {
    EXPECT_EQ(AnimationSet::TryLoad(bad, error), nullptr) << bad;
    EXPECT_FALSE(error.empty()) << bad;
  }
  Resources::SetRoot(assets);
  AnimationSet::ClearCache();
}

TEST(AnimationSetTest, BrokenFilesNameTheFieldAndTheProblem) {
  struct Case {
    const char* json;
    const char* message;
  };
  // A message is matched as a substring, so most rows leave out the file name. Field paths count
  // list entries from zero: a fault in the second state is reported at states[1]. The value 1e300
  // is valid JSON and fits a double but not a float, which is why it is refused as not finite and
  // not as broken JSON.
  const Case cases[] = {
      {"{\"states\": [", "f.json: not valid JSON"},
      {"[]", "f.json: expected an object"},
      {"{}", "f.json: field \"states\": missing"},
      {"{\"states\": {}}", "field \"states\": expected a list"},
      {"{\"states\": [{\"length\": 1}]}", "field \"states[0].name\": missing"},
      {"{\"states\": [{\"name\": \"A\"}]}", "field \"states[0].length\": missing"},
      {"{\"states\": [{\"name\": \"A\", \"length\": -1}]}", "field \"states[0].length\": must not be negative"},
      {"{\"states\": [{\"name\": \"A\", \"length\": 0, \"loop\": true}]}",
       "\"states[0].length\": a looping state needs"},
      {"{\"states\": [{\"name\": \"A\", \"length\": 1, \"loop\": true, \"loopStart\": 1}]}",
       "field \"states[0].loopStart\": must lie from 0 up to before the state's length"},
      {"{\"states\": [{\"name\": \"A\", \"length\": 1, \"loopStart\": 0.5}]}",
       "field \"states[0].loopStart\": only a looping state has one"},
      {"{\"states\": [{\"name\": \"A\", \"length\": 1}, {\"name\": \"A\", \"length\": 1}]}",
       "field \"states[1].name\": \"A\" appears twice"},
      {"{\"states\": [{\"name\": \"A\", \"length\": 1, \"events\": [{\"time\": 2, \"function\": \"X\"}]}]}",
       "field \"states[0].events[0].time\": must lie between 0 and the state's length"},
      {"{\"states\": [{\"name\": \"A\", \"length\": 1, \"events\": [{\"time\": 0.5}]}]}",
       "field \"states[0].events[0].function\": missing"},
      {"{\"states\": [{\"name\": \"A\", \"length\": 1, \"events\": [{\"time\": 0.5, \"function\": \"X\", \"int\": "
       "1.5}]}]}",
       "field \"states[0].events[0].int\": expected a whole number"},
      {"{\"states\": [{\"name\": \"A\", \"length\": 1, \"events\": [{\"time\": 0, \"function\": \"X\", \"int\": 1, "
       "\"enum\": \"Y\"}]}]}",
       "field \"states[0].events[0]\": takes at most one of int, float, string, enum"},
      {"{\"states\": [{\"name\": \"A\", \"length\": 1, \"keyframes\": [{\"time\": 0.5}, {\"time\": 0.2}]}]}",
       "field \"states[0].keyframes[1].time\": keyframes must be in time order"},
      {"{\"states\": [{\"name\": \"A\", \"length\": 1, \"keyframes\": [{\"time\": 0, \"tint\": \"sparkly\"}]}]}",
       "field \"states[0].keyframes[0].tint\": expected a colour"},
      {"{\"states\": [{\"name\": \"A\", \"length\": 1, \"keyframes\": [{\"time\": 0, \"tint\": [2, 0, 0]}]}]}",
       "field \"states[0].keyframes[0].tint\": expected a value between 0 and 1"},
      {"{\"states\": [{\"name\": \"A\", \"length\": 1, \"keyframes\": [{\"time\": 0, \"scale\": [1]}]}]}",
       "field \"states[0].keyframes[0].scale\": expected [x, y]"},
      {"{\"states\": [{\"name\": \"A\", \"length\": 1, \"keyframes\": [{\"time\": 0, \"alpha\": 2}]}]}",
       "field \"states[0].keyframes[0].alpha\": expected a value between 0 and 1"},
      {"{\"states\": [{\"name\": \"A\", \"length\": 1, \"keyframes\": [{\"time\": 0, \"sacle\": 2}]}]}",
       "field \"states[0].keyframes[0].sacle\": unknown field"},
      {"{\"states\": [{\"name\": \"A\", \"length\": 1e300}]}", "field \"states[0].length\": expected a finite number"},
      {"{\"states\": [{\"name\": \"A\", \"length\": 1, \"keyframes\": [{\"time\": 0, \"offset\": [1e300, 0]}]}]}",
       "field \"states[0].keyframes[0].offset\": expected a finite number"},
  };
  for (const Case& c : cases) {
    try {
      AnimationSet::Parse(c.json, "f.json");
      // Parse has to throw; returning normally is recorded as a failure, and the loop goes on so
      // that one run reports all failing rows.
      ADD_FAILURE() << "accepted: " << c.json;
    } catch (const AnimationSetError& e) {
      EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
    }
  }
}

}  // namespace
}  // namespace yorunagi::platform
