"""check_programs.py --imports LIST [--objdump OBJDUMP] [--pack WORK STRIP
SOURCE] FILE...: reads each program as Windows 7 to 11 load it and prints what
would keep it from starting on Windows 7 SP1, or from looking and acting as it
should there: the PE header's subsystem and OS versions (at most 6.1), ASLR
and DEP, the base relocations; every import against LIST, which never may
hold a function newer than Windows 7; and the embedded manifest of the
programs it knows by name. With --pack, FILE... is what the package holds: it
is packed and stripped into WORK with cmake/package-zip.py, and the programs
in that zip are read, as they ship, and must be the three the package has.
With --objdump, each program's imports as binutils reads them must be the
same. Ends with "N programs, N faults" and exits 1 on any fault."""
import argparse
import pathlib
import re
import shutil
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ElementTree
import zipfile

sys.path.insert(0, str(pathlib.Path(__file__).parent))
import pe  # noqa: E402

# What stands in the header today; a toolchain that lowers them is as
# suspect as one that raises them past Windows 7's 6.1.
SUBSYSTEM_FLOOR, OS_FLOOR, WINDOWS_7 = (5, 2), (4, 0), (6, 1)
ALLOWED_WINDOWS = ("Windows 2000", "Windows XP", "Windows Vista", "Windows 7")

# Known to be newer than Windows 7: never on the list, whoever adds them.
DENIED_DLLS = re.compile(r"(api-ms-win-|ext-ms-win-)|^(ucrtbase|ucrtbased|shcore)\.dll$", re.I)
DENIED_FUNCTIONS = re.compile(
    r"ForDpi$|DpiAwarenessContext|^(GetDpiForWindow|GetDpiForSystem|GetDpiForMonitor"
    r"|SetProcessDpiAwareness|EnableNonClientDpiScaling|GetSystemTimePreciseAsFileTime"
    r"|WaitOnAddress|WakeByAddressSingle|WakeByAddressAll|SetThreadDescription"
    r"|GetThreadDescription|CreateFile2)$")

ASM_V1 = "{urn:schemas-microsoft-com:asm.v1}"
ASM_V3 = "{urn:schemas-microsoft-com:asm.v3}"
COMPATIBILITY = "{urn:schemas-microsoft-com:compatibility.v1}"
SETTINGS_2005 = "{http://schemas.microsoft.com/SMI/2005/WindowsSettings}"
SETTINGS_2017 = "{http://schemas.microsoft.com/SMI/2017/WindowsSettings}"
WINDOWS_7_ID = "{35138b9a-5d96-4fbd-8e2d-a2440225f93a}"

# The package's programs: the subsystem each runs in, and how it meets the
# screen's density. The drill is drawn in screen pixels and scaled by Windows,
# its text sharp through GDI scaling; the teachers' window lays itself out.
PROGRAMS = {
    "Zhishi.exe": (pe.IMAGE_SUBSYSTEM_WINDOWS_GUI, "gdiScaling"),
    "zhishi-lists.exe": (pe.IMAGE_SUBSYSTEM_WINDOWS_GUI, "dpiAware"),
    "zhishi-lists.com": (pe.IMAGE_SUBSYSTEM_WINDOWS_CUI, "dpiAware"),
}


def key(dll, function):
    """One import as the list names it: the DLL in Windows' spelling, case aside."""
    return f"{dll.lower()}!{function}"


def read_list(path):
    """The allowed imports, and the faults of the list itself."""
    allowed, faults = {}, []
    for number, line in enumerate(path.read_text(encoding="utf-8").splitlines(), 1):
        line = line.strip()
        if not line or line.startswith("#"):
            continue
        where = f"{path.name} line {number}"
        parts = line.split(None, 1)
        if len(parts) != 2 or parts[0].count("!") != 1:
            faults.append(f"{where}: not DLL!function and a Windows: {line!r}")
            continue
        name, windows = parts[0], parts[1].strip()
        dll, function = name.split("!")
        if DENIED_DLLS.search(dll) or DENIED_FUNCTIONS.search(function):
            faults.append(f"{where}: {name} is newer than Windows 7 and may never be allowed")
        if windows not in ALLOWED_WINDOWS:
            faults.append(f"{where}: {name} needs {windows}, "
                          f"not one of {', '.join(ALLOWED_WINDOWS)}")
        if key(dll, function) in allowed:
            faults.append(f"{where}: {name} is listed twice")
        allowed[key(dll, function)] = windows
    return allowed, faults


