"""Labels of the run's scenes: title, character select, story, home and game end."""

SCENE_WORDS = [
    # Title.
    ("Word_TitleStart", "はじめる", "START"),
    ("Word_TitleTap", "ボタンを押して旅に出よう", "Press the button to set out"),
    ("Word_TitleOption", "メニュー", "Menu"),
    ("Word_TitleSound", "サウンド", "Sound"),
    ("Word_SoundOn", "オン", "On"),
    ("Word_SoundOff", "オフ", "Off"),
    ("Word_Help", "ヘルプ", "Help"),
    ("Word_Credit", "クレジット", "Credits"),
    ("Word_Review", "レビューを書く", "Rate the game"),
    ("Word_Privacy", "プライバシーポリシー", "Privacy policy"),
    ("Word_MoreApps", "その他のアプリ", "More apps"),
    ("Word_Close", "閉じる", "Close"),
    ("Word_Back", "戻る", "Back"),
    ("Word_AppEnd", "ゲームを終了しますか？", "Quit the game?"),
    ("Word_AppEndOk", "終了する", "Quit"),
    ("Word_Cancel", "キャンセル", "Cancel"),
    ("Word_CreditText", "夜凪 ヨルナギ\n\n企画・プログラム　夜凪開発チーム\n"
     "絵　Game Icons（CC BY 3.0）\nLorc、Delapouite ほか（game-icons.net）\n"
     "Fluent Emoji Flat（MIT）Microsoft\n"
     "文字　Noto Sans CJK JP\n音楽・効果音　コードで合成\n\n遊んでくれてありがとう！",
     "Yorunagi\n\nDesign and code: the Yorunagi team\n"
     "Pictures: Game Icons (CC BY 3.0) by Lorc,\n"
     "Delapouite and others, game-icons.net;\n"
     "Fluent Emoji Flat (MIT) by Microsoft\n"
     "Type: Noto Sans CJK JP\nMusic and sound: synthesised by code\n\nThank you for playing!"),
    # Character select.
    ("Word_PlayerSelect", "旅立つ者を選べ", "Choose who sets out"),
    ("Word_GameLvNormal", "ノーマル", "Normal"),
    ("Word_Decide", "この者で旅立つ", "Set out"),
    ("Word_Param1", "攻撃", "Attack"),
    ("Word_Param2", "霊力", "Spirit"),
    ("Word_Param3", "防御", "Defense"),
    ("Word_Param4", "補助", "Support"),
    # Story.
    ("Word_Skip", "スキップ", "Skip"),
    ("Word_TapNext", "タップで次へ", "Tap to go on"),
    # Home.
    ("Word_Edit", "編成", "Gear"),
    ("Word_Option", "設定", "Options"),
    ("Word_OnlineMode", "オンライン", "Online"),
    ("Word_OnlineNotReady", "オンラインステージは\nまだ遊べません。", "Online stages are\nnot available yet."),
    # Online.
    ("Word_News", "お知らせ", "News"),
    ("Word_OnlineStageList", "オンラインステージ", "Online stages"),
    ("Word_ChallengeLv", "挑戦レベル", "Character level"),
    ("Word_PickUpItems", "注目のアイテム", "Featured items"),
    ("Word_PickUpUpdate", "このイベントを見るには\nゲームを更新してください。", "Update the game\nto see this event."),
    ("Word_ReLogin", "再ログイン", "Log in again"),
    ("Word_EditCharacter", "キャラクター", "Character"),
    ("Word_EditItem", "アイテム", "Items"),
    ("Word_EditSkill", "スキル", "Skills"),
    ("Word_StageStart", "出発する", "Set out"),
    ("Word_StageWave", "ウェーブ数 {0}", "Waves: {0}"),
    ("Word_StageLv", "推奨レベル", "Level"),
    ("Word_EventDisaster", "百鬼夜行に挑む", "Face the Night Parade"),
    ("Word_EventRandom", "妖気が漂う場所を見つけた！", "A place thick with yokai has appeared!"),
    ("Word_EventRandomGo", "向かう", "Go"),
    ("Word_EventRandomCost", "向かうと1日が過ぎる", "Going there costs a day"),
    ("Word_EventRandomLater", "やめておく", "Not now"),
    ("Word_Statistics", "戦績", "Statistics"),
    ("Word_GiveUp", "旅をあきらめる", "Give up the run"),
    ("Word_GiveUpQuestion", "この旅をあきらめて\nキャラクター選択に戻りますか？\n(報酬はもらえません)",
     "Give up this run and return\nto character select?\n(No rewards are paid.)"),
    ("Word_GiveUpOk", "あきらめる", "Give up"),
    ("Word_TitleBack", "タイトルへ戻る", "Back to the title"),
    ("Word_Next", "次へ", "Next"),
    ("Word_LinkFailed", "ページを開けませんでした", "The page could not be opened"),
    ("Word_TutorialStart", "はじめる", "Let's go"),
    ("Word_Tutorial1", "ワールドマップの光る地点をタップしてステージに挑もう。\n"
     "ステージに向かうと1日が過ぎる。\n残り日数が0になると百鬼夜行がやってくる。\n"
     "百鬼夜行を3回退ければ旅は勝利だ！",
     "Tap a glowing point on the world map to enter a stage.\n"
     "Each stage you set out for costs one day.\nWhen no day is left, the Night Parade comes.\n"
     "Repel it three times to win the run!"),
    ("Word_Tutorial2", "戦いは自動で進む。上のゲージがHP、下がSP。\n"
     "画面下のスキルボタンはSPを使い、使うとクールタイムが始まる。\n"
     "敵の攻撃に合わせてスキルを使い、一体ずつ倒していこう。",
     "Battles fight themselves. The upper gauge is HP, the lower one SP.\n"
     "The skill buttons at the bottom cost SP and then cool down.\n"
     "Time your skills to the enemy's attacks; beat them one by one."),
    ("Word_Tutorial3", "戦いの後は進む道を選ぶ。回復、アイテム、さらなる戦い…\n"
     "ステージの最後には強敵が待つ。\n手に入れた装備は「編成」で身につけよう。\n"
     "旅が終わるとキャラクターポイントでスキルツリーを育てられる。",
     "After a battle, choose your route: healing, items, or more fights...\n"
     "A strong foe waits at the end of each stage.\nPut on what you find under \"Gear\".\n"
     "When the run ends, character points grow your skill tree."),
    # Game end.
    ("Word_GameEnd", "旅は終わった…", "The run is over..."),
    ("Word_GameClear", "夜凪の国に平和が戻った！", "Peace returns to Yorunagi!"),
    ("Word_RewardTitle", "獲得キャラクターポイント", "Character points earned"),
    ("Word_RewardSum", "合計", "Total"),
    ("Word_Ok", "OK", "OK"),
]

