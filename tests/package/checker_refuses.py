"""checker_refuses.py IMPORTS NEWER UNGUARDED: the checker of the shipped
programs must fail, naming each fault, on a program built for Windows 8 that
imports GetSystemTimePreciseAsFileTime (NEWER), also when someone adds that
function, or one that needs Windows 8, to the list of allowed imports, or takes
an import the program needs off it; and on one linked without ASLR, DEP and relocations (UNGUARDED)."""
import pathlib
import subprocess
import sys
import tempfile

here = pathlib.Path(__file__).parent
imports, newer, unguarded = (pathlib.Path(a) for a in sys.argv[1:4])
precise = "KERNEL32.dll!GetSystemTimePreciseAsFileTime"
startup = "KERNEL32.dll!GetStartupInfoW"
listed = imports.read_text(encoding="utf-8")
assert startup + " " in listed, f"{startup} is not in {imports}"


def said(name, *faults):
    return [f"{name}: {fault}" for fault in faults]


newer_faults = said(newer.name, "subsystem version 6.2: Windows 7 loads at most 6.1",
                    "OS version 6.2: Windows 7 loads at most 6.1",
                    f"imports {precise}, which Windows 7 does not have")
with tempfile.TemporaryDirectory() as scratch:
    widened, narrowed = pathlib.Path(scratch) / "imports.txt", pathlib.Path(scratch) / "less.txt"
    pointer = "USER32.dll!GetPointerType"
    widened.write_text(listed + f"{precise} Windows 7\n{pointer} Windows 8\n", encoding="utf-8")
    narrowed.write_text("".join(line for line in listed.splitlines(keepends=True)
                                if not line.startswith(startup + " ")), encoding="utf-8")
    cases = [
        ("built for Windows 8", imports, newer, newer_faults),
        ("its function, and one of Windows 8, added to the list", widened, newer,
         [f"imports.txt line {len(listed.splitlines()) + 1}: {precise} is newer than Windows 7"
          " and may never be allowed",
          f"imports.txt line {len(listed.splitlines()) + 2}: {pointer} needs Windows 8, not one"
          " of Windows 2000, Windows XP, Windows Vista, Windows 7"] + newer_faults),
        ("an import it needs taken off the list", narrowed, newer,
         newer_faults + said(newer.name, f"imports {startup}, which is not in the list of allowed"
                             " imports: look up the oldest Windows that has it before adding it")),
        ("linked without ASLR, DEP and relocations", imports, unguarded,
         said(unguarded.name, "no DYNAMIC_BASE (ASLR)", "no HIGH_ENTROPY_VA (ASLR)",
              "no NX_COMPAT (DEP)", "relocations stripped: ASLR cannot move it")),
    ]
    faults = 0
    for what, allowed, program, expected in cases:
        run = subprocess.run([sys.executable, str(here / "check_programs.py"), "--imports",
                              str(allowed), str(program)], capture_output=True, text=True)
        print(f"-- {what}: exit code {run.returncode}")
        print(run.stdout, end="")
        lines = run.stdout.splitlines()
        if run.returncode != 1:
            print(f"FAULT: exit code {run.returncode}, not 1")
            faults += 1
        for line in expected:
            if line not in lines:
                print(f"FAULT: not said: {line}")
                faults += 1
        # Nothing else: each fault named once, and no other.
        if len(lines) != len(expected) + 1:
            print(f"FAULT: said {len(lines) - 1} faults, not the {len(expected)} expected")
            faults += 1
sys.exit(1 if faults else 0)
