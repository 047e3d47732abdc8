#!/usr/bin/env python3
"""What whole runs reach of the plug-in: runs every design of the corpus (corpus/index) with a coverage
build of gxlink-host, then prints the plug-in's line and function coverage per folder and in total, each
catalogue message that no run posted, and last one line:

    reach: lines L% functions F% messages M of 215

    scripts/reach.py BUILD_DIR [INDEX]

make reach runs it on build/reach, gxlink-host built by gcc with GXLINK_COVERAGE; INDEX is corpus/index
unless given (a corpus of one's own, with paths from the clone's root).

Run from anywhere; it works in the clone. A corpus line whose run ends with another exit code than the line
gives, or whose log lacks a message the line names, is listed and makes the script fail after the report.
"""
import gzip
import json
import os
import re
import shlex
import subprocess
import sys
import tempfile
from pathlib import Path

# The plug-in's own folders, in the order of its layers; platform/, platform_fixtures/ and host/ are the
# stand-in and do not count.
PLUGIN_FOLDERS = ["foundation", "messages", "device_model", "checker", "floorplan", "modules", "netlist_ops",
                  "host_ops", "power", "features", "family_features", "family_modules", "entry"]

CLONE = Path(__file__).resolve().parent.parent
# A posted message's line in the log, a sub-message's indented beneath it.
MESSAGE_LINE = re.compile(r"^\s*(?:Error|Warning|Info) \((\d+)\): ")
# The messages a corpus line names as what it shows.
NAMED_MESSAGE = re.compile(r"\b(Error|Warning|Info) \((\d+)\)")


def corpus_lines(index):
    """(line number, expected exit, arguments, the rule it shows) for each case of the index."""
    cases = []
    for number, line in enumerate(index.read_text().splitlines(), 1):
        text = line.split("#", 1)
        words = shlex.split(text[0])
        if not words:
            continue
        if len(words) < 2 or not words[0].isdigit() or words[1] != "gxlink-host":
            sys.exit(f"reach: {index}:{number}: not '<exit> gxlink-host <options>  # <rule>'")
        cases.append((number, int(words[0]), words[2:], text[1].strip() if len(text) > 1 else ""))
    return cases


def run_corpus(build, index):
    """Runs every case; returns the message ids the runs posted and the cases that ended otherwise."""
    posted = set()
    wrong = []
    host = build / "bin" / "gxlink-host"
    with tempfile.TemporaryDirectory(prefix="gxlink-reach-") as scratch:
        ini = Path(scratch) / "empty.ini"
        ini.write_text("")
        env = dict(os.environ, GXLINK_INI=str(ini), GXLINK_DB_DIR=str(Path(scratch) / "db"), GXLINK_PROJECT_DIR=scratch)
        for number, code, args, rule in corpus_lines(index):
            run = subprocess.run([str(host)] + args, cwd=CLONE, env=env, capture_output=True, text=True,
                                 errors="replace")
            ids = {int(m.group(1)) for l in run.stdout.splitlines() if (m := MESSAGE_LINE.match(l))}
            posted |= ids
            missing = [f"{kind} ({n})" for kind, n in NAMED_MESSAGE.findall(rule) if int(n) not in ids]
            if run.returncode != code or missing:
                wrong.append(f"{index}:{number}: {' '.join(args)}: exit {run.returncode} (expected {code})" +
                             (f", no {', '.join(missing)} in its log" if missing else ""))
    return posted, wrong


def source_name(name):
    """The clone-relative name of a file gcov names: through a layer's include folder it is a link."""
    path = Path(name)
    if not path.is_absolute():
        path = CLONE / path
    try:
        return str(path.resolve().relative_to(CLONE))
    except ValueError:
        return None


def coverage(build):
    """Per file: {line: count} and {function key: count}, merged over every object that compiled it."""
    lines, functions = {}, {}
    notes = [p for p in build.rglob("*.gcno")
             if any(f"/{folder}/CMakeFiles/gxlink_{folder}.dir/" in str(p) for folder in PLUGIN_FOLDERS)]
    with tempfile.TemporaryDirectory(prefix="gxlink-gcov-") as out:
        # gcov reads the notes and, where a run wrote them, the counts; a file no run reached counts zero.
        for start in range(0, len(notes), 200):
            subprocess.run(["gcov", "--json-format", "--preserve-paths"] +
                           [str(n) for n in notes[start:start + 200]], cwd=out, capture_output=True, check=False)
            for report in Path(out).glob("*.gcov.json.gz"):
                data = json.loads(gzip.decompress(report.read_bytes()))
                report.unlink()
                for record in data.get("files", []):
                    name = source_name(record["file"])
                    if name is None or name.split("/", 1)[0] not in PLUGIN_FOLDERS:
                        continue
                    file_lines = lines.setdefault(name, {})
                    for line in record.get("lines", []):
                        number = line["line_number"]
                        file_lines[number] = max(file_lines.get(number, 0), line["count"])
                    file_functions = functions.setdefault(name, {})
                    for function in record.get("functions", []):
                        key = (function["start_line"], function["start_column"])
                        file_functions[key] = max(file_functions.get(key, 0), function["execution_count"])
    return lines, functions


def percent(hit, total):
    return 100.0 * hit / total if total else 0.0


def catalogue():
    text = (CLONE / "messages" / "hssi_message_catalogue.def").read_text()
    return [(int(i), tag) for tag, i in re.findall(r"HSSI_MESSAGE\((\w+),\s*(\d+),", text)]


def main():
    if len(sys.argv) not in (2, 3):
        sys.exit("usage: reach.py BUILD_DIR [INDEX]")
    build = Path(sys.argv[1]).resolve()
    index = Path(sys.argv[2]).resolve() if len(sys.argv) == 3 else CLONE / "corpus" / "index"
    for counts in build.rglob("*.gcda"):
        counts.unlink()
    posted, wrong = run_corpus(build, index)
    lines, functions = coverage(build)

    total = [0, 0, 0, 0]
    print(f"{'folder':<16} {'lines':>22} {'functions':>20}")
    for folder in PLUGIN_FOLDERS:
        row = [0, 0, 0, 0]
        for name in lines:
            if name.split("/", 1)[0] != folder:
                continue
            row[0] += sum(1 for c in lines[name].values() if c > 0)
            row[1] += len(lines[name])
            row[2] += sum(1 for c in functions[name].values() if c > 0)
            row[3] += len(functions[name])
        total = [a + b for a, b in zip(total, row)]
        print(f"{folder:<16} {percent(row[0], row[1]):6.1f}% {row[0]:>6}/{row[1]:<6} "
              f"{percent(row[2], row[3]):6.1f}% {row[2]:>5}/{row[3]:<5}")
    print(f"{'total':<16} {percent(total[0], total[1]):6.1f}% {total[0]:>6}/{total[1]:<6} "
          f"{percent(total[2], total[3]):6.1f}% {total[2]:>5}/{total[3]:<5}")

    messages = catalogue()
    for number, tag in sorted(messages):
        if number not in posted:
            print(f"not posted: {number} {tag}")
    for line in wrong:
        print(line, file=sys.stderr)
    reached = sum(1 for number, _ in messages if number in posted)
    print(f"reach: lines {percent(total[0], total[1]):.1f}% functions {percent(total[2], total[3]):.1f}% "
          f"messages {reached} of {len(messages)}")
    return 1 if wrong else 0


if __name__ == "__main__":
    sys.exit(main())
