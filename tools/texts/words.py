"""Labels, messages and format texts (the text table)."""

# (key, Japanese, English). Where the game glues a text to other pieces the
# comment shows the shape, so both languages read well once glued.
WORDS = [
    # Item rank word, shown as 【rank】 (plain in English).
    ("Word_ItemRank1", "一般", "Common"),
    ("Word_ItemRank2", "希少", "Rare"),
    ("Word_ItemRank3", "秘宝", "Epic"),
    ("Word_ItemRank4", "伝説", "Legendary"),
    # 【Word_Equip】 ("Word_Equip:" in English) \n + character name or Word_EquipAll
    ("Word_Equip", "装備可能", "Equippable by"),
    ("Word_EquipAll", "全員", "Everyone"),
    ("Word_LvHard", "ハード", "Hard"),
    # Item info window: headings and "label:value" lines.
    ("Word_ItemInfoTitle1", "基本性能", "Base Stats"),
    ("Word_ItemInfoTitle2", "EXオプション", "EX Options"),
    ("Word_ItemInfoName1", "攻撃力", "Attack"),
    ("Word_ItemInfoName2", "霊攻撃", "Spirit Attack"),
    ("Word_ItemInfoName3", "防御力", "Defense"),
    ("Word_ItemInfoName4", "霊防御", "Spirit Defense"),
    ("Word_ItemInfoName5", "攻撃間隔(秒)", "Attack Interval (s)"),
    # A value line ("Attack: 26 (+6)") and an EX option line of the item info window.
    ("Word_ItemInfoValue", "{0}:{1}", "{0}: {1}"),
    ("Word_ItemInfoExOption", "[+]{0}", "[+] {0}"),
    # Grid headers: Word_Inventory (n / 24), Word_ItemBox 2 (n / 40).
    ("Word_Inventory", "持ち物", "Inventory"),
    ("Word_ItemBox", "アイテムボックス", "Item Box"),
    # Name of an item the tables no longer know (an old or edited save).
    ("Word_ItemUnknown", "不明なアイテム", "Unknown Item"),
    ("Word_InventoryMax", "持ち物がいっぱいで\n拾えなかった…", "Your inventory is full.\nThe item was left behind..."),
    ("Word_InventoryMax2", "アイテムを見つけたが\n持ち物がいっぱいだ…", "You found an item, but\nyour inventory is full..."),
    # Stage events.
    ("Word_HpUpEvent", "清らかな湧き水だ。\nHPが全回復した！", "A clear spring.\nHP fully restored!"),
    ("Word_SpUpEvent", "古いお札が光を放つ。\nSPが全回復した！", "An old charm glows.\nSP fully restored!"),
    ("Word_HpSpUpEvent", "地蔵様のご加護だ。\nHPとSPが全回復した！", "The roadside Jizo blesses you.\nHP and SP fully restored!"),
    ("Word_ItemEvent", "アイテムを見つけた！", "You found an item!"),
    ("Word_TrapEvent", "妖怪の罠にかかった！", "You fell into a yokai's trap!"),
    # Build-up, sell and move window.
    ("Word_ModalTitle1", "強化", "Build-up"),
    ("Word_ModalTitle2", "売却", "Sell"),
    ("Word_ModalTitle3", "移動", "Move"),
    ("Word_ModalTitle4", "まとめて売却", "Sell Selected"),
    ("Word_ModalTitle5", "まとめて移動", "Move Selected"),
    # 【Word_Build】 + 3  >> + 4 ("Word_Build: + 3" in English)
    ("Word_Build", "強化", "Build-up"),
    ("Word_BuildMax", "強化上限", "Max Build-up"),
    ("Word_SoulError", "魂が足りません。", "Not enough soul."),
    ("Word_BuildError", "これ以上は強化できません。", "This item is at its build-up limit."),
    # 【item】 + Word_Sell, or Word_Selected(3 + Word_MultiItem) + Word_Sell
    ("Word_Sell", "を売却しますか？", " will be sold. Are you sure?"),
    ("Word_Selected", "選択中のアイテム", "Selected items"),
    ("Word_MultiItem", "個", " in all"),
    ("Word_ItemsLeftBehind", "持ちきれずに置いてきた: {0}個", "{0} left behind: the bag was full"),
    ("Word_SelectedCount", "選択中のアイテム({0}個)", "Selected items ({0} in all)"),
    # 【item】 or Word_SelectedCount + Word_MoveBox (English asks on a line of its own).
    ("Word_MoveBox", "をどのボックスへ移しますか？", "\nMove to which box?"),
    ("Word_MoveInventory", "を持ち物へ戻しますか？", "\nMove back to the inventory?"),
    # Word_ItemBox + n + Word_MoveError1
    ("Word_MoveError1", "にはもう入りません。", " has no room for that."),
    ("Word_MoveError2", "持ち物にはもう入りません。", "Your inventory has no room for that."),
    # Skill panel: 【Word_SkillInfoName1】 12
    ("Word_SkillInfoName1", "消費SP", "SP Cost"),
    ("Word_SkillInfoName2", "クールタイム", "Cool Time"),
    ("Word_SkillInfoHeading", "【{0}】 {1}", "{0}: {1}"),
    ("Word_Seconds", "{0}秒", "{0} s"),
    ("Word_SkillInfoPick", "スキルを選んでください", "Tap a skill to read about it"),
    # A skill still to learn: its name and description, and its cost and cool time values.
    ("Word_SkillUnknown", "？？？？？", "?????"),
    ("Word_SkillUnknownValue", "？？", "??"),
    # Character panel.
    ("Word_Status", "ステータス", "Status"),
    ("Word_SkillTree", "スキルツリー", "Skill Tree"),
    ("Word_SkillTreeTitle", "ページ ", "Page "),
    ("Word_CharaInfo1", "装備", "Equipment"),
    ("Word_CharaInfo2", "スキル", "Skills"),
    ("Word_CharaInfo3", "能力値", "Stats"),
    ("Word_None", "なし", "None"),
    ("Word_NotSet", "未設定", "Not set"),
    # value (Word_BasePoint+20)
    ("Word_BasePoint", "ツリー", "Tree"),
    # Word_Speed with the seconds ({0})
    ("Word_Speed", "{0}秒ごとに攻撃", "{0} s per attack"),
    # Skill tree item names by type.
    ("Word_Passive1", "HPアップ", "HP Up"),
    ("Word_Passive2", "SPアップ", "SP Up"),
    ("Word_Passive3", "攻撃力アップ", "Attack Up"),
    ("Word_Passive4", "防御力アップ", "Defense Up"),
    ("Word_Passive5", "霊攻撃アップ", "Spirit Attack Up"),
    ("Word_Passive6", "霊防御アップ", "Spirit Defense Up"),
    ("Word_Passive7", "能力アップ", "All-Round Up"),
    ("Word_Passive8", "スキル習得", "New Skill"),
    # Word_BaseTitleN + " + " + value
    ("Word_BaseTitle1", "HP", "HP"),
    ("Word_BaseTitle2", "SP", "SP"),
    ("Word_BaseTitle3", "攻撃力", "Attack"),
    ("Word_BaseTitle4", "防御力", "Defense"),
    ("Word_BaseTitle5", "霊攻撃", "Spirit Attack"),
    ("Word_BaseTitle6", "霊防御", "Spirit Defense"),
    # 【skill name】 + Word_GetSkill
    ("Word_GetSkill", "を習得する。", " can be learned."),
    ("Word_CPError", "キャラクターポイントが足りません。", "Not enough character points."),
    # Stage result announcements.
    ("Word_OpenSkill1", "百鬼夜行を退けた！\nスキルスロット4が解放された！", "The Night Parade is repelled!\nSkill slot 4 is now open!"),
    ("Word_OpenSkill2", "百鬼夜行を退けた！\nスキルスロット5が解放された！", "The Night Parade is repelled!\nSkill slot 5 is now open!"),
    ("Word_BigHyakkiEnd1", "大百鬼夜行を鎮めた！\nスキルスロット6と難易度「ハード」が解放された！",
     "The Great Night Parade is quelled!\nSkill slot 6 and the Hard level are now open!"),
    # Word_RewardMap + 【stage】、【stage】 + Word_RewardOpen
    ("Word_RewardMap", "ワールドマップに", "The way is open to "),
    ("Word_RewardOpen", "が現れた！", "."),
    # Online messages.
    ("Word_Online1", "接続が切れました。\n再ログインしています…", "The connection was lost.\nLogging in again..."),
    ("Word_Online2", "ログインしています…", "Logging in..."),
    ("Word_Online3", "ログインできませんでした。\n通信状況を確かめて、\nもう一度お試しください。",
     "Could not log in.\nPlease check your connection\nand try again."),
    ("Word_Online4", "アカウントを作成しています…", "Creating your account..."),
    ("Word_Online5", "アカウントを作成できませんでした。\n通信状況を確かめて、\nもう一度お試しください。",
     "Could not create an account.\nPlease check your connection\nand try again."),
    ("Word_Online6", "オンラインに接続しています…", "Connecting to online mode..."),
    # Statistics: label + separator + number.
    ("Word_Total1", "ゲームクリア回数", "Runs won"),
    ("Word_Total2", "獲得キャラクターポイント", "Character points earned"),
    ("Word_Total3", "獲得した魂", "Soul collected"),
    ("Word_Total4", "倒した妖怪の数", "Yokai defeated"),
    ("Word_Total5", "手に入れたアイテム", "Items found"),
    ("Word_Total6", "集めたアイテムの種類", "Kinds of items collected"),
    # Home: the coming Disaster's name; DaysLeftText with the days left ({0})
    ("DaysLeftTitle", "百鬼夜行 其の", "Night Parade "),
    ("DaysLeftText", "【{0}】日後に百鬼夜行が来る", "{0} days until the Night Parade"),
    ("DaysLeftTextOne", "【1】日後に百鬼夜行が来る", "1 day until the Night Parade"),
    ("DaysLeftTextNone", "今夜、百鬼夜行が来る", "The Night Parade comes tonight"),
    # Title screen; Title_Tapped takes the number of taps.
    ("Title_Name", "夜凪 ヨルナギ", "YORUNAGI"),
    ("Title_Tagline", "<color=orange>夜凪</color>  ·  妖怪と刃の一夜", "<color=orange>Yorunagi</color>  ·  A night of yokai and steel"),
    ("Title_Start", "はじめる", "START"),
    ("Title_Prompt", "画面をタップしてはじめよう", "Tap the button to begin"),
    ("Title_Tapped", "<color=lime>タップしました</color> ×{0}", "<color=lime>Tapped</color> ×{0}"),
    ("Title_BackKey", "<color=yellow>戻るキー</color>が押されました", "<color=yellow>Back key</color> pressed"),
    # House ads: the badge, the banner's play button, the video's countdown ({0} seconds) and the
    # four features they promote (headline, line below).
    ("Ad_Badge", "広告", "AD"),
    ("Ad_Title", "夜凪", "Yorunagi"),
    ("Ad_Play", "▶ 遊ぶ", "▶ Play"),
    ("Ad_Countdown", "報酬獲得まで あと {0} 秒", "Reward in {0} s"),
    ("Ad_Headline1", "三度の百鬼夜行を乗り越えろ", "Survive three Night Parades"),
    ("Ad_Subline1", "ハードモードで真の妖怪が待つ", "True yokai wait in Hard mode"),
    ("Ad_Headline2", "オンラインステージ配信中", "Online stages are live"),
    ("Ad_Subline2", "固定レベルで腕試し", "Test your skill at a fixed level"),
    ("Ad_Headline3", "スキルツリーで強くなれ", "Grow on the skill trees"),
    ("Ad_Subline3", "侍・忍者・僧、それぞれの道", "Samurai, Ninja and Monk, each their own way"),
    ("Ad_Headline4", "EXオプションを厳選しよう", "Hunt for EX options"),
    ("Ad_Subline4", "装備に最大4つのEX効果", "Up to four EX effects on every item"),
]

