#!/usr/bin/env python3
"""Compare the readings in core/BuiltinProblems.cpp with an SKK dictionary.

Prints one line per idiom whose reading the dictionary does not confirm.
A missing entry is not necessarily wrong; it means a person should look again.
"""
import pathlib
import re
import sys

ROOT = pathlib.Path(__file__).resolve().parent.parent
TABLE = ROOT / "core" / "BuiltinProblems.cpp"
JISYO = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else "/usr/share/skk/SKK-JISYO.L")

ROW = re.compile(r'^\s*\{"([^"]*)",\s*"([^"]*)",\s*"([^"]*)"\},\s*//\s*(\d+)\s*$')


def read_table():
    rows = []
    for line in TABLE.read_text(encoding="utf-8").splitlines():
        m = ROW.match(line)
        if m:
            rows.append((int(m.group(4)), m.group(1), m.group(2)))
    return rows


def spellings(idiom):
    # The dictionary may write 々 out as the repeated kanji, or the other way round.
    out = {idiom}
    expanded = []
    for ch in idiom:
        expanded.append(expanded[-1] if ch == "々" and expanded else ch)
    out.add("".join(expanded))
    return out


def load_jisyo(wanted):
    # Reverse index: spelling -> readings, restricted to the spellings we ask about.
    found = {}
    text = JISYO.read_bytes().decode("euc_jis_2004", errors="replace")
    for line in text.splitlines():
        if not line or line.startswith(";"):
            continue
        reading, _, rest = line.partition(" /")
        for cand in rest.split("/"):
            word = cand.split(";", 1)[0]
            if word in wanted:
                found.setdefault(word, set()).add(reading)
    return found


def main():
    rows = read_table()
    wanted = set()
    for _, idiom, _ in rows:
        wanted |= spellings(idiom)
    found = load_jisyo(wanted)

    missing = mismatched = 0
    for num, idiom, reading in rows:
        dict_readings = set()
        for s in spellings(idiom):
            dict_readings |= found.get(s, set())
        if not dict_readings:
            missing += 1
            print(f"{num:3d} {idiom} {reading}: not in dictionary")
        elif reading not in dict_readings:
            mismatched += 1
            print(f"{num:3d} {idiom} {reading}: dictionary has {', '.join(sorted(dict_readings))}")
    print(f"{len(rows)} rows, {missing} missing, {mismatched} mismatched")
    return 0


if __name__ == "__main__":
    sys.exit(main())
