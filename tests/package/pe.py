"""What Windows' loader reads of a 64-bit program: the PE header's versions
and flags, the base relocations, the imports (plain and delay-loaded) and a
resource's bytes. A file it cannot read raises PeError."""
import struct

IMAGE_FILE_RELOCS_STRIPPED = 0x0001
IMAGE_DLLCHARACTERISTICS_HIGH_ENTROPY_VA = 0x0020
IMAGE_DLLCHARACTERISTICS_DYNAMIC_BASE = 0x0040
IMAGE_DLLCHARACTERISTICS_NX_COMPAT = 0x0100
IMAGE_SUBSYSTEM_WINDOWS_GUI = 2
IMAGE_SUBSYSTEM_WINDOWS_CUI = 3
RT_MANIFEST = 24

_IMPORT, _RESOURCE, _RELOCATION, _DELAY_IMPORT = 1, 2, 5, 13


class PeError(Exception):
    pass


class Program:
    def __init__(self, data):
        self.data = data
        if data[:2] != b"MZ":
            raise PeError("no MZ header")
        at = self._u32(0x3C)
        if data[at:at + 4] != b"PE\0\0":
            raise PeError("no PE signature")
        (self.machine, sections, _, _, _, optional_size,
         self.characteristics) = struct.unpack_from("<HHIIIHH", data, at + 4)
        optional = at + 24
        if self._u16(optional) != 0x20B:
            raise PeError("not a PE32+ (64-bit) header")
        (self.os_version, self.image_version,
         self.subsystem_version) = (struct.unpack_from("<HH", data, optional + 40 + 4 * i)
                                    for i in range(3))
        self.subsystem, self.dll_characteristics = struct.unpack_from("<HH", data, optional + 68)
        count = self._u32(optional + 108)
        self.directories = [struct.unpack_from("<II", data, optional + 112 + 8 * i)
                            for i in range(min(count, 16))]
        table = optional + optional_size
        self.sections = []
        for i in range(sections):
            entry = table + 40 * i
            name = data[entry:entry + 8].rstrip(b"\0").decode("ascii", "replace")
            virtual_size, rva, raw_size, raw = struct.unpack_from("<IIII", data, entry + 8)
            self.sections.append((name, rva, max(virtual_size, raw_size), raw, raw_size))

    def _u16(self, at):
        return struct.unpack_from("<H", self.data, at)[0]

    def _u32(self, at):
        return struct.unpack_from("<I", self.data, at)[0]

    def _u64(self, at):
        return struct.unpack_from("<Q", self.data, at)[0]

    def directory(self, index):
        return self.directories[index] if index < len(self.directories) else (0, 0)

    def offset(self, rva):
        for _, start, size, raw, raw_size in self.sections:
            if start <= rva < start + size:
                if rva - start >= raw_size:
                    raise PeError(f"RVA {rva:#x} lies in no stored bytes")
                return raw + rva - start
        raise PeError(f"RVA {rva:#x} lies in no section")

    def string(self, rva):
        at = self.offset(rva)
        end = self.data.index(b"\0", at)
        return self.data[at:end].decode("ascii")

    def relocations(self):
        """How many addresses the base relocations fix up."""
        rva, size = self.directory(_RELOCATION)
        if not rva or not size:
            return 0
        at, end, fixed = self.offset(rva), self.offset(rva) + size, 0
        while at + 8 <= end:
            block = self._u32(at + 4)
            if block < 8:
                raise PeError("a relocation block shorter than its header")
            for entry in range(at + 8, at + block - 1, 2):
                if self._u16(entry) >> 12:  # type 0 only pads a block
                    fixed += 1
            at += block
        return fixed

    def imports(self):
        """Every imported function as (DLL, name or "#ordinal", delay-loaded)."""
        found = []
        rva, _ = self.directory(_IMPORT)
        if rva:
            at = self.offset(rva)
            while True:
                lookup, _, _, name, thunks = struct.unpack_from("<IIIII", self.data, at)
                if not (lookup or name or thunks):
                    break
                found += [(self.string(name), f, False) for f in self._thunks(lookup or thunks)]
                at += 20
        rva, _ = self.directory(_DELAY_IMPORT)
        if rva:
            at = self.offset(rva)
            while True:
                fields = struct.unpack_from("<IIIIIIII", self.data, at)
                if not any(fields):
                    break
                found += [(self.string(fields[1]), f, True) for f in self._thunks(fields[4])]
                at += 32
        return found

    def _thunks(self, rva):
        at, names = self.offset(rva), []
        while True:
            thunk = self._u64(at)
            if not thunk:
                return names
            if thunk >> 63:
                names.append(f"#{thunk & 0xFFFF}")
            else:
                names.append(self.string((thunk & 0x7FFFFFFF) + 2))  # past the hint
            at += 8

    def resource(self, kind, ident):
        """The bytes of the resource of this type and ID, its first language; None if none."""
        rva, _ = self.directory(_RESOURCE)
        if not rva:
            return None
        base = self.offset(rva)

        def entry(table, wanted):
            named, numbered = struct.unpack_from("<HH", self.data, table + 12)
            for i in range(named + numbered):
                key, target = struct.unpack_from("<II", self.data, table + 16 + 8 * i)
                if wanted is None or (not key >> 31 and key == wanted):
                    return target
            return None

        table = base
        for wanted in (kind, ident):
            target = entry(table, wanted)
            if target is None:
                return None
            if not target >> 31:
                raise PeError("a resource stored above its language")
            table = base + (target & 0x7FFFFFFF)
        # The first language's entry is the data's, not another table.
        target = entry(table, None)
        if target is None or target >> 31:
            raise PeError("a resource without its data")
        data_rva, size = struct.unpack_from("<II", self.data, base + target)
        at = self.offset(data_rva)
        return self.data[at:at + size]
