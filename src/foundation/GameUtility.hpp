#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "foundation/BattleStatus.hpp"
#include "foundation/ContentIds.hpp"
#include "foundation/GamePlayManagerTypes.hpp"

namespace yorunagi {

// The game's shared vocabulary: enums of characters, events, ranks, ids, options,
// elements and sounds, and the small rules many scenes share. Stateless but for the
// sound hook.
class GameUtility {
 public:
  using GameLv = GamePlayManagerTypes::GameLv;
  using StageMode = GamePlayManagerTypes::StageMode;
  using StageType = GamePlayManagerTypes::StageType;

  static constexpr int MaxDisasterCount = 3;

  // Numbered from 1, so 0 is no character and GetCharacterName(0) is empty. GetSkillId multiplies
  // the value by 1000, so a changed number here would change the skill ids as well.
  enum class UseCharacterType : int { Samurai = 1, Ninja = 2, Monk = 3 };
  // The same 1 to 4 that GetItemRareLvText accepts as an int; only 3 and 4 have a colour.
  enum class RareLvType : int { Rank1 = 1, Rank2 = 2, Rank3 = 3, Rank4 = 4 };
  enum class AttackElementType : int { Power = 0, Spirit = 1 };
  // None is 0, so a value-initialised field starts without an element.
  enum class ElementType : int { None = 0, Fire = 1, Thunder = 2, Water = 3 };

  // What a route choice leads to. Plain enum: the battle members are counted (4 + n - 1).
  enum StageEventType : int {
    // The first four values must stay 0 to 3, because GetChoiceIcon adds 1 to them to get the
    // number in the icon name.
    HpUpEvent = 0,
    SpUpEvent = 1,
    HpSpUpEvent = 2,
    DropItemEvent = 3,
    // GetChoiceEnemyEventNum subtracts 3 to get the number of enemies, 1 here and 5 for
    // BattleEnemy5. A member put between these would break both the count and the range tests.
    BattleEnemy1 = 4,
    BattleEnemy2 = 5,
    BattleEnemy3 = 6,
    BattleEnemy4 = 7,
    BattleEnemy5 = 8,
    // Both damage events share an icon and a caption. GetDamageEventValue expects the number 1 or
    // 2 and returns 0 for the enum values 9 and 10.
    DamageEvent1 = 9,
    DamageEvent2 = 10,
  };

  // Each value is a position in kBgmNames, which has 13 entries. A new member needs its clip name
  // at the same position, and one put in the middle moves all that follow in both places.
  enum class BGMType : int {
    Boss1 = 0,
    Boss2 = 1,
    Boss3 = 2,
    Ending = 3,
    Home = 4,
    // The Disaster members map to clips whose names begin with hyakki: this one is 5 and finds
    // hyakkiboss1.
    DisasterBoss1 = 5,
    DisasterBoss2 = 6,
    DisasterHome = 7,
    DisasterStage1 = 8,
    Online = 9,
    Opening = 10,
    Stage1 = 11,
    Stage2 = 12,
  };

  // Numbered from 1 in no order of strength: AtkUp is 1 for Low, 5 for Middle and 17 for High. A
  // level cannot be found by arithmetic, so compare with the named members.
  enum class NormalOptionType : int {
    LowAtkUp = 1,
    LowSpiritAtkUp = 2,
    LowSkillDamageUp = 3,
    MiddleSkillDamageUp = 4,
    MiddleAtkUp = 5,
    MiddleSpiritAtkUp = 6,
    // Stands beside MiddleSkillDamageUp (4) as a separate value, so a test for one does not match
    // the other.
    MiddleSkillDamageUp2 = 7,
    BigCriticalDamageUp = 8,
    HighSkillDamageUp = 9,
    MiddleRgPoisonUp = 10,
    MiddleRgParalysisUp = 11,
    MiddleRgFireUp = 12,
    MiddleRgWaterUp = 13,
    MiddleRgThunderUp = 14,
    // The values are single options and not flags to combine, so a test for MiddleRgPoisonUp (10)
    // does not match this one.
    MiddleRgPoisonUpAndRgParalysis = 15,
    MiddleRgFireUpAndRgThunderAndRgWater = 16,
    HighAtkUp = 17,
    HighSpiritAtkUp = 18,
    MiddleCriticalRateUpAndCriticalDamage = 19,
    LowHpUp = 20,
    LowSpUp = 21,
    MiddleHpUp = 22,
    MiddleSpUp = 23,
    MiddleCriticalRateUp = 24,
    MiddleHpUpAndSp = 25,
  };

