#!/usr/bin/python3
"""Make and check a bank of four-character idioms beyond the built-in ones.

The idioms, their readings and their school-grade classes are derived from
Debian's installed dictionaries: EDICT (package edict, entries tagged (yoji)),
KANJIDIC (package kanjidic, the G field and the readings) and SKK-JISYO.L
(package skkdic, readings). The data derived from EDICT and KANJIDIC is used
under the licence of the Electronic Dictionary Research and Development Group
(EDRDG), Creative Commons Attribution-ShareAlike 3.0.

EDICT's English glosses are printed for the person writing meanings and are
never written into the bank: only the first three columns come from here.

    dictionary_idioms.py candidates OUT.tsv
    dictionary_idioms.py check BANK.tsv [MORE.tsv ...]
    dictionary_idioms.py check --builtin
    dictionary_idioms.py regenerate BANK.tsv

A bank line is idiom<TAB>reading<TAB>class<TAB>meaning (UTF-8); lines that
start with # and blank lines are skipped.
"""
import argparse
import os
import pathlib
import re
import sys
import unicodedata

ROOT = pathlib.Path(__file__).resolve().parent.parent
BUILTIN = ROOT / "core" / "BuiltinProblems.cpp"
EDICT = pathlib.Path("/usr/share/edict/edict")
KANJIDIC = pathlib.Path("/usr/share/edict/kanjidic")
SKK = pathlib.Path("/usr/share/skk/SKK-JISYO.L")

CLASSES = ("小学校", "中学校", "常用外")  # index = grade rank
ITERATION = "々"
MEANING_MIN, MEANING_MAX = 7, 38
# Built-in rows whose meanings are fixed jokes or fixed wording; not judged.
BUILTIN_FIXED = {99, 100, 109, 152}

BUILTIN_ROW = re.compile(r'^\s*\{"([^"]*)",\s*"([^"]*)",\s*"([^"]*)"\},\s*//\s*(\d+)\s*$')
EDICT_LINE = re.compile(r"^(\S+) \[(\S+)\] /(.*)/$")
# Tags EDICT puts first on a line; they qualify that line's spelling or reading.
LINE_TAG = re.compile(r"^\((iK|ik|oK|ok|rK|rk|ateji|gikun|io|eK|ek|sK|sk|uK)\) ")
RARE_SPELLING = {"iK", "oK", "rK", "ateji"}
RARE_READING = {"ik", "ok", "rk"}
# Where EDICT's first reading of a spelling is not the usual one: the reading taken instead,
# still one of EDICT's lines for that spelling (the Heike's じょうしゃひっすい, also SKK's).
USUAL_READING = {"盛者必衰": "じょうしゃひっすい"}


# ---------------------------------------------------------------- characters

def to_hiragana(text):
    # Katakana ァ..ヶ sit exactly 0x60 above their hiragana.
    return "".join(chr(ord(c) - 0x60) if "ァ" <= c <= "ヶ" else c for c in text)


def is_hiragana(text):
    return bool(text) and all("ぁ" <= c <= "ゖ" for c in text)


def is_kanji(ch):
    return unicodedata.name(ch, "").startswith("CJK UNIFIED IDEOGRAPH")


def fits_cp932(text):
    # The game stores its texts in code page 932; the text must come back intact.
    try:
        return text.encode("cp932").decode("cp932") == text
    except UnicodeError:
        return False


def expand(idiom):
    # 々 stands for the kanji before it; most rules look at that kanji.
    out = []
    for ch in idiom:
        out.append(out[-1] if ch == ITERATION and out else ch)
    return "".join(out)


def spelling_problem(idiom):
    if len(idiom) != 4:
        return f"has {len(idiom)} characters, not 4"
    if idiom[0] == ITERATION:
        return "starts with 々"
    if not all(is_kanji(c) or c == ITERATION for c in idiom):
        return "has a character that is neither a kanji nor 々"
    if not fits_cp932(idiom):
        return "does not fit code page 932"
    return None


# -------------------------------------------------------------- dictionaries
# Each file is parsed at most once per run.

_cache = {}


def cached(fn):
    def wrapper():
        if fn.__name__ not in _cache:
            _cache[fn.__name__] = fn()
        return _cache[fn.__name__]
    return wrapper


