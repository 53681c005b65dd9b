#!/usr/bin/env bash
# The man page and the bash completion against the program itself: every
# command and option that `zarv help` shows must be in both, and every value
# an option names (a|b|c) too; completion completes commands, options and
# --existing's values.
#   documentation_test.sh MAN_PAGE COMPLETION ZARV [RUNNER]
# RUNNER, when given, runs ZARV (the Wine runner for zarv.exe).
set -uo pipefail

man_page=$1
completion=$2
zarv=("${@:3}")
failures=0
fail() {
  echo "FAILED: $*" >&2
  failures=$((failures + 1))
}

help_of() { LC_ALL=C.UTF-8 "${zarv[@]}" help "$@" | tr -d '\r'; }

commands=$(help_of | sed -n '/^Subcommands:/,$p' | sed -n 's/^  \([a-z][a-z-]*\) .*/\1/p')
[ -n "$commands" ] || fail "no commands read from zarv help"
# Each option line of a help: "  -q,--quiet  ..." or "  --existing replace|skip|stop".
options_of() { help_of "$@" | grep -E '^ +-' | sed -E 's/^ +//; s/ .*//' | tr ',' '\n'; }
values_of() { help_of "$@" | grep -E '^ +-' | grep -oE ' [a-z]+(\|[a-z]+)+' | tr '|' '\n' | tr -d ' '; }

# The page as text, each \- a plain hyphen.
page=$(sed 's/\\-/-/g' "$man_page")
names_word() { grep -qE -- "(^|[^-A-Za-z])$1([^-A-Za-z]|$)" <<<"$page"; }

for command in "" $commands; do
  [ -z "$command" ] || names_word "$command" || fail "the man page names no command $command"
  for option in $(options_of $command); do
    names_word "$option" || fail "the man page names no option $option (${command:-zarv})"
  done
  for value in $(values_of $command); do
    names_word "$value" || fail "the man page names no value $value (${command:-zarv})"
  done
done

# Completion, as bash runs it for COMP_WORDS with the cursor in the last word.
complete_words() {
  bash -c '
    source /usr/share/bash-completion/bash_completion
    source "$1"
    shift
    COMP_WORDS=("$@")
    COMP_CWORD=$(($# - 1))
    COMP_LINE="$*"
    COMP_POINT=${#COMP_LINE}
    _zarv zarv "${COMP_WORDS[COMP_CWORD]}" "${COMP_WORDS[COMP_CWORD-1]}"
    printf "%s\n" "${COMPREPLY[@]}"
  ' completion "$completion" "$@" | sort
}
sorted() { printf '%s\n' "$@" | sed '/^$/d' | sort; }

[ "$(complete_words zarv '')" = "$(sorted $commands)" ] || fail "zarv <TAB> is not every command"
[ "$(complete_words zarv l)" = "list" ] || fail "zarv l<TAB> is not list"
[ "$(complete_words zarv extract A.HED --existing '')" = "$(sorted $(values_of extract))" ] ||
  fail "--existing <TAB> is not every value"
[ "$(complete_words zarv extract A.HED --existing s)" = "$(sorted skip stop)" ] ||
  fail "--existing s<TAB> is not skip and stop"
for command in $commands; do
  [ "$command" = help ] && continue
  [ "$(complete_words zarv "$command" -)" = "$(sorted $(options_of "$command"))" ] ||
    fail "zarv $command -<TAB> is not the options zarv help $command shows"
done

[ "$failures" -eq 0 ] || exit 1
echo "man page and completion agree with the program"