  // Levels of one kind are consecutive, so level n is the Lv1 value + n - 1: DefUpLv3 is 13 + 2 =
  // 15. A level past the last one runs into the next kind: a fifth DefUp level would be 17, which
  // is SpiritAtkUpLv1.
  enum class ExOptionType : int {
    HpUpLv1 = 1,
    HpUpLv2 = 2,
    HpUpLv3 = 3,
    HpUpLv4 = 4,
    SpUpLv1 = 5,
    SpUpLv2 = 6,
    SpUpLv3 = 7,
    SpUpLv4 = 8,
    AtkUpLv1 = 9,
    AtkUpLv2 = 10,
    AtkUpLv3 = 11,
    AtkUpLv4 = 12,
    DefUpLv1 = 13,
    DefUpLv2 = 14,
    DefUpLv3 = 15,
    DefUpLv4 = 16,
    SpiritAtkUpLv1 = 17,
    SpiritAtkUpLv2 = 18,
    SpiritAtkUpLv3 = 19,
    SpiritAtkUpLv4 = 20,
    SpiritDefUpLv1 = 21,
    SpiritDefUpLv2 = 22,
    SpiritDefUpLv3 = 23,
    SpiritDefUpLv4 = 24,
    // Poison and paralysis have five levels each, against four for the kinds above, so no single
    // step leads from kind to kind across the whole enum.
    RgPoisonUpLv1 = 25,
    RgPoisonUpLv2 = 26,
    RgPoisonUpLv3 = 27,
    RgPoisonUpLv4 = 28,
    RgPoisonUpLv5 = 29,
    RgParalysisUpLv1 = 30,
    RgParalysisUpLv2 = 31,
    RgParalysisUpLv3 = 32,
    RgParalysisUpLv4 = 33,
    RgParalysisUpLv5 = 34,
    // Three levels each from here to CriticalDamageUp, so these kinds start 3 apart: fire 35,
    // thunder 38, water 41.
    RgFireUpLv1 = 35,
    RgFireUpLv2 = 36,
    RgFireUpLv3 = 37,
    RgThunderUpLv1 = 38,
    RgThunderUpLv2 = 39,
    RgThunderUpLv3 = 40,
    RgWaterUpLv1 = 41,
    RgWaterUpLv2 = 42,
    RgWaterUpLv3 = 43,
    CriticalRateUpLv1 = 44,
    CriticalRateUpLv2 = 45,
    CriticalRateUpLv3 = 46,
    CriticalDamageUpLv1 = 47,
    CriticalDamageUpLv2 = 48,
    CriticalDamageUpLv3 = 49,
    // This kind and the next have one level each, so adding 1 here changes the kind and not the
    // level.
    BattleEndHpUpLv1 = 50,
    BattleEndSpUpLv1 = 51,
    DamageCutLv1 = 52,
    DamageCutLv2 = 53,
    SkillDamageUpLv1 = 54,
    SkillDamageUpLv2 = 55,
    SkillDamageUpLv3 = 56,
  };

  // Positions in kSeNames, 0 to 37, under the same rule as BGMType. Attack1 is 0, so a
  // value-initialised SEType is a real sound and not silence.
  enum class SEType : int {
    Attack1 = 0,
    Attack2 = 1,
    Attack3 = 2,
    Attack4 = 3,
    Attack5 = 4,
    Attack6 = 5,
    Cancel = 6,
    EventCome = 7,
    Finish = 8,
    Fire1 = 9,
    Fire2 = 10,
    GameClear = 11,
    GameEnd = 12,
    Ice1 = 13,
    Ice2 = 14,
    ItemGet = 15,
    LvUp = 16,
    Poison = 17,
    PowerUp = 18,
    RareItemGet = 19,
    Recovery = 20,
    Slash1 = 21,
    Slash2 = 22,
    Slash3 = 23,
    Slash4 = 24,
    Slash5 = 25,
    StageClear = 26,
    StageGameOver = 27,
    Tap1 = 28,
    Tap2 = 29,
    Tap3 = 30,
    Tap4 = 31,
    Tap5 = 32,
    Thunder1 = 33,
    Water1 = 34,
    Water2 = 35,
    Wind1 = 36,
    Wind2 = 37,
  };

