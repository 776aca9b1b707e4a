#!/usr/bin/env python3
"""Mechanical checks of the pointing of a book's source (resources/book/*.txt).

Usage: scripts/check-niqqud.py [--variants] FILE...

It cannot tell a right vowel from a wrong one, but it finds what a tired eye
misses: a consonant with no point, two vowels on one letter, a shin without its
dot, a dagesh the letter code cannot hold, a final form inside a word, a word
that opens with bet/gimel/dalet/kaf/pe/tav without its dagesh, the article or
the prefix she- without the doubling dagesh after it.  With --variants it also
lists every word written with more than one pointing, for a reader to judge.
"""
import re
import sys
import unicodedata
from collections import defaultdict

SHEVA, HATAF_SEGOL, HATAF_PATAH, HATAF_QAMATS = '\u05b0', '\u05b1', '\u05b2', '\u05b3'
HIRIQ, TSERE, SEGOL, PATAH, QAMATS, HOLAM, QUBUTS = ('\u05b4', '\u05b5', '\u05b6',
                                                    '\u05b7', '\u05b8', '\u05b9', '\u05bb')
DAGESH, SHIN_DOT, SIN_DOT = '\u05bc', '\u05c1', '\u05c2'
VOWELS = set([SHEVA, HATAF_SEGOL, HATAF_PATAH, HATAF_QAMATS, HIRIQ, TSERE, SEGOL,
              PATAH, QAMATS, HOLAM, QUBUTS])
MARKS = VOWELS | {DAGESH, SHIN_DOT, SIN_DOT}
LETTERS = set(chr(c) for c in range(0x05d0, 0x05eb))
FINALS = set('ךםןףץ')
HAS_FINAL = set('כמנפצ')
NO_DAGESH = set('אחעםןףץ')
BGDKPT = set('בגדכפת')
GUTTURALS = set('אהחער')
MATRES = set('אהוי')

# Words whose regular pointing the heuristics below would question.
NO_DOUBLING = {
    'הַיְלָדִים', 'בַּיִת', 'הַיְּלָדִים', 'לַיְלָה', 'בַּלַּיְלָה', 'הַלַּיְלָה', 'שֶׁל',
    'לַמְרוֹת', 'כַּאֲשֶׁר', 'לַאֲשֶׁר', 'שֶׁלֶט', 'שֶׁקֶט', 'שֶׁמֶשׁ', 'שֶׁבַע',
}


def clusters(word):
    """Split a word into (letter, marks) pairs."""
    out = []
    for ch in word:
        if ch in LETTERS:
            out.append([ch, ''])
        elif ch in MARKS and out:
            out[-1][1] += ch
        else:
            out.append([ch, ''])
    return out


def record_text(line):
    line = line.rstrip('\r\n')
    if not line or line.startswith('#'):
        return None
    if line.startswith('['):
        end = line.find(']')
        if end < 0:
            return None
        return line[end + 2:]
    return line