@cached
def kanjidic():
    """kanji -> (grade or None, on readings, kun stems), readings in hiragana."""
    out = {}
    for line in KANJIDIC.read_bytes().decode("euc_jp").splitlines()[1:]:
        fields = line.split("{", 1)[0].split()
        if not fields:
            continue
        grade, on, kun = None, set(), set()
        for f in fields[2:]:
            if f in ("T1", "T2"):
                break  # what follows are readings used in names only
            if f[0] == "G" and f[1:].isdigit():
                grade = int(f[1:])
            elif "ァ" <= f[0] <= "ヶ":
                on.add(to_hiragana(f.strip("-")))
            elif "ぁ" <= f[0] <= "ゖ" or f[0] == "-":
                kun.add(f.strip("-").split(".")[0])
        out[fields[0]] = (grade, on, kun)
    return out


def grade_rank(ch):
    """0 = taught in 小学校 (G1-6), 1 = other 常用 (G8), 2 = outside 常用."""
    grade = kanjidic().get(ch, (None,))[0]
    if grade is not None and 1 <= grade <= 6:
        return 0
    return 1 if grade == 8 else 2


def idiom_rank(idiom):
    return max(grade_rank(c) for c in expand(idiom))


@cached
def skk():
    """From SKK-JISYO.L: kanji -> okuri-nasi readings, kanji -> okuri-ari
    stems, and the set of four-character words it can write."""
    nasi, ari, words = {}, {}, set()
    for line in SKK.read_bytes().decode("euc_jis_2004", errors="replace").splitlines():
        if not line or line.startswith(";"):
            continue
        head, _, rest = line.partition(" /")
        okuri = head[-1:].isascii() and head[-1:].isalpha()
        if okuri:
            head = head[:-1]
        if not is_hiragana(head):
            continue  # prefixes, suffixes and abbreviations
        table = ari if okuri else nasi
        for cand in rest.split("/"):
            word = cand.split(";", 1)[0]
            if len(word) == 1 and is_kanji(word):
                table.setdefault(word, set()).add(head)
            elif len(word) == 4 and not okuri:
                words.add(word)
    return nasi, ari, words


def usual(spelling):
    # This EDICT is sorted by code, so "listed first" says nothing; a
    # spelling SKK offers for conversion is taken as the usual one.
    return spelling in skk()[2]


@cached
def builtins():
    """Rows of the built-in table: (row, idiom, reading, meaning)."""
    rows = []
    for line in BUILTIN.read_text(encoding="utf-8").splitlines():
        m = BUILTIN_ROW.match(line)
        if m:
            rows.append((int(m.group(4)), m.group(1), m.group(2), m.group(3)))
    return rows


@cached
def edict_yoji():
    """EDICT lines tagged (yoji) that have a kanji spelling and a reading."""
    lines = []
    for n, raw in enumerate(EDICT.read_bytes().split(b"\n"), 1):
        if b"(yoji)" not in raw:
            continue  # decoding only these lines keeps the run short
        m = EDICT_LINE.match(raw.decode("euc_jp"))
        if not m:
            continue  # a kana-only headword
        form, reading, body = m.groups()
        tags = set()
        while (t := LINE_TAG.match(body)):
            tags.add(t.group(1))
            body = body[t.end():]
        popular = body.endswith("/(P)")
        if popular:
            body = body[:-4]
        lines.append(dict(n=n, form=form, reading=to_hiragana(reading),
                          tags=tags, body=body, popular=popular))
    return lines


# ------------------------------------------------------------------ variants

def order_key(idiom):
    # Same characters in another order, or 々 written out: one idiom.
    return "".join(sorted(expand(idiom)))


def kanji_variant_pair(a, b):
    # A character outside 常用 against a 常用 one (竜/龍, 断/斷, 託/托).
    return {grade_rank(a), grade_rank(b)} in ({0, 2}, {1, 2})


def is_variant(a, a_reading, b, b_reading):
    if order_key(a) == order_key(b):
        return True
    if a_reading != b_reading or len(a) != len(b):
        return False
    pairs = [(x, y) for x, y in zip(expand(a), expand(b)) if x != y]
    return bool(pairs) and all(kanji_variant_pair(x, y) for x, y in pairs)


