"""Help pages of the title menu: (title jp, text jp, title en, text en). Topic 2 is the
battle-state page, shown in its own window."""

H = "<color=#ffc800ff>"
E = "</color>"

HELP = [
    ("旅の流れ",
     f"""{H}■ 夜凪の旅{E}
侍・忍・僧の三人から一人を選び、旅に出ます。
ホームのワールドマップからステージを選んで挑み、妖怪を倒して強くなりましょう。

{H}■ 残り日数{E}
旅は残り3日から始まります。
ステージに挑む・ランダムステージを受けるたびに1日が過ぎます。
日数が0になると百鬼夜行がやって来ます。

{H}■ 旅の終わり{E}
百鬼夜行を3度退ければ旅は成功です。
百鬼夜行に敗れると、その場で旅は終わります。
旅が終わると、退けた百鬼夜行とクリアしたランダムステージに応じてキャラクターポイントがもらえます。""",
     "How a Run Works",
     f"""{H}■ The journey{E}
Choose one of three heroes—the Samurai, the Ninja or the Monk—and set out.
Pick a stage on the world map at home, defeat the yokai there and grow stronger.

{H}■ Days left{E}
A run starts with 3 days left.
Each stage you start, and each random stage you accept, takes one day.
When no days are left, the Night Parade arrives.

{H}■ The end of a run{E}
Repel the Night Parade three times and the run is won.
Fall during a Night Parade and the run ends at once.
At the end of a run you earn character points for every Night Parade repelled and every random stage cleared."""),

    ("バトル中の状態",
     f"""{H}■ 状態異常{E}
妖怪の技を受けると、状態異常になることがあります。
<color=#b070ff>毒{E}：受けるダメージが1.25倍になる。
<color=#b070ff>猛毒{E}：受けるダメージが1.5倍になる。
<color=yellow>麻痺{E}：攻撃の間隔が2倍に延びる。
<color=yellow>強麻痺{E}：攻撃の間隔が3倍に延びる。
状態異常は回復スキルで治せます。装備の毒耐性・麻痺耐性でかかりにくくなります。

{H}■ 明鏡止水{E}
侍のスキルで心を研ぎ澄ませた状態です。
攻撃が霊攻撃になり、攻撃力のまま敵の霊防御に当たります。守りの固い妖怪に有効です。

{H}■ 能力アップ{E}
攻撃力・防御力・霊攻撃・霊防御が、小で20%、中で30%、大で40%上がります。
同じ能力の小・中・大は重ねがけできます。

{H}■ 効果の続く間{E}
状態は時間では消えず、そのバトルが終わるまで続きます。
次のバトルは、どの状態もない所から始まります。""",
     "Battle States",
     f"""{H}■ Ailments{E}
Some yokai techniques leave you with an ailment.
<color=#b070ff>Poison{E}: damage taken x1.25.
<color=#b070ff>Deadly Poison{E}: damage taken x1.5.
<color=yellow>Paralysis{E}: your attacks come twice as slowly.
<color=yellow>Heavy Paralysis{E}: your attacks come three times as slowly.
Cure ailments with recovery skills. Poison and paralysis resistance on your gear makes them less likely.

{H}■ Meikyo{E}
A state of perfect calm reached through a Samurai skill.
Your hits become spirit attacks: your attack power strikes the enemy's spirit defense. Good against heavily armored yokai.

{H}■ Stat boosts{E}
Attack, Defense, Spirit Attack and Spirit Defense rise by 20% (low), 30% (middle) or 40% (high).
The low, middle and high boosts of one stat stack.

{H}■ How long states last{E}
States do not wear off over time; they last until the battle ends.
Every battle starts with no states at all."""),

    ("バトルとスキル",
     f"""{H}■ 自動バトル{E}
バトルは自動で進みます。キャラクターは武器の攻撃間隔ごとに攻撃し、妖怪を一体ずつ倒していきます。

{H}■ スキル{E}
画面下のボタンでスキルを使えます。SPを消費し、使った後はクールタイムの間使えません。
攻撃スキルのほかに、HP回復・状態異常の回復・能力アップのスキルがあります。

{H}■ 物理と霊{E}
侍の刀は物理攻撃で敵の防御力に、僧の杖は霊攻撃で敵の霊防御に当たります。
忍はどちらも使いこなします。

{H}■ 属性{E}
火・雷・水の技は、相手の耐性の分だけダメージが減ります。水辺の妖怪に水は効きにくい、といった具合です。

{H}■ スキルスロット{E}
最初に使えるのは3枠です。難易度ノーマルで百鬼夜行を退けるたびに、4・5・6枠目が解放されます。""",
     "Battles and Skills",
     f"""{H}■ Automatic battles{E}
Battles play out on their own. Your hero strikes at the weapon's attack interval and fights the yokai one after another.

{H}■ Skills{E}
Tap the buttons at the bottom to use skills. A skill costs SP and then needs its cool time before it can be used again.
Besides attack skills there are skills that restore HP, cure ailments and boost your stats.

{H}■ Physical and spirit{E}
The Samurai's katana deals physical damage against defense; the Monk's staff deals spirit damage against spirit defense.
The Ninja is skilled in both.

{H}■ Elements{E}
Fire, thunder and water techniques lose damage by the target's resistance. Water does little to creatures of the water, and so on.

{H}■ Skill slots{E}
Three slots are open at first. Slots 4, 5 and 6 open each time you repel a Night Parade on Normal."""),

    ("ステージと分かれ道",
     f"""{H}■ ステージの進み方{E}
ステージはいくつかの道のりでできています。道のりを進むたびに、次の行き先を選べます。

{H}■ 行き先の種類{E}
・回復：HP、SP、またはその両方が全回復します。
・アイテム：アイテムを一つ見つけます。
・バトル：1〜5体の妖怪と戦います。
・罠：最大HPの25%か50%を失います。

{H}■ 最後の道のり{E}
ステージの最後ではボスが待ち構えています。倒せばステージクリアです。

HPとSPは道のりから道のりへ引き継がれます。回復の行き先を上手に使いましょう。""",
     "Stages and Routes",
     f"""{H}■ Moving through a stage{E}
A stage is a series of steps. After each step you choose where to go next.

{H}■ Kinds of route{E}
- Recovery: HP, SP or both are fully restored.
- Item: you find one item.
- Battle: you fight one to five yokai.
- Trap: you lose 25% or 50% of your maximum HP.

{H}■ The last step{E}
A boss waits at the end of every stage. Defeat it to clear the stage.

HP and SP carry over from step to step, so use the recovery routes wisely."""),

    ("百鬼夜行とランダムステージ",
     f"""{H}■ 百鬼夜行{E}
残り日数が0になると、妖怪の大行列「百鬼夜行」が押し寄せます。逃げることはできません。
退ければ残り日数は3日に戻ります。3度目の大百鬼夜行を鎮めれば旅は成功です。
敗れると旅はそこで終わります。

{H}■ ランダムステージ{E}
ステージを終えてホームに戻ると、時々ランダムステージが現れます。
受けると1日が過ぎますが、クリアすれば旅の終わりにキャラクターポイントが上乗せされます。
最初は1つ目だけ。百鬼夜行を一度退けると、ほかのランダムステージも現れるようになります。""",
     "Night Parades and Random Stages",
     f"""{H}■ The Night Parade{E}
When no days are left, the Night Parade—a great procession of yokai—descends on you. There is no escaping it.
Repel it and you have 3 days again. Quell the third, the Great Night Parade, and the run is won.
Lose, and the run ends there.

{H}■ Random stages{E}
When you come home from a stage, a random stage sometimes appears.
Accepting one takes a day, but clearing it adds character points at the end of the run.
Only the first appears at the start; after you repel a Night Parade the others can appear too."""),

    ("アイテムと装備",
     f"""{H}■ 装備の種類{E}
武器・鎧・籠手・魂・お供の5つを装備できます。
刀は侍、短刀は忍、杖は僧の武器です。お供の妖怪はステージに一緒について来ます。

{H}■ ランク{E}
アイテムには一般・希少・<color=orange>秘宝{E}・<color=lime>伝説{E}の4つのランクがあります。

{H}■ オプション{E}
アイテムによっては決まった効果（ノーマルオプション）を持っています。
さらに手に入れた時に、最大4つのEXオプションがランダムに付きます。同じものが重なることもあります。

{H}■ 持ち物とボックス{E}
持ち物は24個まで。あふれたアイテムは拾えません。
40個入るアイテムボックスが3つあるので、使わない物は預けておきましょう。""",
     "Items and Equipment",
     f"""{H}■ Equipment slots{E}
You can equip a weapon, armor, gauntlets, a soul and a pet.
Katana belong to the Samurai, daggers to the Ninja and staves to the Monk. Your pet yokai follows you into stages.

{H}■ Ranks{E}
Items come in four ranks: Common, Rare, <color=orange>Epic{E} and <color=lime>Legendary{E}.

{H}■ Options{E}
Some items carry a fixed effect, their normal option.
On top of that, up to four EX options are rolled when you find an item. The same option can appear more than once.

{H}■ Inventory and boxes{E}
The inventory holds 24 items; when it is full, new items are left behind.
Three item boxes hold 40 items each, so store what you are not using."""),

    ("強化・売却・移動",
     f"""{H}■ 強化{E}
魂を払って装備を強化すると、攻撃力や防御力が上がります。強化は必ず成功します。
どこまで強化できるかはアイテムごとに決まっています。

{H}■ 売却{E}
いらないアイテムは売って魂に換えられます。装備中やロック中のアイテムは売れません。

{H}■ ロック{E}
大切なアイテムはロックしておけば、うっかり売ったり移したりしません。

{H}■ まとめて選択{E}
複数選択を使えば、いくつものアイテムを一度に売ったり、ボックスへ移したりできます。""",
     "Build-up, Selling and Moving",
     f"""{H}■ Build-up{E}
Spend soul on build-up to raise your gear's attack or defense. A build-up always succeeds.
Each item has its own build-up limit.

{H}■ Selling{E}
Sell items you no longer need for soul. Equipped or locked items cannot be sold.

{H}■ Locking{E}
Lock your treasures so they are never sold or moved by mistake.

{H}■ Multi-select{E}
With multi-select you can sell several items at once, or move them to a box together."""),

    ("スキルツリー",
     f"""{H}■ キャラクターポイント{E}
旅が終わるたびに、キャラクターポイントがもらえます。

{H}■ スキルツリー{E}
ポイントを使ってスキルツリーの項目を開きます。
能力アップの項目はHPや攻撃力などを底上げし、スキル習得の項目は新しいバトルスキルを使えるようにします。
先の項目は、つながっている前の項目を開くと選べるようになります。

スキルツリーは三人それぞれにあり、旅が変わっても失われません。""",
     "Skill Tree",
     f"""{H}■ Character points{E}
You earn character points whenever a run ends.

{H}■ The skill tree{E}
Spend points to open items of the skill tree.
Stat items raise HP, attack and the like for good; skill items unlock new battle skills.
Later items become available once the items leading to them are open.

Each hero has a skill tree of their own, and it is kept from run to run."""),

    ("オンラインステージ",
     f"""{H}■ オンラインステージ{E}
ホームのオンラインボタンから、期間ごとに公開される特別なステージに挑めます。
初めての時は自動でアカウントが作られます。

{H}■ 決まったレベルで挑戦{E}
オンラインステージでは、ステージごとに決められたキャラクターレベルで戦います。
魂やアイテムは手に入りますが、経験値は入りません。日数も減りません。

{H}■ ハードのステージ{E}
旅を成功させた回数に応じて、ハードのオンラインステージも現れます。""",
     "Online Stages",
     f"""{H}■ Online stages{E}
Tap the Online button at home to take on special stages released from time to time.
An account is created for you the first time.

{H}■ A fixed level{E}
In an online stage you fight at the character level the stage sets.
You gain soul and items but no experience, and no days pass.

{H}■ Hard stages{E}
Hard online stages appear once you have won enough runs."""),

    ("難易度ハード",
     f"""{H}■ ハードの解放{E}
難易度ノーマルで大百鬼夜行を鎮めると、キャラクター選択でハードを選べるようになります。

{H}■ ハードの旅{E}
妖怪たちは格段に強くなり、手に入る報酬も増えます。
ノーマルとは別に、ハードのステージクリアが記録されます。

ハードの大百鬼夜行の先には、まだ見ぬ常闇の地が待っています。""",
     "Hard Level",
     f"""{H}■ Unlocking Hard{E}
Quell the Great Night Parade on Normal and you can choose Hard at character select.

{H}■ A Hard run{E}
The yokai grow far stronger, and so do the rewards.
Stage clears on Hard are recorded apart from those on Normal.

Beyond the Great Night Parade on Hard lie the lands of Endless Night, still unseen."""),
]