def version(pair):
    return f"{pair[0]}.{pair[1]}"


def header_faults(program):
    faults = []
    if program.machine != 0x8664:
        faults.append(f"machine {program.machine:#x}, not x86-64")
    for what, found, floor in (("subsystem version", program.subsystem_version, SUBSYSTEM_FLOOR),
                               ("OS version", program.os_version, OS_FLOOR)):
        if found > WINDOWS_7:
            faults.append(f"{what} {version(found)}: Windows 7 loads at most {version(WINDOWS_7)}")
        elif found < floor:
            faults.append(f"{what} {version(found)}, below the {version(floor)} it was built with")
    for flag, name in ((pe.IMAGE_DLLCHARACTERISTICS_DYNAMIC_BASE, "DYNAMIC_BASE (ASLR)"),
                       (pe.IMAGE_DLLCHARACTERISTICS_HIGH_ENTROPY_VA, "HIGH_ENTROPY_VA (ASLR)"),
                       (pe.IMAGE_DLLCHARACTERISTICS_NX_COMPAT, "NX_COMPAT (DEP)")):
        if not program.dll_characteristics & flag:
            faults.append(f"no {name}")
    if program.characteristics & pe.IMAGE_FILE_RELOCS_STRIPPED:
        faults.append("relocations stripped: ASLR cannot move it")
    elif not program.relocations():
        faults.append("no base relocations: ASLR cannot move it")
    return faults


def import_faults(program, allowed):
    faults = []
    for dll, function, delayed in program.imports():
        name = f"{dll}!{function}" + (" (delay-loaded)" if delayed else "")
        if DENIED_DLLS.search(dll) or DENIED_FUNCTIONS.search(function):
            faults.append(f"imports {name}, which Windows 7 does not have")
        elif key(dll, function) not in allowed:
            faults.append(f"imports {name}, which is not in the list of allowed imports:"
                          " look up the oldest Windows that has it before adding it")
    return faults


def manifest_faults(program, density):
    data = program.resource(pe.RT_MANIFEST, 1)
    if data is None:
        return ["no manifest (RT_MANIFEST 1)"]
    try:
        root = ElementTree.fromstring(data)
    except ElementTree.ParseError as error:
        return [f"the manifest is not XML: {error}"]
    faults = []
    ids = {e.get("Id", "").lower() for e in root.iter(COMPATIBILITY + "supportedOS")}
    if WINDOWS_7_ID not in ids:
        faults.append("the manifest does not name Windows 7 among its supportedOS")
    controls = [e for e in root.iter(ASM_V1 + "assemblyIdentity")
                if e.get("name") == "Microsoft.Windows.Common-Controls"]
    if not any(e.get("version") == "6.0.0.0" and e.get("publicKeyToken") == "6595b64144ccf1df"
               and e.get("type") == "win32" for e in controls):
        faults.append("the manifest asks for no Common Controls 6.0.0.0")
    levels = [e.get("level") for e in root.iter() if e.tag.endswith("}requestedExecutionLevel")]
    if levels != ["asInvoker"]:
        faults.append(f"requestedExecutionLevel {levels}, not asInvoker alone")
    # What Windows reads: the settings of asmv3:application/asmv3:windowsSettings.
    settings = {}
    for element in root.findall(f"{ASM_V3}application/{ASM_V3}windowsSettings/*"):
        settings[element.tag] = (element.text or "").strip().lower()
    dpi_settings = sorted(tag for tag in settings if tag.endswith(("}dpiAware", "}dpiAwareness")))
    if density == "gdiScaling":
        if settings.get(SETTINGS_2017 + "gdiScaling") != "true":
            faults.append("no gdiScaling true (SMI/2017/WindowsSettings): blurred text above 100 %")
        if dpi_settings:
            faults.append(f"declares {dpi_settings}: its layout is in screen pixels and must stay "
                          "scaled by Windows")
    elif settings.get(SETTINGS_2005 + "dpiAware") != "true":
        faults.append("no dpiAware true (SMI/2005/WindowsSettings): Windows would stretch it")
    return faults


