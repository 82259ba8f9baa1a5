#!/usr/bin/env python3
"""Makes faults mechanically over the lines a change touches, for tools/fault-check.py.

Each changed line of a C++ source of the game (core/, play/, store/, ui/; never tests/) gets
every fixed operator that applies to it:
  negate     if (x) / while (x)       -> if (!(x))
  compare    <  <=  >  >=  ==  !=     -> <= <  >= >  !=  ==   (spaced operators only)
  constant   n                        -> n+1; 0 <-> 1
  drop       a lone call `f(...);`    -> `;`
  swap       two neighbouring arguments of a call
  logic      && <-> ||
  bool       true <-> false
  return     return x;                -> return !(x);   (x a condition: a comparison, !, && or ||)
Each mutant is a block of tools/faults.txt's format whose original snippet occurs exactly once
in its file: the line itself, else widened with the line before or after ({nl}); a mutant whose
snippet stays ambiguous is skipped. A seeded sample is written out; a mutant that does not
compile is reported by fault-check as BUILD FAILED and counts for nothing.

    tools/mutants.py --base 3f2a1c0                         # lines changed since a commit
    tools/mutants.py --range A..B                           # lines changed between two commits
    tools/mutants.py --files store/CommitRecord.cpp ui/SaveCommands.cpp   # whole files
    tools/mutants.py --base HEAD~5 --sample 30 --seed 1 --out build/mutants.txt
    tools/fault-check.py --list build/mutants.txt           # then run them

Python 3, standard library only.
"""

import argparse
import os
import random
import re
import subprocess
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
SOURCE_FOLDERS = ("core/", "play/", "store/", "ui/")
SOURCE_ENDINGS = (".cpp", ".h")
NOT_CALLS = {"if", "while", "for", "switch", "return", "sizeof", "delete", "throw", "case", "catch",
             "static_assert", "decltype", "co_return", "Q_ASSERT", "Q_UNUSED", "emit"}


# A parameter of a declaration ("const QString& name"), not an argument.
DECLARED = re.compile(r"^(const\s+)?[\w:<>]+[\s*&]+\w+(\s*=.*)?$")
# An argument of another kind than an expression: a swap with it would hardly compile.
LITERAL = re.compile(r"^(-?\d[\w.]*|\"|'|nullptr$|Z_NULL$|u8\"|QStringLiteral|QByteArrayLiteral)")


def is_source(path):
    return path.startswith(SOURCE_FOLDERS) and path.endswith(SOURCE_ENDINGS)


def git(*args):
    return subprocess.run(["git", *args], cwd=ROOT, check=True, capture_output=True, text=True).stdout


def changed_lines(revisions):
    """{path: set of 1-based line numbers} the diff adds or changes, in the newer side."""
    out = git("diff", "-U0", "--no-color", "--no-ext-diff", *revisions, "--", *SOURCE_FOLDERS)
    lines, path = {}, None
    for line in out.splitlines():
        if line.startswith("+++ "):
            name = line[4:]
            path = name[2:] if name.startswith("b/") else None
        elif line.startswith("@@") and path and is_source(path):
            m = re.match(r"@@ -\S+ \+(\d+)(?:,(\d+))? @@", line)
            start, count = int(m.group(1)), int(m.group(2) or "1")
            lines.setdefault(path, set()).update(range(start, start + count))
    return lines


def mask(code):
    """The line with string and character literals and the comment blanked out, same length."""
    out, i, quote = [], 0, None
    while i < len(code):
        c = code[i]
        if quote:
            if c == "\\" and i + 1 < len(code):
                out += ["_", "_"]
                i += 2
                continue
            out.append(c if c == quote else "_")
            if c == quote:
                quote = None
        elif c in "\"'":
            quote = c
            out.append(c)
        elif code.startswith("//", i):
            out.append(" " * (len(code) - i))
            break
        else:
            out.append(c)
        i += 1
    return "".join(out)