class Union:
    def __init__(self, n):
        self.parent = list(range(n))

    def find(self, i):
        while self.parent[i] != i:
            self.parent[i] = self.parent[self.parent[i]]
            i = self.parent[i]
        return i

    def join(self, i, j):
        self.parent[self.find(i)] = self.find(j)

    def groups(self):
        out = {}
        for i in range(len(self.parent)):
            out.setdefault(self.find(i), []).append(i)
        return list(out.values())


# ---------------------------------------------------------------- candidates

def entries():
    """EDICT (yoji) lines grouped into entries, each with its usual spelling.

    This EDICT writes one line per spelling and reading; lines of one entry
    share the gloss text, so lines are joined by (gloss, reading) and by
    (gloss, spelling).
    """
    lines = edict_yoji()
    union = Union(len(lines))
    seen = {}
    for i, line in enumerate(lines):
        for key in (("r", line["body"], line["reading"]), ("f", line["body"], line["form"])):
            if key in seen:
                union.join(i, seen[key])
            seen[key] = i
    out = []
    for members in union.groups():
        group = [lines[i] for i in members]
        forms = {}
        for line in group:
            forms.setdefault(line["form"], []).append(line)
        usable = [f for f, ls in forms.items()
                  if spelling_problem(f) is None
                  and not any(ls_tags & RARE_SPELLING for ls_tags in (l["tags"] for l in ls))]
        # Lowest grade class first; then a popular (P) spelling, a usual one,
        # the first in the file.
        usable.sort(key=lambda f: (idiom_rank(f), not any(l["popular"] for l in forms[f]),
                                   not usual(f), forms[f][0]["n"]))
        for form in usable:
            readings = [l for l in forms[form]
                        if is_hiragana(l["reading"]) and fits_cp932(l["reading"])
                        and not l["tags"] & RARE_READING]
            if readings:
                best = min(readings, key=lambda l: (l["reading"] != USUAL_READING.get(form),
                                                    not l["popular"], l["n"]))
                out.append(dict(idiom=form, reading=best["reading"], rank=idiom_rank(form),
                                body=best["body"], popular=best["popular"], n=forms[form][0]["n"],
                                senses=len(re.findall(r"\(\d+\) ", best["body"])) or 1,
                                lines=len(group),
                                forms=set(forms)))
                break
    return out


@cached
def candidates():
    """idiom -> candidate; variants of one idiom and of built-ins removed.

    Also returns spelling -> usual spelling for the spellings that were merged.
    """
    nodes = entries()
    for row, idiom, reading, _ in builtins():
        nodes.append(dict(idiom=idiom, reading=reading, forms={idiom}, builtin=row))
    union = Union(len(nodes))
    seen = {}
    for i, node in enumerate(nodes):
        keys = {("order", order_key(f)) for f in node["forms"] | {node["idiom"]}}
        for key in keys:
            if key in seen:
                union.join(i, seen[key])
            seen[key] = i
    by_reading = {}
    for i, node in enumerate(nodes):
        by_reading.setdefault(node["reading"], []).append(i)
    for same in by_reading.values():
        for a in same:
            for b in same:
                if a < b and is_variant(nodes[a]["idiom"], nodes[a]["reading"],
                                        nodes[b]["idiom"], nodes[b]["reading"]):
                    union.join(a, b)
    chosen, alias = {}, {}
    for members in union.groups():
        group = [nodes[i] for i in members]
        builtin = [g for g in group if "builtin" in g]
        if builtin:
            for g in group:
                for f in g["forms"] | {g["idiom"]}:
                    alias.setdefault(f, ("builtin", builtin[0]["builtin"], builtin[0]["idiom"]))
            continue
        # Lower grade, then popular (P), usual, more senses, more spellings and
        # readings, first in the file.
        keep = min(group, key=lambda g: (g["rank"], not g["popular"], not usual(g["idiom"]),
                                         -g["senses"], -g["lines"], g["n"]))
        keep = dict(keep, merged=sorted({g["idiom"] for g in group} - {keep["idiom"]}))
        chosen[keep["idiom"]] = keep
        for g in group:
            for f in g["forms"] | {g["idiom"]}:
                if f != keep["idiom"]:
                    alias.setdefault(f, ("candidate", keep["idiom"]))
    return chosen, alias


