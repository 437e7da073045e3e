"""Labels of the character panel, the skill tree and the skill loadout panel."""

CHARACTER_PANEL_WORDS = [
    # Equipment page: one label per slot.
    ("Word_EquipSlot1", "武器", "Weapon"),
    ("Word_EquipSlot2", "防具", "Clothes"),
    ("Word_EquipSlot3", "籠手", "Gauntlets"),
    ("Word_EquipSlot4", "魂", "Soul"),
    ("Word_EquipSlot5", "使い魔", "Pet"),
    # Status page: one label per value, in the page's order.
    ("Word_StatusName0", "レベル", "Level"),
    ("Word_StatusName1", "次のレベルまで", "Next level in"),
    ("Word_StatusName2", "HP", "HP"),
    ("Word_StatusName3", "SP", "SP"),
    ("Word_StatusName4", "攻撃速度", "Attack speed"),
    ("Word_StatusName5", "攻撃力", "Attack"),
    ("Word_StatusName6", "防御力", "Defense"),
    ("Word_StatusName7", "霊攻撃", "Spirit Attack"),
    ("Word_StatusName8", "霊防御", "Spirit Defense"),
    ("Word_StatusName9", "毒耐性", "Poison resist."),
    ("Word_StatusName10", "麻痺耐性", "Paralysis resist."),
    ("Word_StatusName11", "火耐性", "Fire resist."),
    ("Word_StatusName12", "雷耐性", "Thunder resist."),
    ("Word_StatusName13", "水耐性", "Water resist."),
    ("Word_StatusName14", "会心率", "Critical rate"),
    ("Word_StatusName15", "会心ダメージ", "Critical damage"),
    # Skill tree detail window.
    ("Word_TreeCost", "必要ポイント", "Points needed"),
    ("Word_TreeOpened", "解放済み", "Opened"),
    ("Word_TreeOpen", "解放する", "Open"),
    # Skill loadout panel.
    ("Word_SkillLoadout", "セット中のスキル", "Skill loadout"),
    ("Word_SkillSet", "セットする", "Set"),
    ("Word_SkillSetQuestion", "どのスロットにセットしますか？", "Put it in which slot?"),
    ("Word_SlotLocked", "未解放", "Locked"),
]
