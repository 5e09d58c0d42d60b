"""check_package.py SOURCE WORK FILE...: packs FILE... with cmake/package-zip.py
into WORK and reads the zip back: every file in its one folder, the console
twin in a folder of its own, so that the folder a teacher opens shows one
"zhishi-lists" with the extensions hidden; the ready lists byte for byte; every name as Windows' own Compressed Folders reads it on
a Russian system (code page 866, the UTF-8 flag clear) and, beyond ASCII, as
7-Zip, WinRAR and unzip read it (the Info-ZIP Unicode Path field, UTF-8); and
what unzip unpacks under a UTF-8 locale."""
import os
import pathlib
import shutil
import struct
import subprocess
import sys
import zipfile
import zlib

source, work, files = pathlib.Path(sys.argv[1]), pathlib.Path(sys.argv[2]), sys.argv[3:]
ready = source / "data" / "Готовые списки"
shutil.rmtree(work, ignore_errors=True)
work.mkdir(parents=True)
archive = work / "package.zip"
# The plainest locale: the names must not depend on the builder's.
subprocess.run([sys.executable, str(source / "cmake" / "package-zip.py"), str(archive), "zhishi",
                *files], check=True, env=dict(os.environ, LC_ALL="C", LANG="C"))

lists = sorted(p.name for p in ready.iterdir())
expected = {"zhishi/"}
for f in map(pathlib.Path, files):
    if f.is_dir():
        expected.add(f"zhishi/{f.name}/")
        expected |= {f"zhishi/{f.name}/{p.name}" for p in f.iterdir()}
    else:
        expected.add(f"zhishi/{f.name}")
faults = []
if len(lists) < 6:
    faults.append(f"only {len(lists)} ready lists")
if not {"zhishi/Готовые списки/" + name for name in lists} <= expected:
    faults.append("the ready lists are not in their folder")
# What Explorer shows in the top folder with the extensions hidden.
top = [n[len("zhishi/"):].rstrip("/") for n in expected if n.count("/") == 1 or
       (n.count("/") == 2 and n.endswith("/"))]
top = [n for n in top if n]
shown = [n for n in top if n.rsplit(".", 1)[0].lower() == "zhishi-lists"]
if shown != ["zhishi-lists.exe"]:
    faults.append(f"the top folder shows as zhishi-lists: {shown}")
if "zhishi/Командная строка/zhishi-lists.com" not in expected:
    faults.append("no console twin in «Командная строка»")


def fields(extra):
    """The extra fields of a header: (tag, data), in order."""
    found, at = [], 0
    while at + 4 <= len(extra):
        tag, size = struct.unpack_from("<HH", extra, at)
        found.append((tag, extra[at + 4:at + 4 + size]))
        at += 4 + size
    if at != len(extra):
        found.append((None, extra[at:]))
    return found


def unicode_path(name, raw, extra, where):
    """Faults of the Unicode Path field: version 1, the raw name's CRC-32, the name in UTF-8."""
    paths = [data for tag, data in fields(extra) if tag == 0x7075]
    if len(paths) != 1:
        return [f"{name}: {len(paths)} Unicode Path fields in the {where} header"]
    data = paths[0]
    if len(data) < 5 or data[0] != 1:
        return [f"{name}: {where} Unicode Path field of version {data[:1].hex()}"]
    problems = []
    if struct.unpack_from("<I", data, 1)[0] != zlib.crc32(raw):
        problems.append(f"{name}: {where} Unicode Path field's CRC is not the raw name's")
    try:
        if data[5:].decode("utf-8") != name:
            problems.append(f"{name}: {where} Unicode Path field reads {data[5:].decode()!r}")
    except UnicodeDecodeError:
        problems.append(f"{name}: {where} Unicode Path field is not UTF-8")
    return problems


# The central directory as it is stored, read without a zip library's own
# decoding of names; each entry's local header beside it.
blob = archive.read_bytes()
end = blob.rfind(b"PK\x05\x06")
count, _, start = struct.unpack_from("<HII", blob, end + 10)
names, at = [], start
for _ in range(count):
    made_by = struct.unpack_from("<H", blob, at + 4)[0]
    flags = struct.unpack_from("<H", blob, at + 8)[0]
    name_length, extra_length, comment_length = struct.unpack_from("<HHH", blob, at + 28)
    offset = struct.unpack_from("<I", blob, at + 42)[0]
    raw = blob[at + 46:at + 46 + name_length]
    extra = blob[at + 46 + name_length:at + 46 + name_length + extra_length]
    at += 46 + name_length + extra_length + comment_length
    name = raw.decode("cp866")
    names.append(name)
    if flags & 0x800:
        faults.append(f"{name}: the UTF-8 flag is set")
    # 7-Zip reads a name in the OEM code page only from an archive made on MS-DOS or NTFS.
    if made_by >> 8 not in (0, 11):
        faults.append(f"{name}: made on system {made_by >> 8}")
    local_length, local_extra_length = struct.unpack_from("<HH", blob, offset + 26)
    local_raw = blob[offset + 30:offset + 30 + local_length]
    local_extra = blob[offset + 30 + local_length:offset + 30 + local_length + local_extra_length]
    if local_raw != raw or struct.unpack_from("<H", blob, offset + 6)[0] & 0x800:
        faults.append(f"{name}: the local header names it {local_raw!r}")
    if not name.isascii():
        faults += unicode_path(name, raw, extra, "central")
        faults += unicode_path(name, raw, local_extra, "local")
if set(names) != expected or len(names) != len(expected):
    faults.append(f"entries as code page 866: missing {sorted(expected - set(names))}, "
                  f"extra {sorted(set(names) - expected)}")

# The content, through a zip library: each entry's CRC is checked as it is read.
try:
    with zipfile.ZipFile(archive, metadata_encoding="cp866") as z:
        broken = z.testzip()
        if broken is not None:
            faults.append(f"{broken}: its CRC does not match")
        for name in lists:
            if z.read("zhishi/Готовые списки/" + name) != (ready / name).read_bytes():
                faults.append(f"{name}: not the source's bytes")
except (zipfile.BadZipFile, KeyError, UnicodeDecodeError) as error:
    faults.append(f"the zip's content does not read: {error}")

# unzip as a Linux user runs it: the Russian names come out in UTF-8.
unpacked = work / "unpacked"
subprocess.run(["unzip", "-q", str(archive), "-d", str(unpacked)], check=True,
               env=dict(os.environ, LC_ALL="C.UTF-8"))
tree = {p.relative_to(unpacked).as_posix() + ("/" if p.is_dir() else "")
        for p in unpacked.rglob("*")}
if tree != expected:
    faults.append(f"unzip made {sorted(tree - expected)}, not {sorted(expected - tree)}")
for name in lists:
    made = unpacked / "zhishi" / "Готовые списки" / name
    if made.exists() and made.read_bytes() != (ready / name).read_bytes():
        faults.append(f"{name}: unzip made other bytes")

shutil.rmtree(work)
for fault in faults:
    print(fault)
print(f"{len(names)} entries, {len(faults)} faults")
sys.exit(1 if faults else 0)
