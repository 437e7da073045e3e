"""The content records: one record per yokai, item, skill, tree item type and stage, in one data
file per kind under tools/content/records/. Every generator reads its content from here; see
docs/adding-content.md. A broken file stops the generators with the file, the record and the field."""

import json
import pathlib
import sys

FOLDER = pathlib.Path(__file__).resolve().parent / "records"
ELEMENTS = {"none": 0, "fire": 1, "thunder": 2, "water": 3}

# kind -> (the key that tells records apart, fields every record has)
REQUIRED = {
    "yokai": ("id", ["cpp", "name", "picture", "body", "element"]),
    "items": ("id", ["cpp", "name", "picture"]),
    "skills": ("id", ["name", "text", "picture", "cool", "cost"]),
    "tree": ("type", ["key", "picture"]),
    "stages": ("stage", ["name"]),
}
KINDS = {"power": 0, "spirit": 1}


def fail(kind, problem):
    sys.exit(f"tools/content/records/{kind}.json: {problem}")


def load(kind):
    """The records of one kind in file order, checked: unique keys, required fields, names in both languages."""
    path = FOLDER / f"{kind}.json"
    try:
        records = json.loads(path.read_text(encoding="utf-8"))["records"]
    except (OSError, ValueError, KeyError) as error:
        fail(kind, f"cannot be read ({error})")
    key, fields = REQUIRED[kind]
    seen = set()
    for index, record in enumerate(records):
        where = f"record {index + 1} ({key} {record.get(key)})"
        for field in [key] + fields:
            if field not in record:
                fail(kind, f"{where}: field \"{field}\" is missing")
        if record[key] in seen:
            fail(kind, f"{where}: {key} {record[key]} is used twice")
        seen.add(record[key])
        if "name" in record and not (record["name"].get("ja") and record["name"].get("en")):
            fail(kind, f"{where}: field \"name\" needs both \"ja\" and \"en\"")
        if "text" in record and not (record["text"].get("ja") and record["text"].get("en")):
            fail(kind, f"{where}: field \"text\" needs both \"ja\" and \"en\"")
        if "kind" in record and record["kind"] not in KINDS:
            fail(kind, f"{where}: field \"kind\": {record['kind']!r} is not one of {', '.join(KINDS)}")
        if "element" in record and record["element"] not in ELEMENTS:
            fail(kind, f"{where}: field \"element\": {record['element']!r} is not one of {', '.join(ELEMENTS)}")
    return records


def by_id(kind):
    return {record["id"]: record for record in load(kind)}


def stages(kind):
    """Stage number -> record of one stage kind (world, random, disaster, online), by number."""
    found = {}
    for record in load("stages"):
        stage_kind, number = record["stage"].split()
        if stage_kind == kind:
            found[int(number)] = record
    return dict(sorted(found.items()))
