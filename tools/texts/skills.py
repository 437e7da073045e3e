"""Player skill names and descriptions by skill id: (name jp, name en, text jp, text en), from the
skill records. The generator adds a line with the hits and element read from the skill table."""

import pathlib
import sys

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parents[1] / "content"))
import records  # noqa: E402

SKILLS = {r["id"]: (r["name"]["ja"], r["name"]["en"], r["text"]["ja"], r["text"]["en"]) for r in records.load("skills")}