def faults_of(name, data, allowed):
    try:
        program = pe.Program(data)
        faults = header_faults(program) + import_faults(program, allowed)
        if name in PROGRAMS:
            subsystem, density = PROGRAMS[name]
            if program.subsystem != subsystem:
                faults.append(f"subsystem {program.subsystem}, not {subsystem}")
            faults += manifest_faults(program, density)
        return faults
    except (pe.PeError, IndexError, ValueError, UnicodeDecodeError) as error:
        return [f"does not read as a 64-bit program: {error}"]


def packed_programs(work, strip, source, files):
    archive = work / "package.zip"
    subprocess.run([sys.executable, str(source / "cmake" / "package-zip.py"), str(archive),
                    "zhishi", "--strip", strip, *files], check=True)
    with zipfile.ZipFile(archive, metadata_encoding="cp866") as z:
        return {pathlib.PurePosixPath(n).name: z.read(n) for n in z.namelist()
                if n.lower().endswith((".exe", ".com"))}


def objdump_faults(objdump, work, name, data):
    """The reader's imports against binutils' own listing of them."""
    path = work / name
    path.write_bytes(data)
    listing = subprocess.run([objdump, "-p", str(path)], capture_output=True, text=True,
                             check=True).stdout
    theirs, dll = set(), None
    for line in listing.splitlines():
        if line.strip().startswith("DLL Name:"):
            dll = line.split(":", 1)[1].strip()
        elif dll and re.match(r"\t[0-9a-f]+\t +\d+ +\S", line):
            theirs.add(f"{dll}!{line.split()[-1]}")
        elif not line.strip():
            dll = None
    ours = {f"{d}!{f}" for d, f, delayed in pe.Program(data).imports() if not delayed}
    if ours == theirs:
        return []
    return [f"the imports read here and by objdump differ: only here {sorted(ours - theirs)}, "
            f"only there {sorted(theirs - ours)}"]


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--imports", type=pathlib.Path, required=True)
    parser.add_argument("--objdump")
    parser.add_argument("--pack", nargs=3, metavar=("WORK", "STRIP", "SOURCE"))
    parser.add_argument("files", nargs="+")
    args = parser.parse_args()
    allowed, faults = read_list(args.imports)
    for fault in faults:
        print(fault)
    work = pathlib.Path(args.pack[0] if args.pack else tempfile.mkdtemp())
    shutil.rmtree(work, ignore_errors=True)
    work.mkdir(parents=True)
    if args.pack:
        programs = packed_programs(work, args.pack[1], pathlib.Path(args.pack[2]), args.files)
        if sorted(programs) != sorted(PROGRAMS):
            faults.append(f"the package holds the programs {sorted(programs)}, "
                          f"not {sorted(PROGRAMS)}")
            print(faults[-1])
    else:
        programs = {pathlib.Path(f).name: pathlib.Path(f).read_bytes() for f in args.files}
    for name, data in sorted(programs.items()):
        found = faults_of(name, data, allowed)
        # A program that reads whole is read again by binutils, to catch this reader's misses.
        if args.objdump and not found:
            found = objdump_faults(args.objdump, work, name, data)
        for fault in found:
            print(f"{name}: {fault}")
        faults += found
    shutil.rmtree(work)
    print(f"{len(programs)} programs, {len(faults)} faults")
    sys.exit(1 if faults else 0)


main()
