"""Story texts: row 0 the prologue, row 1 the ending. The story scene types one passage
at a time (joined here with "|"); the pictures change at passages 2 and 5."""

PROLOGUE_JP = [
    "かつて夜凪の国では、人と妖怪が\n昼と夜を分け合い、静かに暮らしていた。",
    "昼は人のもの、夜は妖怪のもの。\nその境が守られる限り、国の夜は凪いでいた。",
    "だがある夜、国の果ての闇の底で\n「常闇」と呼ばれる者が目を覚ました。",
    "常闇の呼び声に応え、妖怪たちは列をなし、\n三日ごとに人里へ押し寄せるようになった。",
    "人々はそれを「百鬼夜行」と呼び、\n戸を閉ざして震えるばかりだった。",
    "そんな時、三人の者が立ち上がる。\n刀を携えた侍、影に生きる忍、祈りを力に変える僧。",
    "百鬼夜行を三度退け、常闇を鎮めれば、\n夜凪の国に再び静かな夜が戻るという。",
    "いざ、夜の果てへ。\n夜凪奇譚、ここに始まる。",
]

PROLOGUE_EN = [
    "Long ago, in the land of Yorunagi, people and yokai\nshared the day and the night, and lived in peace.",
    "The day belonged to the people, the night to the yokai.\nWhile that line held, the nights of Yorunagi stayed calm.",
    "But one night, deep in the darkness at the edge of the land,\na being called Tokoyami awoke.",
    "Answering its call, the yokai formed a procession\nand began to descend on the villages every three days.",
    "People named it the Night Parade,\nand could only bar their doors and tremble.",
    "Then three rose to face it: a Samurai with his blade,\na Ninja of the shadows, a Monk whose prayers are power.",
    "Repel the Night Parade three times and quiet Tokoyami,\nand calm nights will return to Yorunagi.",
    "Onward, then, to the end of the night.\nThe Tale of Yorunagi begins.",
]

ENDING_JP = [
    "大百鬼夜行は崩れ去り、\n常闇の呼び声はついに途絶えた。",
    "列を失った妖怪たちは、\nそれぞれの山へ、川へ、闇へと帰っていく。",
    "東の空が白み、\n長い夜が、ようやく明けた。",
    "昼は人に、夜は妖怪に。\n夜凪の国に、古い約束が戻ってきた。",
    "けれど闇が消えたわけではない。\n夜が来るたび、この旅の話は語り継がれるだろう。",
]

ENDING_EN = [
    "The Great Night Parade crumbles,\nand Tokoyami's call falls silent at last.",
    "Without their procession, the yokai drift home\nto their mountains, their rivers, their shadows.",
    "The eastern sky grows pale,\nand the long night ends at last.",
    "The day for the people, the night for the yokai.\nThe old promise returns to Yorunagi.",
    "Yet the darkness is not gone for good.\nWhenever night falls, this journey will be told again.",
]

STORIES = [
    (PROLOGUE_JP, PROLOGUE_EN),
    (ENDING_JP, ENDING_EN),
]
