#!/usr/bin/env python3
"""Checks the language files in a folder against the German ones:

    check_language_files.py data/land [LANG ...]

Every Power_xx.txt must have as many lines as Power_de.txt, with a text exactly where the German
file has one; every Power_xx.txt.meld as many lines as the German message file, keeping the blanks
at the start and end of each line. Files are UTF-8 with a byte-order mark and CR LF line ends.
The German files come from `tarvik-cli language-template data/land`.
"""
import sys
from pathlib import Path


def lines(path):
    data = path.read_bytes()
    if not data.startswith(b"\xef\xbb\xbf"):
        raise SystemExit("%s: no UTF-8 byte-order mark" % path)
    text = data[3:].decode("utf-8")
    if "\n" in text.replace("\r\n", ""):
        raise SystemExit("%s: a line does not end in CR LF" % path)
    parts = text.split("\r\n")
    if parts and parts[-1] == "":
        parts.pop()
    return parts


def edges(text):
    return (len(text) - len(text.lstrip(" ")), len(text) - len(text.rstrip(" ")))


def main():
    folder = Path(sys.argv[1])
    german = lines(folder / "Power_de.txt")
    german_messages = lines(folder / "Power_de.txt.meld")
    codes = sys.argv[2:] or ["en", "fr", "es", "it", "ru", "pt", "cn", "in"]
    problems = []
    for code in codes:
        path = folder / ("Power_%s.txt" % code)
        if not path.exists():
            problems.append("%s is missing" % path)
            continue
        translated = lines(path)
        if len(translated) != len(german):
            problems.append("%s: %d lines, German has %d" % (path, len(translated), len(german)))
        for number, (de, xx) in enumerate(zip(german, translated), 1):
            if bool(de.strip()) != bool(xx.strip()):
                problems.append("%s line %d: %r against German %r" % (path, number, xx, de))
        meld = folder / ("Power_%s.txt.meld" % code)
        if not meld.exists():
            problems.append("%s is missing" % meld)
            continue
        messages = lines(meld)
        if len(messages) != len(german_messages):
            problems.append("%s: %d lines, German has %d" % (meld, len(messages), len(german_messages)))
        for number, (de, xx) in enumerate(zip(german_messages, messages)):
            if bool(de.strip()) != bool(xx.strip()) or edges(de) != edges(xx):
                problems.append("%s entry %d: %r against German %r (blanks at the ends must match)" % (meld, number, xx, de))
    for problem in problems:
        print(problem)
    print("%d problems" % len(problems))
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