  // Item and yokai ids, generated from their content records (tools/content/records/).
  using ItemIdName = ::yorunagi::ItemIdName;
  using EnemyIdName = ::yorunagi::EnemyIdName;

  // The enemy skill table's EnemySkillId is the value + 1.

  enum class EnemySkillType : int {
    // The number in the name is the id and not the value: Skill8_PoisonClaw is 7 and its
    // EnemySkillId is 8. Value 0 is a real skill, so zero cannot serve as a mark for no skill.
    Skill1_SplashClaw = 0,
    Skill2_BodyBlow = 1,
    Skill3_Flame = 2,
    Skill4_Ultrasonic = 3,
    Skill5_Powersmash = 4,
    Skill6_FlameAttack = 5,
    Skill7_Bite = 6,
    Skill8_PoisonClaw = 7,
    Skill9_SpiritAttack = 8,
    Skill10_TwinSlash = 9,
    Skill11_DreamBite = 10,
    Skill12_ParalysisClaw = 11,
    Skill13_SplashWater = 12,
    Skill14_PoisonNet = 13,
    Skill15_SplashNet = 14,
    Skill16_MudAttack = 15,
    Skill17_BodyPress = 16,
    Skill18_HeavyBlow = 17,
    Skill19_ThunderAttack = 18,
    Skill20_Howling = 19,
    Skill21_PsychicStone = 20,
    Skill22_Curse = 21,
    Skill23_Darkness = 22,
    Skill24_Telekinesis = 23,
    Skill25_Slam = 24,
    Skill26_WaterShot = 25,
    Skill27_VenomShot = 26,
    Skill28_BurningHand = 27,
    Skill29_ThunderWave = 28,
    Skill30_SpiritBlow = 29,
    Skill31_WaterClaw = 30,
    Skill32_TwinBlow = 31,
    Skill33_GroundBlow = 32,
    Skill34_RushAttack = 33,
    Skill35_Neurotoxin = 34,
    Skill36_VenomNet = 35,
    Skill37_KonohaSlash = 36,
    Skill38_WindAttack = 37,
    Skill39_WindWave = 38,
    Skill40_SeaSlam = 39,
    Skill41_SeaBlow = 40,
    Skill42_SplashAttack = 41,
    Skill43_DragonFury = 42,
    Skill44_SpiritBind = 43,
    Skill45_GroundWave = 44,
    Skill46_SpiritFire = 45,
    Skill47_ZigokuFlame = 46,
    Skill48_FlameRush = 47,
    Skill49_Mumyo = 48,
    Skill50_PowerBind = 49,
    Skill51_TenTsui = 50,
    Skill52_HighFlame = 51,
    Skill53_ThunderSlash = 52,
    Skill54_Youmasen = 53,
    Skill55_DarkShot = 54,
    Skill56_ZigokuIce = 55,
    Skill57_Blast = 56,
    Skill58_AngryWind = 57,
    Skill59_Lightning = 58,
    Skill60_AngryThunder = 59,
    Skill61_MegaSmash = 60,
    Skill62_VenomClaw = 61,
    Skill63_HazanClaw = 62,
    Skill64_Shinsokugiri = 63,
    Skill65_Samidaregiri = 64,
    Skill66_SpiritSlash = 65,
    Skill67_Kensen = 66,
    // The highest value is 67, for id 68, so a loop over the values stops below 68 while one over
    // the ids includes it.
    Skill68_VenomInk = 67,
  };

  // ---- sound requests ----
  // The audio service registers where requests go when it starts; until then, and for
  // values outside the tables, a request plays nothing.
  using SoundRequest = std::function<void(std::string_view clipName)>;
  // Replaces both receivers at once, so passing an empty one switches off that kind of sound. The
  // clip name they get is a view of a string literal, which stays valid after the call.
  static void SetSoundPlayers(SoundRequest playBgm, SoundRequest playSe);
  // Calls the receiver directly; nothing is queued, so a request made before registration is lost
  // and not played later.
  static void RequestBGM(BGMType bgmType);
  static void RequestSE(SEType seType);
  // The clip name of a value, or "" when the value is outside the table.
  static std::string_view GetBGMName(BGMType bgmType);
  static std::string_view GetSEName(SEType seType);

