#!/usr/bin/env python3
"""The check of tools/regenerate.py catches a hand edit of a generated file and names its generator."""

import pathlib
import shutil
import subprocess
import sys
import tempfile

ROOT = pathlib.Path(__file__).resolve().parents[1]
sys.path.insert(0, str(ROOT / "tools"))
import regenerate  # noqa: E402

# (generated file, a hand edit, the generator the check must name)
HAND_EDITS = [
    ("assets/UI/Edit/EditHeader.json", ('"style": "MiniLabel", "alignment"', '"style": "MiniLabel", "fontSize": 18, "alignment"'),
     "tools/scenes/item_edit.py"),
    ("assets/Tables/Entity_StageData.csv", ("1001,Stage0001,1,7", "1001,Stage0001,1,8"), "tools/content/gen_tables.py"),
]


def main():
    failures = []
    with tempfile.TemporaryDirectory(prefix="yorunagi-hand-edit-") as scratch:
        tree = pathlib.Path(scratch)
        for folder in regenerate.FOLDERS:
            shutil.copytree(ROOT / folder, tree / folder, ignore=shutil.ignore_patterns("__pycache__"))
        for path, (old, new), generator in HAND_EDITS:
            file = tree / path
            text = file.read_text(encoding="utf-8")
            assert old in text, f"{path}: the fixture no longer holds {old!r}"
            file.write_text(text.replace(old, new, 1), encoding="utf-8")
        result = subprocess.run([sys.executable, "-B", str(ROOT / "tools" / "regenerate.py"), "--check", "--root", str(tree)],
                                capture_output=True, text=True)
        if result.returncode == 0:
            failures.append("the check passed a tree with hand-edited generated files")
        for path, _, generator in HAND_EDITS:
            if not any(path in line and generator in line for line in result.stderr.splitlines()):
                failures.append(f"{path}: the check did not name {generator}:\n{result.stderr}")
    for failure in failures:
        print(failure, file=sys.stderr)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