def closing(masked, open_at):
    """Index of the bracket closing the one at open_at, or -1."""
    depth = 0
    for i in range(open_at, len(masked)):
        if masked[i] in "([{":
            depth += 1
        elif masked[i] in ")]}":
            depth -= 1
            if depth == 0:
                return i
    return -1


def top_level_commas(masked, start, end):
    commas, depth = [], 0
    for i in range(start, end):
        c = masked[i]
        if c in "([{":
            depth += 1
        elif c in ")]}":
            depth -= 1
        elif c == "<" and masked[i - 1:i] not in (" ",) and masked[i + 1:i + 2] not in (" ", "<", "="):
            depth += 1  # a template's argument list
        elif c == ">" and masked[i - 1:i] not in (" ", "-") and masked[i + 1:i + 2] not in ("=",) and depth > 0:
            depth -= 1
        elif c == "," and depth == 0:
            commas.append(i)
    return commas


def mutations(line):
    """(operator, description, mutated line) for one line of code."""
    m = mask(line)
    code = m.strip()
    if not code or code.startswith(("#", "*", "/*")):
        return []
    found = []

    def edit(start, end, text):
        return line[:start] + text + line[end:]

    for k in re.finditer(r"\b(if|while) \(", m):
        open_at = k.end() - 1
        close_at = closing(m, open_at)
        if close_at > 0 and not m[open_at + 1:].lstrip().startswith(("const ", "auto ")) and ";" not in m[open_at:close_at]:
            inner = line[open_at + 1:close_at]
            found.append(("negate", f"{k.group(1)} condition negated",
                          edit(open_at, close_at + 1, f"(!({inner}))")))

    flips = {"<": "<=", "<=": "<", ">": ">=", ">=": ">", "==": "!=", "!=": "=="}
    for k in re.finditer(r"(?<= )(<=|>=|==|!=|<|>)(?= )", m):
        found.append(("compare", f"{k.group(1)} -> {flips[k.group(1)]}", edit(k.start(), k.end(), flips[k.group(1)])))

    for k in re.finditer(r"(?<![\w.])(\d+)(?![\w.'])", m):
        token = k.group(1)
        if len(token) > 1 and token.startswith("0"):  # octal, as file modes are written
            news = ["0" + format(int(token, 8) + 1, "o")]
        else:
            n = int(token)
            news = [str(v) for v in sorted({n + 1, 1 if n == 0 else (0 if n == 1 else n + 1)})]
        for new in news:
            found.append(("constant", f"{token} -> {new}", edit(k.start(), k.end(), new)))

    for k in re.finditer(r"&&|\|\|", m):
        other = "||" if k.group() == "&&" else "&&"
        found.append(("logic", f"{k.group()} -> {other}", edit(k.start(), k.end(), other)))

    for k in re.finditer(r"\b(true|false)\b", m):
        other = "false" if k.group() == "true" else "true"
        found.append(("bool", f"{k.group()} -> {other}", edit(k.start(), k.end(), other)))

    k = re.match(r"^(\s*)([A-Za-z_][\w:]*(?:(?:\.|->)[A-Za-z_]\w*)*)\(", m)
    if k and k.group(2) not in NOT_CALLS and closing(m, k.end() - 1) == len(m.rstrip()) - 2 and m.rstrip().endswith(");"):
        found.append(("drop", f"call to {k.group(2)} dropped", k.group(1) + ";"))

    for k in re.finditer(r"([A-Za-z_]\w*)\(", m):
        if k.group(1) in NOT_CALLS:
            continue
        open_at = k.end() - 1
        close_at = closing(m, open_at)
        if close_at < 0:
            continue
        bounds = [open_at] + top_level_commas(m, open_at + 1, close_at) + [close_at]
        for a in range(len(bounds) - 2):
            first = line[bounds[a] + 1:bounds[a + 1]]
            second = line[bounds[a + 1] + 1:bounds[a + 2]]
            if first.strip() and second.strip() and first.strip() != second.strip() and \
                    not DECLARED.match(first.strip()) and not DECLARED.match(second.strip()) and \
                    bool(LITERAL.match(first.strip())) == bool(LITERAL.match(second.strip())):
                swapped = line[:bounds[a] + 1] + second.strip().join(first.split(first.strip(), 1)) + "," + \
                    first.strip().join(second.split(second.strip(), 1)) + line[bounds[a + 2]:]
                found.append(("swap", f"arguments {a + 1} and {a + 2} of {k.group(1)} swapped", swapped))

    k = re.search(r"\breturn ([^;{}]+);", m)
    if k and re.search(r" (==|!=|<|<=|>|>=) |&&|\|\||^!", k.group(1).strip()):
        value = line[k.start(1):k.end(1)]
        found.append(("return", "returned condition negated", edit(k.start(1), k.end(1), f"!({value})")))
    return [f for f in found if f[2] != line]