def cmd_candidates(out_path):
    path = pathlib.Path(out_path).resolve()
    if ROOT in path.parents:
        # The file holds EDICT's glosses; they stay out of the repository.
        sys.exit(f"{path} is inside {ROOT}; write the candidates elsewhere (/work/bank)")
    chosen, _ = candidates()
    rows = sorted(chosen.values(), key=lambda c: (c["rank"], c["reading"], c["idiom"]))
    path.parent.mkdir(parents=True, exist_ok=True)
    with path.open("w", encoding="utf-8") as f:
        f.write("# idiom\treading\tclass\tEDICT part of speech and glosses "
                "(EDRDG, CC BY-SA 3.0; for reading only, never for the bank)\n")
        for c in rows:
            note = c["body"] + (f"  [merged: {', '.join(c['merged'])}]" if c["merged"] else "")
            f.write(f"{c['idiom']}\t{c['reading']}\t{CLASSES[c['rank']]}\t{note}\n")
    for rank, name in enumerate(CLASSES):
        print(f"{name}\t{sum(c['rank'] == rank for c in rows)}")
    print(f"total\t{len(rows)}\t-> {path}")
    return 0


# ------------------------------------------------------------ reading rule

def kanji_readings(ch):
    """Every reading the dictionaries give a kanji, in hiragana."""
    nasi, ari, _ = skk()
    _, on, kun = kanjidic().get(ch, (None, set(), set()))
    return nasi.get(ch, set()) | ari.get(ch, set()) | on | kun


def sound_changes(reading):
    # Readings inside compounds: voiced first kana, small っ for a last つちくき.
    out = {reading}
    first, rest = reading[0], reading[1:]
    if first in "かきくけこさしすせそたちつてとはひふへほ":
        out.add(chr(ord(first) + 1) + rest)
    if first in "はひふへほ":
        out.add(chr(ord(first) + 2) + rest)
    for r in list(out):
        if len(r) > 1 and r[-1] in "つちくき":
            out.add(r[:-1] + "っ")
    return out


def reading_segments(idiom, reading):
    """The kana each kanji stands for in the idiom's reading, when derivable.

    A split where every part is a dictionary reading is preferred; failing
    that, one part may be unknown (a reading the dictionaries lack) as long
    as the split is then unique.
    """
    chars = expand(idiom)
    options = [set().union(*map(sound_changes, kanji_readings(c))) for c in chars]
    found = []

    def walk(i, pos, parts, wildcard):
        if i == len(chars):
            if pos == len(reading):
                found.append(tuple(parts))
            return
        for r in options[i]:
            if reading.startswith(r, pos):
                walk(i + 1, pos + len(r), parts + [r], wildcard)
        if wildcard:
            for end in range(pos + 1, len(reading) + 1):
                walk(i + 1, end, parts + [reading[pos:end]], False)

    walk(0, 0, [], False)
    if not found:
        walk(0, 0, [], True)
        if len(set(found)) != 1:
            return []
    return sorted(set(found))


# Everyday grammatical words and endings: as readings of a kanji they would
# ban the usual wording of a definition (most built-in meanings end in こと;
# している holds てい, として holds とし), not hint at the answer.
GRAMMAR = {"こと", "もの", "ところ", "とき", "ため", "ほど", "まま", "さま", "ない",
           "よう", "そう", "これ", "それ", "から", "より", "して", "した", "てい",
           "とし", "よく", "よい", "でき"}


def giveaway_readings(idiom, reading, wide=False):
    """reading -> kanji: kana a meaning must not contain for this idiom.

    The kana each kanji stands for in the idiom's own reading, and the words
    SKK converts to exactly that kanji (okuri-nasi), 2+ kana, less GRAMMAR.
    wide=True is the first, broader rule, kept to compare: it adds SKK
    okuri-ari stems and KANJIDIC on and kun readings and keeps GRAMMAR; stems
    are word fragments (まな of 学ぶ matches さまざまな).
    """
    nasi, _, _ = skk()
    out = {}
    for split in reading_segments(idiom, reading):
        for ch, part in zip(expand(idiom), split):
            out.setdefault(part, ch)
    for ch in expand(idiom):
        for r in (kanji_readings(ch) if wide else nasi.get(ch, ())):
            out.setdefault(r, ch)
    return {r: ch for r, ch in out.items()
            if len(r) >= 2 and (wide or r not in GRAMMAR)}


# ------------------------------------------------------------------- checks

