#!/usr/bin/env python3
"""How big each scene is, split by kind of line.

A scene is its files under game/scenes/*/ named cSceneN*.{h,cpp} and
SceneN*.h. Every line is counted once as one of:
  blank, comment,
  tables  - the scene's values: ids headers, and namespace-scope constant
            arrays and structs (rows, pictures, sounds, values),
  glue    - includes, declarations in headers, the handler table, the
            events cancelled on leaving and the scene's own id ranges, the
            constructor and registration, function signatures and braces,
  logic   - the statements inside function bodies.
The figure to watch is logic + glue ("own"). Prints one row per scene and
the medians; `--scene N` prints one scene's lines with their kind.
"""
import argparse
import glob
import os
import re
import statistics
import sys

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")


def scene_files():
    files = {}
    for path in glob.glob(os.path.join(ROOT, "game/scenes/*/*")):
        name = os.path.basename(path)
        m = re.match(r"c?Scene(\d+)(?![0-9]).*\.(h|cpp)$", name)
        if m:
            files.setdefault(int(m.group(1)), []).append(path)
    return files


# Tables that wire the scene to its events rather than describe it: the
# handler table, the scene's own id ranges and what leaving cancels or keeps
# queued (under each name a scene gives that list).
GLUE_TABLES = r"\b(kHandlers|kOwnIds|kCancelled|kCancelOnUnload|kCancel|kQueuedOwn|kOwnEvents|kKeptOnUnload)\b"


def strip_strings(line):
    return re.sub(r'L?"(\\.|[^"\\])*"', '""', line)


def classify(path):
    """Yields (kind, line) for every line of one file."""
    is_header = path.endswith(".h")
    ids_header = is_header and re.search(r"Scene\d+(Ids|Tables|Rows)\.h$", path)
    depth = 0           # brace depth
    region = None       # what the outermost open brace at namespace level holds
    region_depth = 0
    ns_depth = 0        # braces opened by namespaces
    in_block_comment = False
    pending = ""        # text of a statement begun on an earlier line
    for raw in open(path, encoding="utf-8", errors="replace"):
        line = raw.rstrip("\n")
        s = line.strip()
        if in_block_comment:
            yield "comment", line
            if "*/" in s:
                in_block_comment = False
            continue
        if not s:
            yield "blank", line
            continue
        if s.startswith("//"):
            yield "comment", line
            continue
        if s.startswith("/*"):
            in_block_comment = "*/" not in s
            yield "comment", line
            continue
        code = strip_strings(s.split("//")[0])
        opens, closes = code.count("{"), code.count("}")
        top = depth - ns_depth == 0
        if ids_header:
            kind = "tables"
        elif region is not None:
            kind = region
        elif top:
            head = (pending + " " + code).strip()
            if re.match(r"namespace\b", code):
                kind = "glue"
            elif re.search(GLUE_TABLES, head):
                kind = "glue"
            elif re.match(r"(static\s+)?(inline\s+)?(constexpr|const)\b", head) and "(" not in head.split("=")[0]:
                kind = "tables"
            elif re.match(r"(enum|struct)\b", head) and "{" in code and not is_header:
                kind = "tables"
            else:
                kind = "glue"
        else:
            kind = "glue" if is_header else "logic"
        # Track where a namespace-level brace begins and what it holds.
        if top and region is None and opens > closes and not ids_header:
            head = (pending + " " + code).strip()
            if re.match(r"namespace\b", head) or re.match(r"namespace\b", code):
                ns_depth += opens - closes
                depth += opens - closes
                pending = ""
                yield "glue", line
                continue
            if kind == "tables":
                region = "tables"
            elif is_header or re.search(GLUE_TABLES, head):
                region = "glue"
            else:
                region = "logic"
            region_depth = depth
            if region == "logic":
                kind = "glue"  # the signature line
        depth += opens - closes
        if region is not None and depth <= region_depth:
            if region == "logic":
                kind = "glue"  # the closing brace
            region = None
        if depth < ns_depth:
            ns_depth = depth
        pending = "" if (code.endswith(";") or code.endswith("{") or code.endswith("}")) else (pending + " " + code)
        yield kind, line


KINDS = ("tables", "logic", "glue", "comment", "blank")


def measure(paths):
    counts = dict.fromkeys(KINDS, 0)
    for p in paths:
        for kind, _ in classify(p):
            counts[kind] += 1
    return counts


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--scene", type=int, help="print one scene's lines with their kind")
    args = ap.parse_args()
    files = scene_files()
    if args.scene is not None:
        for p in sorted(files.get(args.scene, [])):
            print(f"== {os.path.relpath(p, ROOT)}")
            for kind, line in classify(p):
                print(f"{kind:7} {line}")
        return 0
    rows = []
    for n in sorted(files):
        c = measure(files[n])
        c["own"] = c["logic"] + c["glue"]
        c["total"] = sum(c[k] for k in KINDS)
        rows.append((n, c))
    cols = ("total",) + KINDS + ("own",)
    print("scene " + " ".join(f"{k:>7}" for k in cols))
    for n, c in rows:
        print(f"{n:5} " + " ".join(f"{c[k]:7}" for k in cols))
    print("median" + " ".join(f"{statistics.median(c[k] for _, c in rows):7.0f}" for k in cols))
    return 0


if __name__ == "__main__":
    sys.exit(main())
