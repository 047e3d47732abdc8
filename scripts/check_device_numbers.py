#!/usr/bin/env python3
"""Refuses device numbers written outside the tables of foundation/*.def.

Every device and netlist number the plug-in relies on is written once, in the table of its number
space (foundation/*.def), which generates its typed constant (foundation/hssi_foundation_vocabulary.h).
In the plug-in folders this check refuses, line by line:
  - a cast of a literal to a device type: static_cast<DEV_ELEMENT_ENUM>(649), DB_INPUT_PORT_TYPE{10};
  - a named constant of a device type: constexpr DEV_ELEMENT_ENUM X = ...; a list of table constants
    (constexpr DEV_ELEMENT_ENUM LIST[] = {...}) passes when it holds no literal;
  - a comparison of a device-typed value with a literal: base_family == 54, get_element_enum() != 0
    (the value is recognised by its name: a family, element, port type, cluster type, supply, trait,
    speed, base device, variant, atom type or basic type).
A number typed as a plain integer (constexpr uint32_t PORT = 114) cannot be told from a rule's own
limit by its type alone; the tables and the reviews keep those.

  check_device_numbers.py <repository> <folder> [<folder> ...]
"""
import pathlib
import re
import sys

TYPES = (r"(?:DEV_[A-Z_]*ENUM|DB_INPUT_PORT_TYPE|DB_OUTPUT_PORT_TYPE|HINF_CLUSTER_TYPE_ENUM|"
         r"ACF_VARIABLE_TYPE_ENUM|CDB_ATOM_TYPE|CDB_ATOM_BASIC_TYPE|CGA_PARAM_ID)")
LITERAL = r"-?(?:0[xX][0-9a-fA-F]+|\d+)[uUlL]*"
CAST = re.compile(rf"static_cast<\s*{TYPES}\s*>\s*\(\s*{LITERAL}\s*\)|\b{TYPES}\s*[({{]\s*{LITERAL}\s*[)}}]")
NAMED = re.compile(rf"\bconstexpr\s+(?:(?:static|inline|const)\s+)*{TYPES}\s+\w+\s*(\[[^\]]*\])?\s*(=|{{)(.*)")
DEVICE_VALUE = (r"\b\w*(?:family|element|port_type|cluster_type|supply|trait|speed|base_device|variant|"
                r"atom_type|basic_type)\w*(?:\(\))?")
COMPARISON = re.compile(rf"{DEVICE_VALUE}\s*(?:==|!=)\s*{LITERAL}(?![\w.])|(?<![\w.]){LITERAL}\s*(?:==|!=)\s*{DEVICE_VALUE}")
HAS_LITERAL = re.compile(rf"(?<![\w.]){LITERAL}(?![\w.])")


def code_lines(text):
    """The file's lines with comments and string and character literals blanked out."""
    out = []
    i, n = 0, len(text)
    buf = []
    while i < n:
        c = text[i]
        if text.startswith("//", i):
            while i < n and text[i] != "\n":
                i += 1
        elif text.startswith("/*", i):
            end = text.find("*/", i + 2)
            end = n if end < 0 else end + 2
            buf.append("\n" * text.count("\n", i, end))
            i = end
        elif c in "\"'":
            j = i + 1
            while j < n and text[j] != c and text[j] != "\n":
                j += 2 if text[j] == "\\" else 1
            buf.append(c + c)
            i = j + 1
        else:
            buf.append(c)
            i += 1
    return "".join(buf).split("\n")


def offences(path):
    text = path.read_text(encoding="utf-8", errors="replace")
    source = text.split("\n")
    for number, line in enumerate(code_lines(text), 1):
        named = NAMED.search(line)
        refused = CAST.search(line) or COMPARISON.search(line)
        if named and not refused:
            is_list, initializer = named.group(1) is not None, named.group(3)
            refused = not is_list or HAS_LITERAL.search(initializer)
        if refused:
            yield number, source[number - 1].strip()


def main(argv):
    root = pathlib.Path(argv[1])
    found = []
    for folder in argv[2:]:
        for path in sorted((root / folder).rglob("*")):
            if path.suffix in (".h", ".cpp"):
                found += [f"{path.relative_to(root)}:{n}: {line}" for n, line in offences(path)]
    if found:
        print("Device numbers written outside the tables of foundation/*.def; give each a row there and use its")
        print("generated constant:")
        print("\n".join("  " + f for f in found))
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
