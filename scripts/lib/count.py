#!/usr/bin/env python3
"""Counts the cases of one ctest run: a test that runs a GoogleTest program whole
counts each of its cases from GoogleTest's report, any other test counts once.
Names every case that failed; prints "PASSED FAILED SKIPPED" last.

  count.py CTEST_JUNIT_XML CASES_LIST CASES_DIR
"""
import os
import re
import sys
import xml.etree.ElementTree as ET


def program_cases(report):
    """(passed, failed names, skipped) of a GoogleTest XML report, None if unreadable."""
    try:
        root = ET.parse(report).getroot()
    except (OSError, ET.ParseError):
        return None
    passed, failed, skipped = 0, [], 0
    for case in root.iter("testcase"):
        name = f"{case.get('classname')}.{case.get('name')}"
        if case.find("failure") is not None or case.find("error") is not None:
            failed.append(name)
        elif case.get("result") == "skipped" or case.find("skipped") is not None:
            skipped += 1
        elif case.get("status", "run") == "run":
            passed += 1
    return passed, failed, skipped


def last_unfinished_case(output):
    """The case a program was in when it ended, from GoogleTest's own output."""
    running = None
    for line in output.splitlines():
        m = re.match(r"\[ RUN      \] (\S+)", line)
        if m:
            running = m.group(1)
        elif re.match(r"\[ +(OK|FAILED|SKIPPED) +\] " + re.escape(running or "-"), line):
            running = None
    return running


def main(junit, cases_list, cases_dir):
    with open(cases_list, encoding="utf-8") as f:
        whole = {line.strip() for line in f if line.strip()}
    passed = failed = skipped = 0
    failures = []
    for test in ET.parse(junit).getroot().iter("testcase"):
        name, status = test.get("name"), test.get("status")
        if status == "notrun" and test.find("skipped") is not None:
            skipped += 1
            continue
        if name not in whole:
            if status == "run":
                passed += 1
            elif status != "disabled":
                failed += 1
                failures.append(name)
            continue
        report = os.path.join(cases_dir, name + ".xml")
        counts = program_cases(report) if os.path.exists(report) else None
        if counts is None:
            # It ended before writing its report: a crash, a hang or a failure to start.
            failed += 1
            where = last_unfinished_case(test.findtext("system-out") or "")
            failures.append(f"{name} (ended {'in ' + where if where else 'without a report'})")
            continue
        p, f, s = counts
        passed, skipped = passed + p, skipped + s
        failed += len(f)
        failures += [f"{name}: {case}" for case in f]
        if p + len(f) + s == 0:
            # A filter that matches nothing any more must not pass for a run.
            failed += 1
            failures.append(f"{name} (ran no case)")
        elif status != "run" and not f:
            # Every case passed, yet the program failed: after its cases (a leak, say).
            failed += 1
            failures.append(f"{name} (failed after its cases)")
    for f in failures:
        print(f"FAILED: {f}")
    print(passed, failed, skipped)


if __name__ == "__main__":
    main(*sys.argv[1:4])
