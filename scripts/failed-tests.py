#!/usr/bin/env python3
"""Sorts the failed tests of a ctest JUnit report by whether their program started.

Prints one line per failed test: "ran NAME" when the test program got as far as its own
main (its output holds the test framework's first line), "unstarted NAME" otherwise: the
Wine process never ran the program, which a heavily loaded machine occasionally causes.
With --regex, prints instead one ctest regular expression matching exactly the unstarted
tests (nothing when there are none).
"""
import re
import sys
import xml.etree.ElementTree as ET

STARTED = "Running main() from"


def failed_tests(report):
    for case in ET.parse(report).getroot().iter("testcase"):
        if case.get("status") in ("fail", "failed") or case.find("failure") is not None:
            out = case.find("system-out")
            yield case.get("name"), (out.text or "") if out is not None else ""


def main():
    args = sys.argv[1:]
    regex = "--regex" in args
    report = [a for a in args if a != "--regex"][0]
    unstarted = []
    for name, output in failed_tests(report):
        started = STARTED in output
        if not started:
            unstarted.append(name)
        if not regex:
            print(("ran " if started else "unstarted ") + name)
    if regex and unstarted:
        print("^(" + "|".join(re.escape(n) for n in unstarted) + ")$")


if __name__ == "__main__":
    main()
