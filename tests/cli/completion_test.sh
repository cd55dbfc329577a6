#!/usr/bin/env bash
# tarvik-cli's bash completion, run by bash as the shell runs it on Tab: what it offers after the
# command line typed so far.
#   completion_test.sh RUNTIME_DIR
set -euo pipefail
runtime=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export XDG_CONFIG_HOME="$work/config" XDG_DATA_HOME="$work/data"
mkdir -p "$work/program"
printf 'id = club-lotto\nname = Club Lotto\nweekdays = Sat\nprice = 1 EUR\nera = 2020-01-04 6of49\n' \
    >"$work/program/club.game"
"$runtime/tarvik-cli" bash-completion >"$work/completion.bash"
fail() { echo "completion_test: $*"; exit 1; }

# What the completion offers for the words typed, the last one being completed.
offered() {
    bash -c '
        _init_completion() { cur=${COMP_WORDS[COMP_CWORD]}; prev=${COMP_WORDS[COMP_CWORD - 1]};
                             words=("${COMP_WORDS[@]}"); cword=$COMP_CWORD; }
        _filedir() { :; }
        source "$1"; shift
        COMP_WORDS=("$@"); COMP_CWORD=$(($# - 1))
        _tarvik_cli
        printf "%s\n" "${COMPREPLY[@]}" | sort' completion "$work/completion.bash" "$@"
}

[[ $(offered "$runtime/tarvik-cli" "" | grep -cx -- --help) == 1 ]] || fail "--help is not offered once"
[[ $(offered "$runtime/tarvik-cli" ledger "" | tr '\n' ' ') == "add check export list paid " ]] ||
    fail "after ledger: $(offered "$runtime/tarvik-cli" ledger "" | tr '\n' ' ')"
offered "$runtime/tarvik-cli" --dir "$work/program" --game "" | grep -qx club-lotto ||
    fail "--game does not offer the games of the --dir folder"
offered "$runtime/tarvik-cli" --dir="$work/program" --game cl | grep -qx club-lotto ||
    fail "--game does not follow --dir=FOLDER"
[[ $(offered "$runtime/tarvik-cli" stats "" | grep -c overdue) -ge 1 ]] || fail "stats offers no statistic"
echo "completion_test: ok"