def escape(text):
    return text.replace("\n", "{nl}")


def mutants_of(path, wanted):
    """Fault blocks for the wanted lines (None: every line) of one file."""
    with open(os.path.join(ROOT, path), encoding="utf-8") as f:
        text = f.read()
    lines = text.split("\n")
    blocks = []
    for number, line in enumerate(lines, 1):
        if wanted is not None and number not in wanted:
            continue
        for operator, what, mutated in mutations(line):
            i = number - 1
            # The line, then the line with its neighbour before, then after, until it is unique.
            tries = [(line.strip(), mutated.strip())]
            if i > 0:
                tries.append((lines[i - 1].strip() + "\n" + line.rstrip(), lines[i - 1].strip() + "\n" + mutated.rstrip()))
            if i + 1 < len(lines):
                tries.append((line.lstrip() + "\n" + lines[i + 1].rstrip(), mutated.lstrip() + "\n" + lines[i + 1].rstrip()))
            for original, faulty in tries:
                if original and "{nl}" not in original and text.count(original) == 1:
                    blocks.append((path.split("/")[0], f"{operator}: {what} ({path}:{number})", path, original, faulty))
                    break
    return blocks


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    source = parser.add_mutually_exclusive_group(required=True)
    source.add_argument("--base", help="the lines changed since this commit (to the work tree)")
    source.add_argument("--range", help="the lines changed in a revision range A..B")
    source.add_argument("--files", nargs="+", help="every line of these files")
    parser.add_argument("--sample", type=int, default=0, help="how many to keep, 0 for all")
    parser.add_argument("--seed", type=int, default=1)
    parser.add_argument("--out", default=os.path.join(ROOT, "build", "mutants.txt"))
    args = parser.parse_args()

    if args.files:
        targets = {os.path.relpath(os.path.abspath(p), ROOT): None for p in args.files}
        for p in targets:
            if not is_source(p):
                sys.exit(f"{p}: not a source of the game ({', '.join(SOURCE_FOLDERS)})")
    else:
        targets = changed_lines([args.base] if args.base else [args.range])

    blocks, seen = [], set()
    for path in sorted(targets):
        if not os.path.exists(os.path.join(ROOT, path)):
            continue
        for b in mutants_of(path, targets[path]):
            if (b[2], b[3], b[4]) not in seen:
                seen.add((b[2], b[3], b[4]))
                blocks.append(b)
    chosen = blocks
    if args.sample and args.sample < len(blocks):
        chosen = random.Random(args.seed).sample(blocks, args.sample)
    os.makedirs(os.path.dirname(os.path.abspath(args.out)), exist_ok=True)
    with open(args.out, "w", encoding="utf-8") as out:
        out.write(f"# {len(chosen)} of {len(blocks)} mutants (seed {args.seed}), made by tools/mutants.py\n\n")
        for area, description, path, original, faulty in chosen:
            out.write(f"== {area} | {description}\n{path}\n- {escape(original)}\n+ {escape(faulty)}\n\n")
    print(f"{len(blocks)} mutants over {len(targets)} files; {len(chosen)} written to {args.out}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