# Normal option lines; {n} take the numbers the item window passes in order.
NORMAL_OPTION_TEXTS = [
    ("攻撃力+{0}%", "Attack +{0}%"),
    ("霊攻撃+{0}%", "Spirit Attack +{0}%"),
    ("毒耐性+{0}%", "Poison Resistance +{0}%"),
    ("麻痺耐性+{0}%", "Paralysis Resistance +{0}%"),
    ("火耐性+{0}%", "Fire Resistance +{0}%"),
    ("雷耐性+{0}%", "Thunder Resistance +{0}%"),
    ("水耐性+{0}%", "Water Resistance +{0}%"),
    ("毒耐性+{0}% 麻痺耐性+{1}%", "Poison Res. +{0}% / Paralysis Res. +{1}%"),
    ("火耐性+{0}% 雷耐性+{1}% 水耐性+{2}%", "Fire Res. +{0}% / Thunder Res. +{1}% / Water Res. +{2}%"),
    ("会心率+{0}%", "Critical Rate +{0}%"),
    ("会心ダメージ+{0}%", "Critical Damage +{0}%"),
    ("スキルダメージ+{0}%", "Skill Damage +{0}%"),
    ("HP+{0}%", "HP +{0}%"),
    ("SP+{0}%", "SP +{0}%"),
    ("HP+{0}% SP+{1}%", "HP +{0}% / SP +{1}%"),
    ("会心率+{0}% 会心ダメージ+{1}%", "Critical Rate +{0}% / Critical Damage +{1}%"),
]
NORMAL_OPTION_ARGUMENTS = [1, 1, 1, 1, 1, 1, 1, 2, 3, 1, 1, 1, 1, 1, 2, 2]