SCENE_WORDS += [
    ("Word_SaveNoticeOk", "わかった", "Got it"),
]

# Stage scene: route choice, boss banner, result and game over.
SCENE_WORDS += [
    ("Word_StageRouteTitle", "道を選べ", "Choose your path"),
    ("Word_StageRouteHint", "見える道はひとつ。残るふたつは夜の闇の中。", "One road shows what waits; two are hidden in the night."),
    ("Word_StageRouteHp", "HP回復", "HP restored"),
    ("Word_StageRouteSp", "SP回復", "SP restored"),
    ("Word_StageRouteHpSp", "HP・SP回復", "HP & SP restored"),
    ("Word_StageRouteItem", "アイテム", "An item"),
    ("Word_StageRouteTrap", "罠", "A trap"),
    ("Word_StageBoss", "強敵出現", "BOSS"),
    ("Word_StageBossSub", "強大な妖怪が行く手をふさぐ", "A great yokai bars the way"),
    ("Word_StageClear", "ステージクリア", "STAGE CLEAR"),
    ("Word_StageResultSoul", "魂", "Soul"),
    ("Word_StageResultItems", "アイテム", "Items"),
    ("Word_StageGameOver", "敗北", "GAME OVER"),
    ("Word_StageGameOverSub", "夜に呑まれた…手に入れたものは残っている。", "The night swallowed you. Everything you gained is kept."),
]