def check_word(word, problems):
    cs = clusters(word)
    n = len(cs)
    for i, (letter, marks) in enumerate(cs):
        if letter not in LETTERS:
            problems.append(f'{word}: unexpected character U+{ord(letter):04X}')
            continue
        vowels = [m for m in marks if m in VOWELS]
        last = i == n - 1
        if len(vowels) > 1:
            problems.append(f'{word}: two vowels on {letter}')
        if len(set(marks)) != len(marks):
            problems.append(f'{word}: a mark written twice on {letter}')
        if DAGESH in marks and letter in NO_DAGESH:
            problems.append(f'{word}: dagesh on {letter} (not representable)')
        if DAGESH in marks and letter == 'ר':
            problems.append(f'{word}: dagesh on resh (unusual)')
        if letter == 'ש' and not (SHIN_DOT in marks or SIN_DOT in marks):
            problems.append(f'{word}: shin without its dot')
        if letter != 'ש' and (SHIN_DOT in marks or SIN_DOT in marks):
            problems.append(f'{word}: shin/sin dot on {letter}')
        if SHIN_DOT in marks and SIN_DOT in marks:
            problems.append(f'{word}: both shin and sin dot')
        if letter in FINALS and not last:
            problems.append(f'{word}: final form {letter} inside the word')
        if letter in HAS_FINAL and last:
            problems.append(f'{word}: {letter} at the end of the word (final form?)')
        if letter == 'ך' and not (SHEVA in marks or QAMATS in marks):
            problems.append(f'{word}: final kaf without sheva or qamats')
        if last and SHEVA in marks and letter not in 'ךת':
            problems.append(f'{word}: sheva on the last letter {letter}')
        if HOLAM in marks and letter == 'ו' and DAGESH in marks:
            problems.append(f'{word}: vav with dagesh and holam')
        nxt_c = cs[i + 1] if i + 1 < n else None
        vav_vowel = (nxt_c is not None and nxt_c[0] == 'ו'
                     and not [m for m in nxt_c[1] if m in VOWELS and m != HOLAM]
                     and (HOLAM in nxt_c[1] or DAGESH in nxt_c[1]))
        if not vowels and not last and not vav_vowel:
            is_shuruk = letter == 'ו' and DAGESH in marks
            if not is_shuruk and letter not in MATRES:
                problems.append(f'{word}: {letter} has no point')
            elif letter in MATRES and not is_shuruk and i > 0 and letter != 'ו':
                prev_vowels = [m for m in cs[i - 1][1] if m in VOWELS]
                prev_shuruk = cs[i - 1][0] == 'ו' and DAGESH in cs[i - 1][1]
                if not prev_vowels and not prev_shuruk and not (cs[i - 1][0] == 'ו' and HOLAM in cs[i - 1][1]):
                    problems.append(f'{word}: {letter} silent after an unpointed letter')
            elif i == 0 and letter != 'ו':
                problems.append(f'{word}: first letter {letter} has no point')
        if letter == 'ו' and i == 0 and not vowels and DAGESH not in marks and n > 1:
            problems.append(f'{word}: initial vav has no point')
    if not cs:
        return
    if n >= 2 and SHEVA in cs[0][1] and SHEVA in cs[1][1]:
        problems.append(f'{word}: two shevas at the start of the word')
    if n >= 2 and SHEVA in cs[0][1] and any(h in cs[1][1] for h in (HATAF_SEGOL, HATAF_PATAH, HATAF_QAMATS)):
        problems.append(f'{word}: sheva before a hataf at the start of the word')
    first, fmarks = cs[0]
    if first in BGDKPT and DAGESH not in fmarks:
        problems.append(f'{word}: initial {first} without dagesh')
    # article / she- / inflected article: the next letter is doubled unless guttural
    if n >= 3 and word not in NO_DOUBLING:
        pre, pm = cs[0]
        nxt, nm = cs[1]
        doubling = ((pre == 'ה' and PATAH in pm) or (pre == 'ש' and SEGOL in pm)
                    or (pre in 'בלכ' and PATAH in pm and DAGESH in pm or pre in 'לכ' and PATAH in pm))
        if doubling and nxt not in GUTTURALS and DAGESH not in nm:
            sheva_yod_mem = SHEVA in nm and nxt in 'ימ'
            if not sheva_yod_mem:
                problems.append(f'{word}: no doubling dagesh after the prefix')


def strip_marks(word):
    return ''.join(ch for ch in word if ch in LETTERS)


def main(argv):
    show_variants = '--variants' in argv
    files = [a for a in argv if not a.startswith('--')]
    variants = defaultdict(lambda: defaultdict(int))
    count = 0
    for path in files:
        with open(path, encoding='utf-8') as f:
            for lineno, line in enumerate(f, 1):
                text = record_text(line)
                if text is None:
                    continue
                text = unicodedata.normalize('NFD', text)
                for ch in text:
                    if not (' ' <= ch <= '~' or '\u05b0' <= ch <= '\u05ea') or ch.isascii() and ch.isalpha():
                        print(f'{path}:{lineno}: character U+{ord(ch):04X} is not representable')
                        count += 1
                for word in re.findall('[\u05b0-\u05ea]+', text):
                    problems = []
                    check_word(word, problems)
                    for p in problems:
                        print(f'{path}:{lineno}: {p}')
                        count += 1
                    variants[strip_marks(word)][word] += 1
    if show_variants:
        for skel, forms in sorted(variants.items()):
            if len(forms) > 1:
                print('variants:', skel, ' '.join(f'{w}({c})' for w, c in forms.items()))
    return 1 if count else 0


if __name__ == '__main__':
    sys.exit(main(sys.argv[1:]))