# EX option lines, one number each; 000 is the fallback for an unknown option.
EX_OPTION_TEXTS = [
    ("不明な効果+{0}", "Unknown effect +{0}"),
    ("HP+{0}%", "HP +{0}%"),
    ("SP+{0}%", "SP +{0}%"),
    ("攻撃力+{0}%", "Attack +{0}%"),
    ("防御力+{0}%", "Defense +{0}%"),
    ("霊攻撃+{0}%", "Spirit Attack +{0}%"),
    ("霊防御+{0}%", "Spirit Defense +{0}%"),
    ("毒耐性+{0}%", "Poison Resistance +{0}%"),
    ("麻痺耐性+{0}%", "Paralysis Resistance +{0}%"),
    ("火耐性+{0}%", "Fire Resistance +{0}%"),
    ("雷耐性+{0}%", "Thunder Resistance +{0}%"),
    ("水耐性+{0}%", "Water Resistance +{0}%"),
    ("会心率+{0}%", "Critical Rate +{0}%"),
    ("会心ダメージ+{0}%", "Critical Damage +{0}%"),
    ("敵を倒すたびHP{0}%回復", "Restore {0}% HP per defeated enemy"),
    ("敵を倒すたびSP{0}%回復", "Restore {0}% SP per defeated enemy"),
    ("受けるダメージ-{0}%", "Damage taken -{0}%"),
    ("スキルダメージ+{0}%", "Skill Damage +{0}%"),
]

# Descriptions of the online stages published by default, by stage number.
ONLINE_STAGE_TEXTS = {
    1: ("満月の夜にだけ開く、腕試しの道。\n決められたレベルで、どこまで進めるか試してみよう。",
        "A proving road that opens only under the full moon.\nSee how far you get at the set level."),
    10: ("妖狐たちが宴を開いている。\n化かされぬよう気をつけて、宝を持ち帰ろう。",
         "The fox spirits are holding a feast.\nDon't let them trick you, and bring their treasure home."),
    11: ("荒れた海に海坊主が現れた。\n水の技に備えて挑もう。",
         "An Umibozu has risen from the stormy sea.\nCome ready for water techniques."),
    12: ("大江山の鬼たちが酒盛りをしている。\n酔った鬼ほど手強いものはない。",
         "The ogres of Mount Oe are drinking deep.\nNothing is fiercer than a drunken ogre."),
    13: ("雷神が天から降りてきた。\n雷への備えなしには勝てない、上級者向けの試練。",
         "The Thunder God has come down from the sky.\nA trial for veterans: without thunder resistance, there is no winning."),
}
