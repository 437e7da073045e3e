"""Labels of the edit area's panels: items, their commands and windows."""

EDIT_WORDS = [
    # Header: share and the rewarded video (the share sheet is the clipboard on a desktop).
    ("Word_Share", "シェア", "Share"),
    ("Word_ShareDone", "画像を保存し、文章をコピーしました\n{0}", "Picture saved and text copied\n{0}"),
    ("Word_ShareError", "画像を保存できませんでした", "The picture could not be saved"),
    ("Word_MovieAd", "動画で\n獲得2倍", "Video\n2x loot"),
    ("Word_MovieAdDone", "獲得2倍\n発動中", "2x loot\nready"),
    # Item panel: list switches, grid commands.
    ("Word_BoxNo1", "1", "1"),
    ("Word_BoxNo2", "2", "2"),
    ("Word_BoxNo3", "3", "3"),
    ("Word_ItemSort", "並べ替え", "Sort"),
    ("Word_MultiSelect", "まとめて選択", "Select"),
    ("Word_MultiSelectMessage", "売却・移動するアイテムを選んでください", "Pick the items to sell or move"),
    ("Word_SortTitle", "並べ替え", "Sort by"),
    ("Word_SortTypeDesc", "種類 降順", "Type (desc.)"),
    ("Word_SortRankDesc", "ランク 降順", "Rank (desc.)"),
    ("Word_SortBuildDesc", "強化値 降順", "Build-up (desc.)"),
    ("Word_SortTypeAsc", "種類 昇順", "Type (asc.)"),
    ("Word_SortRankAsc", "ランク 昇順", "Rank (asc.)"),
    ("Word_SortBuildAsc", "強化値 昇順", "Build-up (asc.)"),
    # Info window commands and the lock.
    ("Word_CommandBuild", "強化", "Build-up"),
    ("Word_CommandEquip", "装備", "Equip"),
    ("Word_CommandSell", "売却", "Sell"),
    ("Word_CommandMove", "移動", "Move"),
    ("Word_Locked", "ロック中", "Locked"),
    ("Word_Unlocked", "ロック", "Lock"),
    # Badges on the grid: one letter per equipment slot; the lock mark.
    ("Word_EquipBadge1", "武", "W"),
    ("Word_EquipBadge2", "防", "C"),
    ("Word_EquipBadge3", "籠", "G"),
    ("Word_EquipBadge4", "魂", "S"),
    ("Word_EquipBadge5", "獣", "P"),
    ("Word_LockMark", "鍵", "L"),
    # Modal window.
    ("Word_BuildCost", "必要ソウル", "Soul needed"),
    ("Word_SellPrice", "獲得ソウル", "Soul received"),
    ("Word_ToInventory", "持ち物へ", "To inventory"),
    ("Word_ToBox1", "ボックス1", "Box 1"),
    ("Word_ToBox2", "ボックス2", "Box 2"),
    ("Word_ToBox3", "ボックス3", "Box 3"),
]
