#!/usr/bin/env python3
"""Builds the word-form dictionary that zhishi-lists carries inside itself.

Expands Debian's hunspell-ru with unmunch, keeps the forms in which ж, ш, ч
or щ stands before a vowel (ё read as е), and writes them as C++ source: the
forms in Windows-1251, sorted, cut into blocks of BLOCK words; within a block
each word is told by how many letters of the word before it to drop and which
letters to add, all of it Huffman-coded. A block starts from the empty word,
so a lookup finds its block by binary search and reads that block alone.

The letters of the rule are read from the drill's list_rules.h, where the
C++ takes them from.

usage: make_dictionary.py LIST_RULES.h UNMUNCH DIC AFF OUT.cpp
"""

import heapq
import os
import re
import subprocess
import sys

BLOCK = 64
MAX_BITS = 30


def letters(header, name):
    """A constexpr std::string_view of list_rules.h, written in byte escapes
    of Windows-1251, as text."""
    match = re.search(r"\b%s\s*=\s*\"((?:\\x[0-9A-Fa-f]{2})+)\";" % name, header)
    if not match:
        sys.exit("make_dictionary.py: no %s in byte escapes in list_rules.h" % name)
    return bytes.fromhex(match.group(1).replace("\\x", "")).decode("cp1251")


def covered(rules):
    """What a kept form holds: a hushing consonant before a vowel."""
    with open(rules, encoding="utf-8") as f:
        header = f.read()
    return re.compile("[%s][%s]" % (letters(header, "HushingConsonants"),
                                    letters(header, "Vowels")))


def forms(unmunch, dic, aff, scratch, kept_form):
    """Every form unmunch makes, in Windows-1251.

    unmunch matches affix conditions byte by byte and drops a condition of
    more than eight bytes, which is four letters in UTF-8 ("скать щу" would
    never make "ищу"); so it is given the files in a one-byte encoding."""
    single = []
    for path, suffix in ((dic, ".dic"), (aff, ".aff")):
        with open(path, encoding="utf-8") as f:
            text = f.read()
        if suffix == ".aff":
            text = re.sub(r"(?m)^SET .*$", "SET microsoft-cp1251", text)
        single.append(os.path.join(scratch, "ru_RU-cp1251" + suffix))
        with open(single[-1], "wb") as f:
            f.write(text.encode("cp1251"))
    out = subprocess.run([unmunch] + single, check=True, stdout=subprocess.PIPE,
                         stderr=subprocess.DEVNULL).stdout
    for path in single:
        os.remove(path)
    kept = set()
    for word in out.split(b"\n"):
        word = word.strip().replace(b"\xb8", b"\xe5").replace(b"\xa8", b"\xc5")  # ё as е
        if word and kept_form.search(word.decode("cp1251").lower()):
            kept.add(word)
    return sorted(kept)


def code_lengths(counts):
    """Huffman code lengths for a {symbol: count} table."""
    if len(counts) == 1:
        return {next(iter(counts)): 1}
    heap = [(n, i, [s]) for i, (s, n) in enumerate(sorted(counts.items()))]
    heapq.heapify(heap)
    lengths = dict.fromkeys(counts, 0)
    tie = len(heap)
    while len(heap) > 1:
        n1, _, s1 = heapq.heappop(heap)
        n2, _, s2 = heapq.heappop(heap)
        for s in s1 + s2:
            lengths[s] += 1
        heapq.heappush(heap, (n1 + n2, tie, s1 + s2))
        tie += 1
    if max(lengths.values()) > MAX_BITS:
        sys.exit("make_dictionary.py: a code is longer than %d bits" % MAX_BITS)
    return lengths


class Code:
    """A canonical Huffman code: codes of one length are consecutive, in
    symbol order, and shorter codes come first."""

    def __init__(self, counts):
        lengths = code_lengths(counts)
        self.symbols = sorted(lengths, key=lambda s: (lengths[s], s))
        self.count = [0] * (MAX_BITS + 1)
        for s in self.symbols:
            self.count[lengths[s]] += 1
        self.codes = {}
        code = 0
        previous = 0
        for s in self.symbols:
            code <<= lengths[s] - previous
            previous = lengths[s]
            self.codes[s] = (code, lengths[s])
            code += 1


