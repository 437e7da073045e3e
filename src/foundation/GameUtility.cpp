/*
 * Turns the numbers and enum values of the game into clip names, icon paths, coloured labels, text
 * keys and stage ids, and makes the weighted and random-string draws. Most functions are pure
 * mappings that answer an unknown value with an empty string, 0 or the unchanged number. Label
 * functions also depend on the current language, which they ask of GamePlayManager. The only state
 * is the pair of sound callbacks: SetSoundPlayers stores them, and a sound request looks up its
 * clip name and passes it on.
 */
#include "foundation/GameUtility.hpp"

#include <openssl/rand.h>

#include <fmt/format.h>
#include <array>
#include <climits>

#include "foundation/GamePlayManager.hpp"
#include "foundation/Localize.hpp"
#include "platform/core/RandomSource.hpp"

namespace yorunagi {
namespace {

// Indexed by the value of BGMType, so the order must follow that enum: DisasterBoss1 is 5 and
// finds "hyakkiboss1". A name inserted in the middle would shift the clips after it.
constexpr std::array<std::string_view, 13> kBgmNames{
    "boss1",      "boss2",        "boss3",  "ending",  "home",   "hyakkiboss1", "hyakkiboss2",
    "hyakkihome", "hyakkistage1", "online", "opening", "stage1", "stage2"};

// Indexed by the value of SEType in the same way: RareItemGet is 19 and finds "rareitemget". Add a
// new sound to the enum and here at the same position, and raise the array size.
constexpr std::array<std::string_view, 38> kSeNames{
    "attack1", "attack2",  "attack3",    "attack4",       "attack5",  "attack6", "cancel", "eventcome",
    "finish",  "fire1",    "fire2",      "gameclear",     "gameend",  "ice1",    "ice2",   "itemget",
    "lvup",    "poison",   "powerup",    "rareitemget",   "recovery", "slash1",  "slash2", "slash3",
    "slash4",  "slash5",   "stageclear", "stagegameover", "tap1",     "tap2",    "tap3",   "tap4",
    "tap5",    "thunder1", "water1",     "water2",        "wind1",    "wind2"};

template <std::size_t N>
std::string_view NameAt(const std::array<std::string_view, N>& names, int value) {
  // The sign is tested before the cast to size_t, since a negative value would become a huge
  // index. The empty view returned otherwise is what Request takes as nothing to play.
  return value >= 0 && value < static_cast<int>(N) ? names[static_cast<std::size_t>(value)] : std::string_view();
}

struct SoundPlayers {
  GameUtility::SoundRequest bgm;
  GameUtility::SoundRequest se;
};

bool Japanese() { return GamePlayManager::LocalizeCode() == Localize::kJapaneseCode; }

SoundPlayers& Players() {
  // Built on first use, so a call made during static initialisation still finds a constructed
  // object. Both callbacks start empty.
  static SoundPlayers players;
  return players;
}

void Request(const GameUtility::SoundRequest& player, std::string_view name) {
  // Calling an empty std::function throws std::bad_function_call, so the player is tested as well
  // as the name.
  if (!name.empty() && player) {
    player(name);
  }
}

// Pads to at least three digits: 7 gives "007", while 1234 keeps its four.
std::string ThreeDigits(int number) { return fmt::format("{:03d}", number); }

// Stage numbers are small; one from a tampered save or table names no stage (0) rather than
// overflowing into another one.
constexpr int kMaxStageNo = 9999;

int StageIdWithOffsets(int stageNo, GameUtility::GameLv gameLv, int normalOffset, int hardOffset) {
  if (stageNo < -kMaxStageNo || stageNo > kMaxStageNo) return 0;
  // A level outside the enum matches no case and gets the bare stage number. With the offsets 1000
  // and 2000, stage 3 becomes 1003 on Normal and 2003 on Hard.
  switch (gameLv) {
    case GameUtility::GameLv::Normal: return stageNo + normalOffset;
    case GameUtility::GameLv::Hard: return stageNo + hardOffset;
  }
  return stageNo;
}

// Stage 1 is always open; the others once a Disaster has been cleared in the run.
bool RandomStageOpen(int stageNo, int lastStageNo, int disasterCount) {
  if (stageNo == 1) {
    return true;
  }
  return stageNo >= 2 && stageNo <= lastStageNo && disasterCount > 0;
}

}  // namespace

// ---- sound requests ----

void GameUtility::SetSoundPlayers(SoundRequest playBgm, SoundRequest playSe) {
  // Replaces both callbacks at once; passing an empty one silences that kind of sound.
  Players() = SoundPlayers{std::move(playBgm), std::move(playSe)};
}

std::string_view GameUtility::GetBGMName(BGMType bgmType) { return NameAt(kBgmNames, static_cast<int>(bgmType)); }

std::string_view GameUtility::GetSEName(SEType seType) { return NameAt(kSeNames, static_cast<int>(seType)); }

void GameUtility::RequestBGM(BGMType bgmType) { Request(Players().bgm, GetBGMName(bgmType)); }

void GameUtility::RequestSE(SEType seType) { Request(Players().se, GetSEName(seType)); }

// ---- characters and skills ----

std::string GameUtility::GetCharacterName(int useCharacterNo) {
  switch (useCharacterNo) {
    case 1: return "Samurai";
    case 2: return "Ninja";
    case 3: return "Monk";
    default: return "";
  }
}

float GameUtility::GetDefaultAttackSpeed(int useCharacterNo) {
  // Characters other than the Ninja, unknown numbers included, get 1.0.
  return useCharacterNo == static_cast<int>(UseCharacterType::Ninja) ? 0.8f : 1.0f;
}

int GameUtility::GetSkillId(int skillNo, int useCharacterNo) {
  if (useCharacterNo >= 1 && useCharacterNo <= 3) {
    // The thousands digit carries the character: skill 5 of character 2 is 2005. This stays unique
    // only while skill numbers are below 1000. For other characters the number is returned without
    // a prefix.
    return useCharacterNo * 1000 + skillNo;
  }
  return skillNo;
}

std::string GameUtility::GetSkillIconName(int index, int useCharacterNo) {
  switch (useCharacterNo) {
    case 1: return "SkillIcons/samurai_skill" + ThreeDigits(index);
    case 2: return "SkillIcons/ninja_skill" + ThreeDigits(index);
    case 3: return "SkillIcons/monk_skill" + ThreeDigits(index);
    default: return "";
  }
}

// ---- items ----

std::string GameUtility::GetItemIconName(int index) { return "ItemIcons/item" + ThreeDigits(index); }

// Must name the same ranks as GetItemRareColorCloseTag, because GetItemRareLvText wraps its label
// in both; a rank coloured in only one of them would leave a tag unpaired.
std::string GameUtility::GetItemRareColorTag(int rareLv) {
  switch (rareLv) {
    case 3: return "<color=orange>";
    case 4: return "<color=lime>";
    default: return "";
  }
}

std::string GameUtility::GetItemRareColorCloseTag(int rareLv) { return rareLv == 3 || rareLv == 4 ? "</color>" : ""; }

// Japanese sets a label in 【】; English writes it plainly.
std::string GameUtility::LabelText(const std::string& word) { return Japanese() ? "【" + word + "】" : word; }

std::string GameUtility::ItemLabelText(const std::string& word, bool heading) {
  // Only an English heading gets the colon; in Japanese the brackets already mark the word, so
  // heading makes no difference there.
  return heading && !Japanese() ? word + ":" : LabelText(word);
}

std::string GameUtility::GetItemRareLvText(int rareLv) {
  // Checked before the key is built, so no lookup is made for a rank without a text. Rank 3 reads
  // "Word_ItemRank3" and comes out between the orange tag and its close tag; ranks 1 and 2 get the
  // label with no tags.
  if (rareLv < 1 || rareLv > 4) {
    return "";
  }
  const std::string rank = GamePlayManager::LocalizeText("Word_ItemRank" + std::to_string(rareLv));
  return GetItemRareColorTag(rareLv) + ItemLabelText(rank, false) + GetItemRareColorCloseTag(rareLv);
}

std::string GameUtility::GetItemEquipCharacterText(int equipType) {
  std::string who;
  // Values 1 to 3 are character numbers and go straight into the name key, as in "Character2"; 9
  // stands for all characters. Anything else returns early, so no heading appears without a name
  // under it.
  if (equipType >= 1 && equipType <= 3) {
    who = GamePlayManager::LocalizeName("Character" + std::to_string(equipType));
  } else if (equipType == 9) {
    who = GamePlayManager::LocalizeText("Word_EquipAll");
  } else {
    return "";
  }
  return ItemLabelText(GamePlayManager::LocalizeText("Word_Equip"), true) + "\n" + who;
}

// Item ids 132 to 139 map to templates 1 to 8 in order, so the ids must stay consecutive. 0 means
// the item has no pet template.
int GameUtility::GetPetTemplateNo(int itemId) { return itemId >= 132 && itemId <= 139 ? itemId - 131 : 0; }

// ---- stage run ----

std::string GameUtility::GetChoiceIcon(StageEventType choiceType) {
  const int type = static_cast<int>(choiceType);
  // The first four events have an icon each, numbered one above the enum value: DropItemEvent is 3
  // and gives "choiceicon4". The battles share icon 5 and the two damage events share icon 6.
  if (type >= HpUpEvent && type <= DropItemEvent) {
    return "ChoiceIcons/choiceicon" + std::to_string(type + 1);
  }
  if (type >= BattleEnemy1 && type <= BattleEnemy5) {
    return "ChoiceIcons/choiceicon5";
  }
  if (type == DamageEvent1 || type == DamageEvent2) {
    return "ChoiceIcons/choiceicon6";
  }
  return "";
}

std::string GameUtility::GetChoiceCaptionKey(StageEventType choiceType) {
  switch (choiceType) {
    case HpUpEvent: return "Word_StageRouteHp";
    case SpUpEvent: return "Word_StageRouteSp";
    case HpSpUpEvent: return "Word_StageRouteHpSp";
    case DropItemEvent: return "Word_StageRouteItem";
    case DamageEvent1:
    case DamageEvent2: return "Word_StageRouteTrap";
    default: return "";
  }
}

GameUtility::StageType GameUtility::GetStageType(StageEventType choiceType) {
  // Decided by the enemy count, so the two rules cannot disagree: damage events have no enemies
  // and count as Event. EndPoint is never returned here.
  return GetChoiceEnemyEventNum(choiceType) > 0 ? StageType::Battle : StageType::Event;
}

int GameUtility::GetChoiceEnemyEventNum(StageEventType choiceType) {
  const int type = static_cast<int>(choiceType);
  // Relies on the battle members being consecutive from 4: BattleEnemy1 gives 4 - 3 = 1 enemy and
  // BattleEnemy5 gives 8 - 3 = 5.
  return type >= BattleEnemy1 && type <= BattleEnemy5 ? type - 3 : 0;
}

float GameUtility::GetDamageEventValue(int damageEventNo) {
  switch (damageEventNo) {
    case 1: return 0.25f;
    case 2: return 0.5f;
    default: return 0.0f;
  }
}

std::string GameUtility::GetStateIconName(BattleStatus::BattleState state) {
  using State = BattleStatus::BattleState;
  // The low, middle and high strengths of a boost share one icon, so the icon alone does not tell
  // them apart. A state not listed here falls through to the empty string.
  switch (state) {
    case State::Meikyo: return "StateIcons/statemeikyo";
    case State::Poison: return "StateIcons/statepoison";
    case State::BigPoison: return "StateIcons/statebigpoison";
    case State::Paralysis: return "StateIcons/stateparalysis";
    case State::BigParalysis: return "StateIcons/statebigparalysis";
    case State::LowAtkUp:
    case State::MiddleAtkUp:
    case State::HighAtkUp: return "StateIcons/stateatkup";
    case State::LowDefUp:
    case State::MiddleDefUp:
    case State::HighDefUp: return "StateIcons/statedefup";
    case State::LowSpiritAtkUp:
    case State::MiddleSpiritAtkUp:
    case State::HighSpiritAtkUp: return "StateIcons/statespiritatkup";
    case State::LowSpiritDefUp:
    case State::MiddleSpiritDefUp:
    case State::HighSpiritDefUp: return "StateIcons/statespiritdefup";
  }
  return "";
}

// ---- stage ids and layout paths ----

int GameUtility::GetStageIdByGameLv(int stageNo, GameLv gameLv) {
  return StageIdWithOffsets(stageNo, gameLv, 1000, 2000);
}

int GameUtility::GetRandomStageIdByGameLv(int stageNo, GameLv gameLv) {
  return StageIdWithOffsets(stageNo, gameLv, 1500, 2500);
}

int GameUtility::GetDisasterStageIdByGameLv(int stageNo, GameLv gameLv) {
  // Offsets 100 apart keep the levels distinct only for stage numbers from 0 to 99: stage 100 on
  // Normal would give 200, the same as stage 0 on Hard.
  return StageIdWithOffsets(stageNo, gameLv, 100, 200);
}

int GameUtility::GetOnlineStageIdByGameLv(int stageNo, GameLv gameLv) {
  return StageIdWithOffsets(stageNo, gameLv, 10000, 20000);
}

std::string GameUtility::GetStageLvName(GameLv lv) {
  switch (lv) {
    case GameLv::Normal: return "Normal/Normal_";
    case GameLv::Hard: return "Hard/Hard_";
  }
  return "";
}

std::string GameUtility::GetStageModeName(StageMode mode) {
  switch (mode) {
    case StageMode::Stage: return "Stage";
    case StageMode::Random: return "Random";
    case StageMode::Disaster: return "Disaster";
    case StageMode::Online: return "Online";
  }
  return "";
}

bool GameUtility::CheckOpenRandomStage(int stageNo, GameLv gameLv, int disasterCount) {
  switch (gameLv) {
    case GameLv::Normal: return CheckOpenRandomStageByNormal(stageNo, disasterCount);
    case GameLv::Hard: return CheckOpenRandomStageByHard(stageNo, disasterCount);
  }
  return false;
}

bool GameUtility::CheckOpenRandomStageByNormal(int stageNo, int disasterCount) {
  // Normal ends at stage 4 and Hard at stage 5, so stage 5 with one cleared Disaster is open on
  // Hard and closed on Normal.
  return RandomStageOpen(stageNo, 4, disasterCount);
}

bool GameUtility::CheckOpenRandomStageByHard(int stageNo, int disasterCount) {
  return RandomStageOpen(stageNo, 5, disasterCount);
}

// ---- online ----

std::string GameUtility::GetOnlineStageGameLvText(int lv) {
  if (lv != static_cast<int>(GameLv::Hard)) {
    return "";
  }
  // 【】 keeps the Japanese tag apart from the name; English needs a space instead.
  return "<color=red>" + LabelText(GamePlayManager::LocalizeText("Word_LvHard")) + "</color>" + (Japanese() ? "" : " ");
}

bool GameUtility::GetPickUpEventEnable(int no) { return no == 1 || (no >= 10 && no <= 13); }

// ---- random ----

std::optional<std::size_t> GameUtility::TryLotteryIndex(std::span<const int> weightTable) {
  // Weights below 0 count as 0, so a broken row can neither be drawn nor shift the others.
  long long total = 0;
  // Summed in 64 bits so that large weights cannot wrap before the limit is checked.
  for (const int weight : weightTable) {
    total += weight > 0 ? weight : 0;
  }
  // A total of 0 covers an empty table and one without positive weights. The upper limit keeps the
  // cast to int below exact.
  if (total < 1 || total > INT_MAX) {
    return std::nullopt;
  }
  // Starting at 1 rather than 0 is what keeps zero weights out, since r stays above 0 through the
  // loop. With weights 2, 0, 3 the total is 5: r = 2 picks index 0, while r = 3 drops to 1, passes
  // the zero weight and picks index 2.
  int r = platform::RandomSource::Shared().Range(1, static_cast<int>(total));
  for (std::size_t i = 0; i < weightTable.size(); ++i) {
    // Must treat negative weights exactly as the sum above did, or r would no longer match the
    // total.
    const int weight = weightTable[i] > 0 ? weightTable[i] : 0;
    if (weight >= r) {
      return i;
    }
    r -= weight;
  }
  // Not reached while r lies within 1 to total, because the weights then use it up.
  return std::nullopt;
}

int GameUtility::GetLotteryIndex(std::span<const int> weightTable) {
  const std::optional<std::size_t> index = TryLotteryIndex(weightTable);
  return index ? static_cast<int>(*index) : kNoDraw;
}

std::string GameUtility::GenRandomString(std::uint32_t strLength) {
  constexpr std::string_view kAlphabet = "abcdefghijklmnopqrstuvwxyz1234567890";
  // Bytes at or above the largest multiple of 36 are thrown away so every character is
  // equally likely.
  constexpr unsigned kAcceptBelow = 256 - 256 % kAlphabet.size();
  std::string text;
  text.reserve(strLength);
  std::array<unsigned char, 64> bytes{};
  // Rejected bytes leave gaps, so blocks are drawn until the text is full. Length 0 returns an
  // empty string without drawing, which looks the same to the caller as a failed draw.
  while (text.size() < strLength) {
    if (RAND_bytes(bytes.data(), static_cast<int>(bytes.size())) != 1) {
      return "";  // no secure randomness: better no credential than a guessable one
    }
    for (const unsigned char byte : bytes) {
      // With 36 characters the limit is 256 - 4 = 252, or seven full rounds of the alphabet; bytes
      // 252 to 255 would favour "a" to "d". The length is tested again because a block can hold
      // more bytes than are still needed.
      if (byte < kAcceptBelow && text.size() < strLength) {
        text.push_back(kAlphabet[byte % kAlphabet.size()]);
      }
    }
  }
  return text;
}

}  // namespace yorunagi
