"""What the game tells the player about the save file: the notices at the start and the strip
shown when a save fails. A reason completes "{0}" of Word_SaveFailed, Word_SaveNotKeptAside and
Word_SaveBackupNotKeptAside, so it is a phrase without a closing full stop."""

SAVE_WORDS = [
    # At the start, one line per thing that happened; a file name follows the "...as:" lines.
    ("Word_SaveMissingFromBackup", "セーブデータが見つからなかったため、\nバックアップから復元しました。",
     "The save file was missing, so your\nprogress was restored from its backup."),
    ("Word_SaveFromBackup", "セーブデータが読めなかったため、\nバックアップから復元しました。",
     "The save could not be read and was\nrestored from its backup."),
    ("Word_SaveStartedEmpty", "セーブデータが読めなかったため、\n新しいデータで始めます。",
     "The save could not be read,\nso the game starts anew."),
    ("Word_SaveKeptAside", "読めなかったファイルは別名で残しました：", "The file was kept aside as:"),
    ("Word_SaveNotKeptAside", "ファイルを移せないため、このセッションでは保存しません。\n（{0}）",
     "It could not be moved aside ({0}), so nothing will be saved this session."),
    ("Word_SaveBackupKeptAside", "バックアップが読めなかったため、\n上書きする前に別名で残しました：",
     "The backup could not be read; it was kept\naside before a save replaces it, as:"),
    ("Word_SaveBackupAsideAs", "読めなかったバックアップの別名：", "The backup was kept aside as:"),
    ("Word_SaveBackupNotKeptAside", "バックアップが読めず移せないため、そのまま残します。\n（{0}）",
     "The backup could not be read nor moved aside ({0}); it is left as it is."),
    # During play, at the top of the screen.
    ("Word_SaveFailed", "進行状況を保存できませんでした：{0}。", "Your progress could not be saved: {0}."),
    ("Word_SaveWorksAgain", "進行状況をまた保存できるようになりました。", "Your progress is being saved again."),
    ("Word_SaveReasonReadOnly", "保存先のフォルダが読み取り専用です", "the save folder is read-only"),
    ("Word_SaveReasonNoAccess", "保存先のフォルダに書き込む権限がありません", "the game may not write to the save folder"),
    ("Word_SaveReasonDiskFull", "ディスクの空きがありません", "the disk is full"),
    ("Word_SaveReasonTooLarge", "ファイルがシステムの大きさの上限を超えます", "the file would pass the system's size limit"),
    ("Word_SaveReasonFileKept", "読めなかったセーブデータを上書きしないためです",
     "the save file that could not be read is kept as it is"),
    ("Word_SaveReasonWriteError", "ファイルを書き込めませんでした", "the file could not be written"),
]