def meaning_problems(idiom, reading, meaning, wide=False):
    problems = []
    if not MEANING_MIN <= len(meaning) <= MEANING_MAX:
        problems.append(f"meaning has {len(meaning)} characters, not {MEANING_MIN}-{MEANING_MAX}")
    if meaning != meaning.strip():
        problems.append("meaning starts or ends with a space")
    if not fits_cp932(meaning):
        problems.append("meaning does not fit code page 932")
    own = sorted(set(expand(idiom)) & set(meaning), key=meaning.index)
    if own:
        problems.append(f"meaning contains the idiom's own {''.join(own)}")
    kana = to_hiragana(meaning)
    table = giveaway_readings(idiom, reading, wide)
    hits = [f"{r}({ch})" for r, ch in sorted(table.items()) if r in kana]
    if hits:
        problems.append(f"meaning spells a reading of its kanji: {' '.join(hits)}")
    return problems


def read_bank(path):
    """(line number, fields) for each data line."""
    rows = []
    for n, line in enumerate(pathlib.Path(path).read_text(encoding="utf-8").splitlines(), 1):
        if line.strip() and not line.startswith("#"):
            rows.append((n, line.split("\t")))
    return rows


def row_problems(fields, chosen, alias):
    """Problems of one row on its own, not counting the meaning rules."""
    if len(fields) != 4:
        return [f"has {len(fields)} tab-separated fields, not 4"]
    idiom, reading, cls, _ = fields
    problems = []
    if (p := spelling_problem(idiom)):
        problems.append(f"idiom {p}")
    if not is_hiragana(reading) or not fits_cp932(reading):
        problems.append("reading is not plain hiragana")
    if cls not in CLASSES:
        problems.append(f"class {cls!r} is not one of {'/'.join(CLASSES)}")
    if idiom in chosen:
        c = chosen[idiom]
        if reading != c["reading"]:
            problems.append(f"reading should be {c['reading']}")
        if cls != CLASSES[c["rank"]]:
            problems.append(f"class should be {CLASSES[c['rank']]}")
    elif alias.get(idiom, ("",))[0] == "builtin":
        problems.append(f"is built-in row {alias[idiom][1]} {alias[idiom][2]} or a variant of it")
    elif idiom in alias:
        problems.append(f"is written {alias[idiom][1]} in the candidate list")
    else:
        problems.append("is not an EDICT (yoji) candidate")
    for row, b_idiom, b_reading, _ in builtins():
        if idiom not in alias and is_variant(idiom, reading, b_idiom, b_reading):
            problems.append(f"is built-in row {row} {b_idiom} or a variant of it")
    return problems


def cmd_check(paths):
    chosen, alias = candidates()
    builtin_meanings = {m: row for row, _, _, m in builtins()}
    # Rows already read, indexed so that a long bank stays quick.
    by_idiom, by_order, by_reading, by_meaning = {}, {}, {}, {}
    count = bad = 0
    for path in paths:
        for n, fields in read_bank(path):
            count += 1
            label = f"{path}:{n}"
            problems = row_problems(fields, chosen, alias)
            if len(fields) == 4:
                idiom, reading, _, meaning = fields
                problems += meaning_problems(idiom, reading, meaning)
                if meaning in builtin_meanings:
                    problems.append(f"meaning is that of built-in row {builtin_meanings[meaning]}")
                if idiom in by_idiom:
                    problems.append(f"same idiom as {by_idiom[idiom]}")
                else:
                    # A variant shares the characters or, for 竜/龍 pairs, the reading.
                    others = by_order.get(order_key(idiom), []) + by_reading.get(reading, [])
                    for other, o_idiom, o_reading in dict.fromkeys(others):
                        if o_idiom != idiom and is_variant(idiom, reading, o_idiom, o_reading):
                            problems.append(f"variant of {o_idiom} at {other}")
                if meaning in by_meaning:
                    problems.append(f"same meaning as {by_meaning[meaning]}")
                by_idiom.setdefault(idiom, label)
                row = (label, idiom, reading)
                by_order.setdefault(order_key(idiom), []).append(row)
                by_reading.setdefault(reading, []).append(row)
                by_meaning.setdefault(meaning, label)
            for p in problems:
                print(f"{label}: {fields[0]}: {p}")
            bad += bool(problems)
    print(f"{count} rows, {bad} with problems")
    return 1 if bad else 0