  // ---- characters and skills ----
  static std::string GetCharacterName(int useCharacterNo);
  // Gives 0.8 for the Ninja and 1.0 for every other number, unknown ones included.
  static float GetDefaultAttackSpeed(int useCharacterNo);
  // A character outside 1 to 3 gives the skill number back unchanged, so no error shows in the
  // result.
  static int GetSkillId(int skillNo, int useCharacterNo);
  // The character is checked but the index is not: index 7 of the Ninja gives a path ending in
  // ninja_skill007 whether or not such an icon exists.
  static std::string GetSkillIconName(int index, int useCharacterNo);

  // ---- items ----
  static std::string GetItemIconName(int index);
  static std::string GetItemRareColorTag(int rareLv);
  static std::string GetItemRareColorCloseTag(int rareLv);
  // A name or label set apart from the text around it: "【word】" in Japanese, the plain word in English.
  static std::string LabelText(const std::string& word);
  // LabelText, but an English heading ends in a colon: "word:".
  static std::string ItemLabelText(const std::string& word, bool heading);
  static std::string GetItemRareLvText(int rareLv);
  static std::string GetItemEquipCharacterText(int equipType);
  static int GetPetTemplateNo(int itemId);

  // ---- stage run ----
  static std::string GetChoiceIcon(StageEventType choiceType);
  // The text key naming what an event route holds ("" for battles and unknown types).
  static std::string GetChoiceCaptionKey(StageEventType choiceType);
  // Answers Battle or Event only; EndPoint does not come from a route choice.
  static StageType GetStageType(StageEventType choiceType);
  // 0 means the choice is no battle, which is what GetStageType tests.
  static int GetChoiceEnemyEventNum(StageEventType choiceType);
  static float GetDamageEventValue(int damageEventNo);
  static std::string GetStateIconName(BattleStatus::BattleState state);

  // ---- stage ids and layout paths ----
  static int GetStageIdByGameLv(int stageNo, GameLv gameLv);
  // The mode is not an argument, so the caller picks the function that fits it: stage 3 on Hard is
  // 2003 as a Stage, 2503 as Random, 203 as Disaster and 20003 as Online.
  static int GetRandomStageIdByGameLv(int stageNo, GameLv gameLv);
  static int GetDisasterStageIdByGameLv(int stageNo, GameLv gameLv);
  static int GetOnlineStageIdByGameLv(int stageNo, GameLv gameLv);
  // Returns a folder and the start of a name, as in Hard/Hard_, so the caller has to append the
  // rest.
  static std::string GetStageLvName(GameLv lv);
  static std::string GetStageModeName(StageMode mode);
  // Checks the stage number as well, so 0, negatives and numbers past the last stage stay closed
  // whatever disasterCount is.
  static bool CheckOpenRandomStage(int stageNo, GameLv gameLv, int disasterCount);
  static bool CheckOpenRandomStageByNormal(int stageNo, int disasterCount);
  static bool CheckOpenRandomStageByHard(int stageNo, int disasterCount);

  // ---- online ----
  // The tag before a Hard online stage's name: "【Hard】" in Japanese, "Hard " in English; "" otherwise.
  static std::string GetOnlineStageGameLvText(int lv);
  // Accepts 1 and 10 to 13; the gap from 2 to 9 is refused.
  static bool GetPickUpEventEnable(int no);

  // ---- random ----
  // GetLotteryIndex's answer when nothing can be drawn (no positive weight). Never use it
  // as an index: test for it, or use TryLotteryIndex.
  static constexpr int kNoDraw = -1;
  // Weighted draw on the shared gameplay random source: index i with chance
  // weight[i] / total; weights of 0 or less are never chosen.
  static int GetLotteryIndex(std::span<const int> weightTable);
  // An empty span, a table without positive weights and a total above INT_MAX all give nullopt.
  // GetLotteryIndex wraps this function and turns that case into kNoDraw.
  static std::optional<std::size_t> TryLotteryIndex(std::span<const int> weightTable);
  // Account user names and passwords: drawn from the cryptographic random source, each
  // character uniformly from "abcdefghijklmnopqrstuvwxyz1234567890".
  static std::string GenRandomString(std::uint32_t strLength);
};

}  // namespace yorunagi
