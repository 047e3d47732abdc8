#!/usr/bin/env python3
"""Refuses test cases named by raw bytes, addresses or their index.

GoogleTest lists a parameterised case as "<test>/<name>  # GetParam() = <parameter as printed>", and
CTest names the tests it discovers after that listing. A parameter without a printer prints as a dump of
its bytes, which holds addresses and uninitialised padding and so differs from one build to the next;
a suite without a name generator names its cases 0, 1, 2, which say nothing. Each test program given is
listed twice (--gtest_list_tests), and the check refuses:
  - a listed line holding a byte dump ("-byte object <") or an address ("0x..."),
  - a case named by its index alone ("3", "Case3"),
  - a test's full name (suite.test/name, the name CTest gives it) wider than NAME_WIDTH, or a printed
    parameter wider than PARAMETER_WIDTH,
  - a listing that differs from the program's first one.

  check_test_names.py <test program> [<test program> ...]
"""
import concurrent.futures
import pathlib
import re
import subprocess
import sys

NAME_WIDTH = 160
PARAMETER_WIDTH = 100
PARAMETER = "# GetParam() = "
BYTES = re.compile(r"-byte object <")
ADDRESS = re.compile(r"\b0x[0-9a-fA-F]+")
INDEX_NAME = re.compile(r"/(?:Case)?\d+$")


def listing(program):
    result = subprocess.run([program, "--gtest_list_tests"], capture_output=True, text=True, errors="replace",
                            timeout=120, check=False)
    if result.returncode != 0:
        raise RuntimeError(f"{program} --gtest_list_tests exited with {result.returncode}: {result.stderr.strip()}")
    return result.stdout


def offences(text):
    suite = ""
    for line in text.splitlines():
        if not line.strip():
            continue
        if not line.startswith(" "):
            suite = line.split("#")[0].strip()
            name = suite
        else:
            name = suite + line.split("#")[0].strip()
        reasons = []
        if BYTES.search(line):
            reasons.append("a byte dump")
        if ADDRESS.search(line):
            reasons.append("an address")
        if line.startswith(" ") and INDEX_NAME.search(name):
            reasons.append("a name that is an index")
        if len(name) > NAME_WIDTH:
            reasons.append(f"a name of {len(name)} columns")
        parameter = line.partition(PARAMETER)[2]
        if len(parameter) > PARAMETER_WIDTH:
            reasons.append(f"a parameter of {len(parameter)} columns")
        if reasons:
            yield f"{name} ({', '.join(reasons)}): {line.strip()}"


def main(argv):
    programs = argv[1:]
    # Every start of a sanitised program takes about half a second: four at a time.
    try:
        with concurrent.futures.ThreadPoolExecutor(max_workers=4) as pool:
            firsts = list(pool.map(listing, programs))
            seconds = list(pool.map(listing, programs))
    except (OSError, RuntimeError, subprocess.TimeoutExpired) as error:
        print(error)
        return 1
    found = []
    for program, first, second in zip(programs, firsts, seconds):
        found += [f"{pathlib.Path(program).name}: {offence}" for offence in offences(first)]
        if second != first:
            found.append(f"{pathlib.Path(program).name}: lists other names when it runs again")
    if found:
        print("Test cases named by their bytes, an address or their index, or too wide: give the case struct a")
        print("PrintTo that says what the case is and its suite the CASE_NAME generator (tests/support/case_names.h):")
        print("\n".join("  " + f for f in found))
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