class Bits:
    def __init__(self):
        self.data = bytearray()
        self.size = 0
        self.pending = 0  # bits not yet in data, most significant first

    def put(self, code, length):
        self.pending = self.pending << length | code
        self.size += length
        spare = self.size % 8
        whole = (self.size - spare) // 8 - len(self.data)
        if whole:
            self.data += (self.pending >> spare).to_bytes(whole, "big")
            self.pending &= (1 << spare) - 1

    def flush(self):
        spare = self.size % 8
        if spare:
            self.data.append(self.pending << (8 - spare) & 0xFF)
            self.pending = 0


def steps(words):
    """(block start?, drop, added letters) for each word."""
    previous = b""
    for i, word in enumerate(words):
        if i % BLOCK == 0:
            previous = b""
        keep = 0
        limit = min(len(previous), len(word))
        while keep < limit and previous[keep] == word[keep]:
            keep += 1
        if len(previous) - keep > 255 or len(word) - keep > 255:
            sys.exit("make_dictionary.py: a word is too long")
        yield len(previous) - keep, word[keep:]
        previous = word


def array(name, ctype, values, per_line=16):
    lines = ["const %s %s[] = {" % (ctype, name)]
    values = list(values)
    for i in range(0, len(values), per_line):
        lines.append("    " + ",".join(str(v) for v in values[i:i + per_line]) + ",")
    lines.append("};")
    return "\n".join(lines)


def main():
    if len(sys.argv) != 6:
        sys.exit(__doc__)
    rules, unmunch, dic, aff, out = sys.argv[1:]
    words = forms(unmunch, dic, aff, os.path.dirname(os.path.abspath(out)), covered(rules))
    # One symbol tells both how many letters to drop and how many to add;
    # the first added letter has a code of its own, being distributed unlike
    # the letters after it.
    shape, first, rest = {}, {}, {}
    for drop, added in steps(words):
        key = drop << 8 | len(added)
        shape[key] = shape.get(key, 0) + 1
        first[added[0]] = first.get(added[0], 0) + 1
        for letter in added[1:]:
            rest[letter] = rest.get(letter, 0) + 1
    codes = [Code(shape), Code(first), Code(rest)]

    bits = Bits()
    block_starts = []
    for i, (drop, added) in enumerate(steps(words)):
        if i % BLOCK == 0:
            block_starts.append(bits.size)
        bits.put(*codes[0].codes[drop << 8 | len(added)])
        bits.put(*codes[1].codes[added[0]])
        for letter in added[1:]:
            bits.put(*codes[2].codes[letter])
    bits.flush()
    bits.data += bytes(4)  # so that a reader may look a few bytes past the last bit

    parts = [
        "// Made by make_dictionary.py from hunspell-ru; do not edit.",
        '#include "lists/words/dictionary_data.h"',
        "",
        "namespace lists::dictionary_data {",
        "",
        "const std::uint32_t kWordCount = %d;" % len(words),
        "const std::uint32_t kBlockSize = %d;" % BLOCK,
        "const std::uint32_t kBlockCount = %d;" % len(block_starts),
        array("kBlockStart", "std::uint32_t", block_starts, 8),
        array("kStream", "unsigned char", bits.data, 24),
    ]
    for name, code in zip(("kShape", "kFirst", "kRest"), codes):
        parts.append(array(name + "Count", "std::uint16_t", code.count))
        parts.append(array(name + "Symbols", "std::uint16_t", code.symbols))
        parts.append("const Code %s{%sCount, %sSymbols};" % (name, name, name))
    parts += ["", "}  // namespace lists::dictionary_data", ""]
    with open(out, "w", encoding="ascii") as f:
        f.write("\n".join(parts))


if __name__ == "__main__":
    main()
