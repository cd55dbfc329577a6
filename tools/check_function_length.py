#!/usr/bin/env python3
"""Lists the C++ functions in a source tree whose body is longer than a limit:

    check_function_length.py [FOLDER] [--limit N]

FOLDER defaults to src/ beside this script's folder, N to 80. A body counts from the line of its
opening brace to the line of its closing brace; a lambda counts with the function it stands in.
Declaration tables (functions that only return or declare a table literal) are exempt by the
list below; an entry there that no longer names a long function is reported too, so that the
list stays true. Prints one line per finding and exits with 1 if there is any.
"""
import re
import sys
from pathlib import Path

# (file relative to FOLDER, function name): tables whose length is their content.
EXEMPT = {
    ("app/ShellControls.cpp", "declareShellControls"),
    ("app/TicketControls.cpp", "ticketRowControls"),
    ("i18n/MessageTable.cpp", "MessageTable::defaults"),
}

IDENTIFIER = re.compile(r"[A-Za-z_~][A-Za-z_0-9:~]*\s*$")
RAW_STRING = re.compile(r'R"([^(\s]*)\(')


def blank_out(text):
    """The text with comments, string and character literals and preprocessor lines replaced by
    blanks, line ends kept, so that braces and parentheses in them do not count."""
    out = []
    i, n = 0, len(text)
    line_start = True
    while i < n:
        c = text[i]
        if line_start and c == "#":
            # A preprocessor line, with its continuations.
            while i < n and not (text[i] == "\n" and text[i - 1] != "\\"):
                out.append("\n" if text[i] == "\n" else " ")
                i += 1
            continue
        if c == "\n":
            line_start = True
            out.append(c)
            i += 1
            continue
        if not c.isspace():
            line_start = False
        if text.startswith("//", i):
            while i < n and text[i] != "\n":
                out.append(" ")
                i += 1
            continue
        if text.startswith("/*", i):
            end = text.find("*/", i + 2)
            end = n if end < 0 else end + 2
            out.extend("\n" if ch == "\n" else " " for ch in text[i:end])
            i = end
            continue
        raw = RAW_STRING.match(text, i)
        if raw and (i == 0 or not (text[i - 1].isalnum() or text[i - 1] == "_")):
            end = text.find(")" + raw.group(1) + '"', raw.end())
            end = n if end < 0 else end + len(raw.group(1)) + 2
            out.extend("\n" if ch == "\n" else " " for ch in text[i:end])
            i = end
            continue
        if c in "\"'":
            # A digit separator (1'000) is no character literal.
            if c == "'" and i > 0 and text[i - 1].isalnum() and i + 1 < n and text[i + 1].isalnum():
                out.append(" ")
                i += 1
                continue
            j = i + 1
            while j < n and text[j] != c and text[j] != "\n":
                j += 2 if text[j] == "\\" else 1
            out.append(" " * (min(j + 1, n) - i))
            i = j + 1
            continue
        out.append(c)
        i += 1
    return "".join(out)


def strip_parentheses(head):
    """The head without what stands in its parentheses, each operator name cut to `operator`."""
    head = re.sub(r"\boperator\s*(\(\)|[^\s(]+)", "operator", head)
    depth, kept = 0, []
    for ch in head:
        if ch == "(":
            depth += 1
        elif ch == ")":
            depth -= 1
        elif depth == 0:
            kept.append(ch)
    return "".join(kept)


def function_name(head):
    operator = re.search(r"((?:[A-Za-z_][A-Za-z_0-9]*::)*operator\s*(?:\(\)|[^\s(]+))\s*\(", head)
    if operator:
        return re.sub(r"\s+", "", operator.group(1))
    at = head.find("(")
    match = IDENTIFIER.search(head[:at]) if at >= 0 else None
    return match.group(0).strip() if match else head.strip()[:40]


def classify(head):
    """What a brace at namespace or class scope opens, from the text before it."""
    if re.search(r"\b(namespace|extern)\b", head) and "(" not in head:
        return "scope"
    if re.search(r"\b(class|struct|union|enum)\b[^()]*$", head):
        return "scope"
    outside = strip_parentheses(head)
    if "(" not in head or re.search(r"(?<![=!<>])=(?!=)", outside):
        return "initialiser"
    return "function"


def in_initialiser_list(head):
    """True if the head is a constructor's initialiser list, which ends in a member's name."""
    outside = strip_parentheses(head)
    return re.search(r"\)\s*(noexcept\s*)?:(?!:)", head) is not None and re.search(
        r"[A-Za-z_0-9>]\s*$", outside
    )


def line_of(text, offset):
    return text.count("\n", 0, offset) + 1


def matching_brace(text, open_at):
    depth = 0
    for i in range(open_at, len(text)):
        if text[i] == "{":
            depth += 1
        elif text[i] == "}":
            depth -= 1
            if depth == 0:
                return i
    return len(text) - 1


def functions(text):
    """(name, first line, last line) of every function body at namespace or class scope."""
    found = []
    head_start = 0
    i, n = 0, len(text)
    while i < n:
        c = text[i]
        if c in ";}":
            head_start = i + 1
        elif c == ":" and re.search(r"\b(public|private|protected)\s*$", text[head_start:i]):
            head_start = i + 1
        elif c == "{":
            head = text[head_start:i]
            kind = classify(head)
            if kind == "function" and in_initialiser_list(head):
                i = matching_brace(text, i) + 1  # a member's braced initialiser
                continue
            if kind == "scope":
                head_start = i + 1
            else:
                close = matching_brace(text, i)
                if kind == "function":
                    found.append((function_name(head), line_of(text, i), line_of(text, close)))
                i = close
                head_start = i + 1
        i += 1
    return found


def main():
    args = sys.argv[1:]
    limit = 80
    if "--limit" in args:
        at = args.index("--limit")
        limit = int(args[at + 1])
        del args[at : at + 2]
    root = Path(args[0]) if args else Path(__file__).resolve().parent.parent / "src"
    long_ones, exempt_seen = [], set()
    for path in sorted(root.rglob("*")):
        if path.suffix not in (".cpp", ".h"):
            continue
        relative = path.relative_to(root).as_posix()
        text = blank_out(path.read_text(encoding="utf-8"))
        for name, first, last in functions(text):
            length = last - first + 1
            if length <= limit:
                continue
            if (relative, name) in EXEMPT:
                exempt_seen.add((relative, name))
                continue
            long_ones.append("%s:%d: %s is %d lines long" % (relative, first, name, length))
    for file, name in sorted(EXEMPT - exempt_seen):
        long_ones.append("%s: %s is exempt as a table but no longer over %d lines" % (file, name, limit))
    for line in long_ones:
        print(line)
    print("%d problem%s (limit %d lines)" % (len(long_ones), "" if len(long_ones) == 1 else "s", limit))
    return 1 if long_ones else 0


if __name__ == "__main__":
    sys.exit(main())
