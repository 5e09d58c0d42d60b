"""package-zip.py ZIP NAME [--strip STRIP] FILE...: packs FILE... (a folder with
what it holds) into one folder NAME of the zip ZIP, the programs stripped.

Windows' own Compressed Folders reads a name in the system's OEM code page
(866 on a Russian Windows) and, on Windows 7, whatever the UTF-8 flag says.
So every name is stored in code page 866 with that flag clear, and a name
beyond ASCII also as UTF-8 in an Info-ZIP Unicode Path field, which 7-Zip,
WinRAR and unzip prefer to the code page."""
import argparse
import pathlib
import shutil
import struct
import subprocess
import sys
import tempfile
import time
import zlib

OEM = "cp866"
UNICODE_PATH = 0x7075
MADE_BY = 20  # version 2.0, on MS-DOS: attributes and names as Windows reads them
DIRECTORY, ARCHIVE = 0x10, 0x20


def dos_time(seconds):
    t = time.localtime(max(seconds, 315532800))  # no earlier than 1980
    return ((t.tm_hour << 11) | (t.tm_min << 5) | (t.tm_sec // 2),
            ((t.tm_year - 1980) << 9) | (t.tm_mon << 5) | t.tm_mday)


def extra_for(name, raw):
    if name.isascii():
        return b""
    text = name.encode("utf-8")
    field = struct.pack("<BI", 1, zlib.crc32(raw)) + text
    return struct.pack("<HH", UNICODE_PATH, len(field)) + field


class Writer:
    def __init__(self, out):
        self.out = out
        self.central = []

    def add(self, name, data, mtime, directory=False):
        try:
            raw = name.encode(OEM)
        except UnicodeEncodeError:
            sys.exit(f"package-zip: {name!r} has a letter that code page 866 lacks")
        extra = extra_for(name, raw)
        crc = zlib.crc32(data)
        if directory:
            method, packed = 0, b""
        else:
            squeeze = zlib.compressobj(9, zlib.DEFLATED, -15)
            method, packed = 8, squeeze.compress(data) + squeeze.flush()
            if len(packed) >= len(data):
                method, packed = 0, data
        if len(data) >= 0xFFFFFFFF or self.out.tell() >= 0xFFFFFFFF:
            sys.exit("package-zip: too large for a zip without its 64-bit fields")
        clock, day = dos_time(mtime)
        offset = self.out.tell()
        common = struct.pack("<HHHHHIIIHH", MADE_BY, 0, method, clock, day, crc, len(packed),
                             len(data), len(raw), len(extra))
        self.out.write(b"PK\x03\x04" + common + raw + extra + packed)
        self.central.append(b"PK\x01\x02" + struct.pack("<H", MADE_BY) + common +
                            struct.pack("<HHHII", 0, 0, 0, DIRECTORY if directory else ARCHIVE,
                                        offset) + raw + extra)

    def close(self):
        start = self.out.tell()
        for record in self.central:
            self.out.write(record)
        size = self.out.tell() - start
        count = len(self.central)
        self.out.write(b"PK\x05\x06" + struct.pack("<HHHHIIH", 0, 0, count, count, size, start, 0))


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("zip", type=pathlib.Path)
    parser.add_argument("name")
    parser.add_argument("--strip")
    parser.add_argument("files", nargs="+", type=pathlib.Path)
    args = parser.parse_args()

    with tempfile.TemporaryDirectory() as scratch:
        def content(path):
            if args.strip and path.suffix.lower() in (".exe", ".com"):
                copy = pathlib.Path(scratch) / path.name
                shutil.copyfile(path, copy)
                subprocess.run([args.strip, "--strip-all", str(copy)], check=True)
                path = copy
            return path.read_bytes()

        def add_tree(archive, name, path):
            if path.is_dir():
                archive.add(name + "/", b"", path.stat().st_mtime, directory=True)
                for inner in sorted(path.iterdir()):
                    add_tree(archive, name + "/" + inner.name, inner)
            else:
                archive.add(name, content(path), path.stat().st_mtime)

        part = args.zip.with_name(args.zip.name + ".part")
        with open(part, "wb") as out:
            archive = Writer(out)
            newest = max(path.stat().st_mtime for path in args.files)
            archive.add(args.name + "/", b"", newest, directory=True)
            for path in args.files:
                add_tree(archive, args.name + "/" + path.name, path)
            archive.close()
        part.replace(args.zip)


main()
