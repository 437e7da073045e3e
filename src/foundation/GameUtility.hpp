/*
 * Gives the game's numbers their names and declares the static rules that turn them into clip
 * names, icon paths, text keys, stage ids and draws. Many enum values serve as table positions or
 * in arithmetic, so the numbers matter and not just the names. Nothing here needs an object, and
 * only the sound requests depend on an earlier call: SetSoundPlayers has to run before RequestBGM
 * or RequestSE can reach a player. Several functions take a plain int instead of an enum and
 * choose a fallback for numbers they do not know.
 */
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "foundation/BattleStatus.hpp"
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

  // Item ids 1 to 139: weapons 1-75 (Katana, Tantou, Tsue in turn), Yoroi 76-100,
  // Kote 101-120, Soul 121-130, Pet 131-139.

  enum class ItemIdName : int {
    // Within the weapons the remainder of id / 3 tells the kind: 1 Katana, 2 Tantou, 0 Tsue. Item
    // 44 leaves 2 and is a Tantou. The padded number in each name repeats the value, so both must
    // change together.
    Item001_Katana_Mumyo = 1,
    Item002_Tantou_Mumyo = 2,
    Item003_Tsue_Mumyo = 3,
    Item004_Katana_Isshin = 4,
    Item005_Tantou_Oboromaru = 5,
    Item006_Tsue_Kongou = 6,
    Item007_Katana_Kurogane = 7,
    Item008_Tantou_Sayomaru = 8,
    Item009_Tsue_Utsusemi = 9,
    Item010_Katana_Mikazuki = 10,
    Item011_Tantou_Gekkoumaru = 11,
    Item012_Tsue_Nichirin = 12,
    Item013_Katana_Ishikirimaru = 13,
    Item014_Tantou_Kazekirimaru = 14,
    Item015_Tsue_Hoshikaze = 15,
    Item016_Katana_Ouka = 16,
    Item017_Tantou_Tsubaki = 17,
    Item018_Tsue_Gekka = 18,
    Item019_Katana_Burai = 19,
    Item020_Tantou_Hakurou = 20,
    Item021_Tsue_Akatsuki = 21,
    Item022_Katana_Oushishimaru = 22,
    Item023_Tantou_Koga = 23,
    Item024_Tsue_Kagerou = 24,
    Item025_Katana_Zantetsu = 25,
    Item026_Tantou_Reppumaru = 26,
    Item027_Tsue_Shiden = 27,
    Item028_Katana_Yukiyanagi = 28,
    Item029_Tantou_Mizukagami = 29,
    Item030_Tsue_Shisui = 30,
    Item031_Katana_Kikokutou = 31,
    Item032_Tantou_Anyamaru = 32,
    Item033_Tsue_Tsubame = 33,
    Item034_Katana_Murasame = 34,
    Item035_Tantou_Koarashi = 35,
    Item036_Tsue_Tesshin = 36,
    Item037_Katana_Raikoumaru = 37,
    Item038_Tantou_Jinraimaru = 38,
    Item039_Tsue_Haja = 39,
    Item040_Katana_Kokumeimaru = 40,
    Item041_Tantou_Houzukimaru = 41,
    Item042_Tsue_Fukuin = 42,
    Item043_Katana_Outakimaru = 43,
    Item044_Tantou_Samidaretou = 44,
    Item045_Tsue_Myouou = 45,
    Item046_Katana_Rindoumaru = 46,
    Item047_Tantou_Izayoi = 47,
    Item048_Tsue_Meigetsu = 48,
    Item049_Katana_Rekkamaru = 49,
    Item050_Tantou_Mugenjin = 50,
    Item051_Tsue_Shiranui = 51,
    Item052_Katana_Kisoumaru = 52,
    Item053_Tantou_Ashura = 53,
    Item054_Tsue_Kikyo = 54,
    Item055_Katana_Yoarashi = 55,
    Item056_Tantou_Soujinrai = 56,
    Item057_Tsue_Tamayura = 57,
    Item058_Katana_Yashamaru = 58,
    Item059_Tantou_Hakugeitou = 59,
    Item060_Tsue_Reigen = 60,
    Item061_Katana_Kouma = 61,
    Item062_Tantou_Aun = 62,
    Item063_Tsue_Koubou = 63,
    Item064_Katana_Benifubuki = 64,
    Item065_Tantou_Ensui = 65,
    Item066_Tsue_Shinra = 66,
    Item067_Katana_Sange = 67,
    Item068_Tantou_Ryuko = 68,
    Item069_Tsue_Inyou = 69,
    Item070_Katana_Messhin = 70,
    Item071_Tantou_Tenchi = 71,
    Item072_Tsue_Rinne = 72,
    Item073_Katana_Kamui = 73,
    Item074_Tantou_Mugen = 74,
    Item075_Tsue_Genma = 75,
    // The turn of three ends here, so the remainder rule no longer holds: 76 leaves 1 and is a
    // Yoroi.
    Item076_Yoroi_Rurou = 76,
    Item077_Yoroi_Fukutsu = 77,
    Item078_Yoroi_Nichirin = 78,
    Item079_Yoroi_Taiin = 79,
    Item080_Yoroi_Hisyo = 80,
    Item081_Yoroi_Meikyo = 81,
    Item082_Yoroi_Guren = 82,
    Item083_Yoroi_Souten = 83,
    Item084_Yoroi_Fuun = 84,
    Item085_Yoroi_Toukon = 85,
    Item086_Yoroi_Jakumetsu = 86,
    Item087_Yoroi_Rikisen = 87,
    Item088_Yoroi_Kaiten = 88,
    Item089_Yoroi_Haja = 89,
    Item090_Yoroi_Yugen = 90,
    Item091_Yoroi_Myojo = 91,
    Item092_Yoroi_Yoiyami = 92,
    Item093_Yoroi_Kuon = 93,
    Item094_Yoroi_Tasogare = 94,
    Item095_Yoroi_Shura = 95,
    Item096_Yoroi_Genei = 96,
    Item097_Yoroi_Shugo = 97,
    Item098_Yoroi_Musou = 98,
    Item099_Yoroi_Muei = 99,
    Item100_Yoroi_Seijaku = 100,
    // Many names return from the Yoroi block but not at a fixed distance: Rurou is 76 and 101,
    // Guren 82 and 103. A matching pair has to be listed and cannot be computed.
    Item101_Kote_Rurou = 101,
    Item102_Kote_Fukutsu = 102,
    Item103_Kote_Guren = 103,
    Item104_Kote_Souten = 104,
    Item105_Kote_Fuun = 105,
    Item106_Kote_Kaiten = 106,
    Item107_Kote_Haja = 107,
    Item108_Kote_Goriki = 108,
    Item109_Kote_Fumetsu = 109,
    Item110_Kote_Fudo = 110,
    Item111_Kote_Kongou = 111,
    Item112_Kote_Enshin = 112,
    Item113_Kote_Fuujin = 113,
    Item114_Kote_Raijin = 114,
    Item115_Kote_Shura = 115,
    Item116_Kote_Genei = 116,
    Item117_Kote_Shugo = 117,
    Item118_Kote_Musou = 118,
    Item119_Kote_Muei = 119,
    Item120_Kote_Seijaku = 120,
    // The Big forms lie 3 above the plain ones, as 121 and 124 for Samurai; the four from 127 on
    // have no such partner.
    Item121_Soul_Samurai = 121,
    Item122_Soul_Ninja = 122,
    Item123_Soul_Sou = 123,
    Item124_Soul_BigSamurai = 124,
    Item125_Soul_BigNinja = 125,
    Item126_Soul_BigSou = 126,
    Item127_Soul_Bushin = 127,
    Item128_Soul_Gunshin = 128,
    Item129_Soul_Myoou = 129,
    Item130_Soul_Haou = 130,
    Item131_Pet_Chochin = 131,
    Item132_Pet_Ittanmomen = 132,
    Item133_Pet_ShiroNekomata = 133,
    Item134_Pet_KuroNekomata = 134,
    // GetPetTemplateNo counts from this id up to 139 with the bounds written as literals, so
    // moving these ids means changing that function too.
    Item135_Pet_Onibi = 135,
    Item136_Pet_Keseranpasaran = 136,
    Item137_Pet_Yoko = 137,
    Item138_Pet_Zigokubi = 138,
    Item139_Pet_Zashikiwarashi = 139,
  };

  // Enemy ids 1 to 110; 104 alone is an event figure.

  enum class EnemyIdName : int {
    // Enemy ids and item ids overlap, so a number alone does not say which it is: 1 is a Chochin
    // here and a Katana among the items. Some names occur in both lists with different values,
    // such as Onibi, 76 here and 135 as a pet.
    Enemy001_Chochin = 1,
    Enemy002_Karakasa = 2,
    Enemy003_Saimyosho = 3,
    Enemy004_Reiketsuki = 4,
    Enemy005_Tsuchikorobi = 5,
    Enemy006_Isogashi = 6,
    Enemy007_Akaginu = 7,
    Enemy008_Isonade = 8,
    Enemy009_Shunobon = 9,
    Enemy010_Baku = 10,
    Enemy011_Itsumade = 11,
    Enemy012_Oboroguruma = 12,
    Enemy013_Nopperabo = 13,
    Enemy014_Nurihotoke = 14,
    Enemy015_Kudakitsune = 15,
    Enemy016_Hizenbo = 16,
    Enemy017_Iwanabozu = 17,
    Enemy018_Wanyudo = 18,
    Enemy019_Tsuchinoko = 19,
    Enemy020_Sanmoto = 20,
    Enemy021_Akugoro = 21,
    Enemy022_Kamaitachi = 22,
    Enemy023_Amikiri = 23,
    Enemy024_Mekurabe = 24,
    Enemy025_Hidarugami = 25,
    Enemy026_Gashadokuro = 26,
    Enemy027_Jigokubi = 27,
    Enemy028_Dodomeki = 28,
    Enemy029_IbarakiDoji = 29,
    Enemy030_ShutenDoji = 30,
    Enemy031_Kotengu = 31,
    Enemy032_Senpoku = 32,
    Enemy033_Gaki = 33,
    Enemy034_Keukegen = 34,
    Enemy035_Kesaranpasaran = 35,
    Enemy036_Akashita = 36,
    Enemy037_Kongouki = 37,
    Enemy038_Yamabiko = 38,
    Enemy039_Onmoraki = 39,
    Enemy040_Ura = 40,
    Enemy041_Karasutengu = 41,
    Enemy042_HitotsumeKozo = 42,
    Enemy043_Mizuchi = 43,
    Enemy044_Ryomensukuna = 44,
    Enemy045_Yamawarashi = 45,
    Enemy046_Yonakiishi = 46,
    Enemy047_Kanazuchibo = 47,
    Enemy048_Isogaki = 48,
    Enemy049_Nue = 49,
    Enemy050_Raiju = 50,
    Enemy051_Maikubi = 51,
    Enemy052_Ungaikyo = 52,
    Enemy053_Ippondatara = 53,
    Enemy054_Uwabami = 54,
    Enemy055_Kappa = 55,
    Enemy056_Tsuchigumo = 56,
    Enemy057_Ushioni = 57,
    Enemy058_Ougama = 58,
    Enemy059_Hyosube = 59,
    Enemy060_Menreiki = 60,
    Enemy061_Aonyudo = 61,
    Enemy062_Outengu = 62,
    Enemy063_Kuramatengu = 63,
    Enemy064_Doumokoumo = 64,
    Enemy065_Kanedama = 65,
    Enemy066_Umibouzu = 66,
    Enemy067_Dorotabo = 67,
    Enemy068_Yosuzume = 68,
    Enemy069_Kidomaru = 69,
    Enemy070_Satori = 70,
    Enemy071_Enenra = 71,
    Enemy072_Shokera = 72,
    Enemy073_Fuujin = 73,
    Enemy074_Raijin = 74,
    Enemy075_Hitotsumenyudo = 75,
    Enemy076_Onibi = 76,
    Enemy077_Akubozu = 77,
    Enemy078_Ryutou = 78,
    Enemy079_Ryujin = 79,
    Enemy080_Tesso = 80,
    Enemy081_Waira = 81,
    Enemy082_Ushiuchibo = 82,
    Enemy083_Kanibozu = 83,
    Enemy084_Tenkorobashi = 84,
    Enemy085_Kyokotsu = 85,
    Enemy086_Outakemaru = 86,
    Enemy087_Ougumo = 87,
    Enemy088_Kooni = 88,
    Enemy089_Kamikiri = 89,
    Enemy090_Nobusuma = 90,
    Enemy091_Katanaasari = 91,
    Enemy092_Basan = 92,
    Enemy093_Ittanmomen = 93,
    Enemy094_Kodama = 94,
    Enemy095_Uwan = 95,
    Enemy096_Chirizukakaiou = 96,
    Enemy097_Kasha = 97,
    Enemy098_Otoroshi = 98,
    Enemy099_Obosaritei = 99,
    Enemy100_Yako = 100,
    Enemy101_Kyubi = 101,
    Enemy102_Tokoyami = 102,
    Enemy103_ShinTokoyami = 103,
    // Sits inside the run of enemies, so a loop over 1 to 110 meets it as well. It shares its name
    // with enemy 75 but is a separate id.
    Event104_Hitotsumenyudo = 104,
    Enemy105_Sharekobe = 105,
    Enemy106_Akki = 106,
    Enemy107_Kurenaiki = 107,
    Enemy108_Muramasa = 108,
    Enemy109_KageWani = 109,
    Enemy110_Takonyudo = 110,
  };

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
  // Opens a rich text colour for ranks 3 and 4, and has to be paired with GetItemRareColorCloseTag
  // for the same rank.
  static std::string GetItemRareColorTag(int rareLv);
  static std::string GetItemRareColorCloseTag(int rareLv);
  static std::string GetItemRareLvText(int rareLv);
  // Returns two lines, the equip word in brackets and then who can use the item. An unknown type
  // gives an empty string instead of a half-filled label.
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
