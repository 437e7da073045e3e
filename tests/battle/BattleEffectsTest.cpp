/*
 * Checks the short-lived pictures of a battle: damage numbers, info windows and support effects.
 * Each is shown by hand and time is then stepped with Seconds or Frames, without starting the
 * fight. Damage numbers and support effects come from the shared ObjectPool and are switched off
 * when done, so what one use leaves behind must not show in the next.
 */
#include "battle/BattleEffects.hpp"
#include "battle/BattleFixture.hpp"
#include "battle/ObjectPool.hpp"

namespace yorunagi::battle_test {
namespace {

using namespace platform;

TEST_F(BattleTest, DamageNumbersComeFromThePoolAndAreReused) {
  AddEnemy(2, R"(, "enemyAttackTime": 100)");
  battle->InitializeData(1);
  GameObject& original = *battle->enemyDamageTextTemplate;
  // All ten are shown before a frame passes, so none is free for reuse and the pool has to grow to
  // ten.
  for (int i = 0; i < 10; ++i) battle->ShowEnemyDamage(0);
  driver.Frames(1);
  EXPECT_EQ(ObjectPool::instance().PooledCount(original), 10u);
  Seconds(1.0f);  // every number has jumped and faded
  std::vector<GameObject*> shown;
  for (const auto& child : battle->poolParent->children())
    if (child->activeSelf()) shown.push_back(child.get());
  EXPECT_TRUE(shown.empty());
  // This eleventh number takes one of the ten that were switched off, so the count stays at ten.
  battle->ShowEnemyDamage(0);
  EXPECT_EQ(ObjectPool::instance().PooledCount(original), 10u);
}

TEST_F(BattleTest, ACriticalNumberGrowsAndAnOrdinaryOneOnAReusedObjectDoesNot) {
  battle->InitializeData(1);
  GameObject* number = ObjectPool::instance().GetPooledObject(*battle->enemyDamageTextTemplate, {0, 0}, 0);
  number->SetParent(battle->poolParent);
  auto* text = number->GetComponent<DamageText>();
  text->ShowDamageText(true, 50.0f);
  Seconds(0.45f);
  EXPECT_NEAR(number->transform().localScale.x, 1.25f, 0.01f);
  EXPECT_EQ(text->text->color.g, 0.81f);
  Seconds(0.6f);
  EXPECT_FALSE(number->activeSelf());
  GameObject* again = ObjectPool::instance().GetPooledObject(*battle->enemyDamageTextTemplate, {0, 0}, 0);
  // The test has to stop here on a mismatch, since text still points at the component of the first
  // object.
  ASSERT_EQ(again, number);
  text->ShowDamageText(false, 50.0f);
  Seconds(0.45f);
  // The size 1.25 and green 0.81 of the critical showing must be gone at the same moment, 0.45 s
  // in.
  EXPECT_FLOAT_EQ(number->transform().localScale.x, 1.0f);
  EXPECT_EQ(text->text->color.g, 1.0f);
}

TEST_F(BattleTest, InfoWindowsRestartFromRestAndTheSoulWindowShowsTheTotal) {
  auto* window = battle->enemyNameInfoWindow;
  window->InitPosition();
  const Vector2 rest = window->initPosition;
  window->ShowEnemyNameWindow("Kappa");
  Seconds(2.0f);
  EXPECT_FALSE(window->gameObject().activeSelf());
  window->ShowSoulInfoWindow(1234);
  // Checked before any frame runs: whatever the earlier showing did to the window, the new one
  // must start from the rest position in full view.
  EXPECT_EQ(window->rect->rectTransform()->anchoredPosition.x, rest.x);
  EXPECT_EQ(window->group->alpha, 1.0f);
  Seconds(1.05f);
  EXPECT_EQ(driver.TextOf("EnemyNameText"), "1234");
}

TEST_F(BattleTest, ASupportEffectFollowsItsTargetAndIsCutOffAfterAMoment) {
  battle->InitializeData(1);
  GameObject* effect = ObjectPool::instance().GetPooledObject(*battle->supportEffectTemplate, {0, 0}, 0);
  auto* support = effect->GetComponent<SupportEffect>();
  GameObject& player = battle->battlePlayer->gameObject();
  support->SetTarget(&player, 0.5f, 0.8f);
  support->ShowSupportEffect("Recovery1");
  // The player moves after the effect is shown, so the next frame must read the target's position
  // anew and add the 0.5 offset to it.
  player.transform().localPosition.x += 1.0f;
  driver.Frames(1);
  EXPECT_NEAR(effect->transform().position().x, player.transform().position().x + 0.5f, 1e-4);
  Seconds(0.45f);
  EXPECT_FALSE(effect->activeSelf());
  EXPECT_FALSE(support->isShow);
}

}  // namespace
}  // namespace yorunagi::battle_test
