"""check_package.py CMAKE SOURCE WORK FILE...: packs FILE... with
cmake/package-zip.cmake into WORK and checks that the zip holds them, and the
ready lists, in its one folder, each Cyrillic name flagged as UTF-8."""
import os
import pathlib
import shutil
import subprocess
import sys
import zipfile

cmake, source, work, files = sys.argv[1], pathlib.Path(sys.argv[2]), pathlib.Path(sys.argv[3]), sys.argv[4:]
ready = source / "data" / "Готовые списки"
shutil.rmtree(work, ignore_errors=True)
work.mkdir(parents=True)
archive = work / "package.zip"
# The plainest locale: the names must not depend on the builder's.
subprocess.run([cmake, "-DFILES=" + ";".join(files), "-DNAME=zhishi", f"-DSTAGE={work / 'stage'}",
                f"-DZIP={archive}", "-P", str(source / "cmake" / "package-zip.cmake")],
               check=True, env=dict(os.environ, LC_ALL="C", LANG="C"))

faults = []
with zipfile.ZipFile(archive) as z:
    entries = {i.filename: i for i in z.infolist()}
    expected = {"zhishi/" + pathlib.Path(f).name for f in files if not pathlib.Path(f).is_dir()}
    lists = sorted(p.name for p in ready.iterdir())
    expected |= {"zhishi/Готовые списки/" + name for name in lists}
    held = {name for name in entries if not name.endswith("/")}
    if held != expected:
        faults.append(f"files: missing {sorted(expected - held)}, extra {sorted(held - expected)}")
    if len(lists) < 6:
        faults.append(f"only {len(lists)} ready lists")
    for name in lists:
        entry = "zhishi/Готовые списки/" + name
        if entry in entries and z.read(entry) != (ready / name).read_bytes():
            faults.append(f"{entry}: not the source's bytes")
    for name, info in entries.items():
        if not name.isascii() and not info.flag_bits & 0x800:
            faults.append(f"{name}: no UTF-8 flag")

shutil.rmtree(work)
for fault in faults:
    print(fault)
print(f"{len(entries)} entries, {len(faults)} faults")
sys.exit(1 if faults else 0)