def cmd_check_builtin(wide):
    # For comparison only: the meaning rules over the built-in table.
    judged = flagged = by_reading = 0
    for row, idiom, reading, meaning in builtins():
        if row in BUILTIN_FIXED:
            continue
        judged += 1
        problems = meaning_problems(idiom, reading, meaning, wide)
        for p in problems:
            print(f"builtin {row}: {idiom}: {p}")
        flagged += bool(problems)
        by_reading += any(p.startswith("meaning spells") for p in problems)
    print(f"{judged} built-in meanings judged, {flagged} flagged, "
          f"{by_reading} by the reading rule ({'wide' if wide else 'narrow'})")
    return 0


def cmd_regenerate(path):
    chosen, alias = candidates()
    path = pathlib.Path(path)
    out, kept, dropped = [], 0, 0
    for n, line in enumerate(path.read_text(encoding="utf-8").splitlines(), 1):
        fields = line.split("\t")
        if not line.strip() or line.startswith("#") or len(fields) != 4:
            out.append(line)  # comments, blanks and malformed lines are the writer's
            continue
        c = chosen.get(fields[0])
        if c is None:
            where, why = alias.get(fields[0], ("",)), ""
            if where[0] == "builtin":
                why = f" (built-in row {where[1]})"
            elif where[0] == "candidate":
                why = f" (the list has {where[1]})"
            # The whole line is printed so that its meaning is not lost.
            print(f"{path}:{n}: dropped, no longer a candidate{why}: {line}")
            dropped += 1
            continue
        new = [c["idiom"], c["reading"], CLASSES[c["rank"]], fields[3]]
        if new[:3] != fields[:3]:
            print(f"{path}:{n}: {fields[0]}: {' '.join(fields[1:3])} -> {' '.join(new[1:3])}")
        out.append("\t".join(new))
        kept += 1
    tmp = path.with_name(path.name + ".tmp")
    tmp.write_text("".join(l + "\n" for l in out), encoding="utf-8")
    os.replace(tmp, path)
    print(f"{kept} rows kept, {dropped} dropped")
    return 0


def cmd_builtin_classes(out_path):
    # The simulated learners of bench/ grade the built-in idioms by the bank's own rule.
    rows = [(idiom, CLASSES[idiom_rank(idiom)]) for _, idiom, _, _ in sorted(builtins())]
    lines = [
        "// Made by tools/dictionary_idioms.py builtin-classes: the school level of each built-in",
        "// idiom's kanji, by the rule that classes the dictionary bank (KANJIDIC's grades).",
        '#include "BuiltinKanjiClasses.h"',
        "",
        "#include <QHash>",
        "",
        "KanjiClass BuiltinKanjiClass(const QString& idiom) {",
        "    static const QHash<QString, KanjiClass> kBeyondElementary{",
    ]
    for idiom, cls in rows:
        if cls != CLASSES[0]:
            name = "JuniorHigh" if cls == CLASSES[1] else "BeyondJoyo"
            lines.append(f'        {{QStringLiteral("{idiom}"), KanjiClass::{name}}},')
    lines += [
        "    };",
        "    return kBeyondElementary.value(idiom, KanjiClass::Elementary);",
        "}",
    ]
    pathlib.Path(out_path).write_text("".join(l + "\n" for l in lines), encoding="utf-8")
    return 0


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    sub = parser.add_subparsers(dest="command", required=True)
    p = sub.add_parser("candidates", help="write the candidate list")
    p.add_argument("out")
    p = sub.add_parser("check", help="check bank files (parts are fine)")
    p.add_argument("banks", nargs="*")
    p.add_argument("--builtin", action="store_true", help="judge the built-in meanings instead")
    p.add_argument("--wide", action="store_true", help="with --builtin: every dictionary reading")
    p = sub.add_parser("regenerate", help="redo the first three columns of a bank")
    p.add_argument("bank")
    p = sub.add_parser("builtin-classes", help="write the built-in idioms' classes for bench/")
    p.add_argument("out")
    args = parser.parse_args()
    if args.command == "builtin-classes":
        return cmd_builtin_classes(args.out)
    if args.command == "candidates":
        return cmd_candidates(args.out)
    if args.command == "regenerate":
        return cmd_regenerate(args.bank)
    if args.builtin:
        return cmd_check_builtin(args.wide)
    if not args.banks:
        parser.error("check needs a bank file or --builtin")
    return cmd_check(args.banks)


if __name__ == "__main__":
    sys.exit(main())
