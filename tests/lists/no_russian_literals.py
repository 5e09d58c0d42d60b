"""Fails when a string literal with a Cyrillic letter is in one of the given
sources: the floors below the front ends keep codes and names, and the
catalogues word them. Comments may speak Russian. First it tries itself on
samples, so that a scanner that finds nothing fails too."""

import sys


def literals(text):
    """The string literals of C++ source text, with their lines; a character
    literal (a letter a case table folds, say) is no text."""
    found = []
    i, line, n = 0, 1, len(text)
    while i < n:
        c = text[i]
        if c == "\n":
            line += 1
            i += 1
        elif text.startswith("//", i):
            end = text.find("\n", i)
            i = n if end < 0 else end
        elif text.startswith("/*", i):
            end = text.find("*/", i + 2)
            end = n if end < 0 else end + 2
            line += text.count("\n", i, end)
            i = end
        elif text.startswith('R"', i) and (i == 0 or not (text[i - 1].isalnum() or text[i - 1] == "_")):
            open_ = text.find("(", i)
            delimiter = ")" + text[i + 2 : open_] + '"'
            end = text.find(delimiter, open_)
            end = n if end < 0 else end + len(delimiter)
            found.append((line, text[i:end]))
            line += text.count("\n", i, end)
            i = end
        elif c in "\"'":
            j = i + 1
            while j < n and text[j] != c and text[j] != "\n":
                j += 2 if text[j] == "\\" else 1
            if c == '"':
                found.append((line, text[i : j + 1]))
            i = j + 1
        else:
            i += 1
    return found


def russian(text):
    return [(line, literal) for line, literal in literals(text)
            if any("\u0400" <= ch <= "\u04ff" for ch in literal)]


def self_test():
    samples = [
        ('const char* a = "слово";', 1),
        ('f("a // б");', 1),
        ('// "слово" in a comment\nint x;', 0),
        ('/* "слово"\n   over lines */ int y;', 0),
        ('g("a", "b"); // ж', 0),
        ('auto s = R"(жи)";', 1),
        ("char c = '\"'; h(\"ши\");", 1),
        ("if (c >= U'А' && c <= U'Я') return;", 0),
        ('int z = 1; /* ж */ k("\\"щ");', 1),
    ]
    ok = True
    for text, expected in samples:
        if len(russian(text)) != expected:
            print(f"scanner wrong on {text!r}: {russian(text)}")
            ok = False
    return ok


def main(paths):
    if not self_test():
        return 1
    faults = []
    for path in paths:
        with open(path, encoding="utf-8") as source:
            for line, literal in russian(source.read()):
                faults.append(f"{path}:{line}: {literal}")
    if faults:
        print("Russian texts belong in a catalogue (teacher_says, the command line's, "
              "the findings' say), not here:")
        print("\n".join(faults))
        return 1
    print(f"{len(paths)} files, no Russian literal")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
