#!/usr/bin/env python3
"""Reads a ctest JUnit report for the test script.

Prints one line per failed test: "ran NAME" when the test program got as far as its own
main (its output holds the test framework's first line), "unstarted NAME" otherwise: the
Wine process never ran the program, which a heavily loaded machine occasionally causes.
With --regex, prints instead one ctest regular expression matching exactly the unstarted
tests; with --wm, one matching exactly the tests of the report whose names start with Focus
or RealInput, which run once more under a window manager (nothing when there are none).
"""
import re
import sys
import xml.etree.ElementTree as ET

STARTED = "Running main() from"
UNDER_WM = ("Focus", "RealInput")


def cases(report):
    if report is None:
        return
    try:
        root = ET.parse(report).getroot()
    except (OSError, ET.ParseError):
        return
    yield from root.iter("testcase")


def failed_tests(report):
    for case in cases(report):
        if case.get("status") in ("fail", "failed") or case.find("failure") is not None:
            out = case.find("system-out")
            yield case.get("name"), (out.text or "") if out is not None else ""


def regex(names):
    return "^(" + "|".join(re.escape(n) for n in names) + ")$" if names else ""


def main():
    args = sys.argv[1:]
    report = next((a for a in args if not a.startswith("--")), None)
    if "--wm" in args:
        names = [c.get("name") for c in cases(report) if c.get("name", "").startswith(UNDER_WM)]
        print(regex(names))
        return
    unstarted = []
    for name, output in failed_tests(report):
        started = STARTED in output
        if not started:
            unstarted.append(name)
        if "--regex" not in args:
            print(("ran " if started else "unstarted ") + name)
    if "--regex" in args:
        print(regex(unstarted))


if __name__ == "__main__":
    main()
