#!/usr/bin/env bash
# The bash completion, the man page and the README against orv-cli's own help: the completion
# offers the verbs after "orv-cli ", each verb's options after "--", the choices of each option
# that takes a list and file names where a verb takes files; the man page and the README's verb
# table name every verb, and the man page every option of each.
# usage: completion_and_man_test.sh ORV-CLI SOURCE-DIR
set -euo pipefail
orv_cli=$1
source_dir=$2
man_source=$source_dir/app/resources/man/orv-cli.1.scd
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

bash -n "$source_dir/app/resources/orv-cli.bash-completion"
# shellcheck source=/dev/null
source "$source_dir/app/resources/orv-cli.bash-completion"

failed=0
fail() {
    echo "FAIL: $*" >&2
    failed=1
}
expect_same() { # what expected actual (both a word a line)
    if [ "$2" != "$3" ]; then
        fail "$1:"$'\n'"$(diff <(echo "$2") <(echo "$3") | sed 's/^/    /')"
    fi
}

# What Tab offers after the words, the last one being the word completed, as the shell would
# insert it unquoted, sorted.
completions() { # word...
    COMP_WORDS=(orv-cli "$@")
    COMP_CWORD=$((${#COMP_WORDS[@]} - 1))
    COMPREPLY=()
    _orv_cli
    local reply
    for reply in "${COMPREPLY[@]}"; do
        eval "printf '%s\n' $reply"
    done | LC_ALL=C sort
}

verbs=$("$orv_cli" --help | sed -n '/^Verbs/,/^$/{/^  [a-z]/s/^  \([a-z]*\).*/\1/p}' | LC_ALL=C sort)
[ "$(wc -l <<<"$verbs")" -ge 10 ] || fail "orv-cli --help lists too few verbs: $verbs"
expect_same "verbs after 'orv-cli '" "$verbs" "$(completions "")"
expect_same "verbs after 'orv-cli --data DIR '" "$verbs" "$(completions --data /tmp "")"
expect_same "verbs after 'orv-cli f'" "$(grep '^f' <<<"$verbs")" "$(completions f)"

# A verb's own options and, for filter and export, its filter options, from its help.
help_options() { # verb own|filter
    "$orv_cli" "$1" --help | awk -v part="$2" '
        /^Filter options:/ { filter = 1 }
        /^ +(-h,)?--[a-z]/ {
            option = $1; sub(/^-h,/, "", option)
            if ((part == "filter") == (filter == 1)) print option
        }' | LC_ALL=C sort
}

# The man page's part under a heading (a verb, or a section's name): up to the next heading.
man_part() { # heading
    awk -v heading="$1" '/^#/ { inside = ($0 ~ "^#+ " heading "( |$)") } inside' "$man_source"
}

while read -r verb; do
    own=$(help_options "$verb" own)
    filter=$(help_options "$verb" filter)
    expect_same "options after 'orv-cli $verb --'" "$(LC_ALL=C sort <<<"$own"$'\n'"$filter" | sed '/^$/d')" \
        "$(completions "$verb" --)"
    man_part "$verb" | grep -q . || fail "the man page has no part on $verb"
    for option in $own; do
        [ "$option" = --help ] && continue
        man_part "$verb" | grep -qF -- "*$option*" || fail "the man page's $verb lacks $option"
    done
    for option in $filter; do
        man_part "FILTER OPTIONS" | grep -qF -- "*$option*" ||
            fail "the man page's FILTER OPTIONS lack $option"
    done
done <<<"$verbs"
expect_same "verbs of the man page" "$verbs" \
    "$(sed -n 's/^## \([a-z]*\).*/\1/p' "$man_source" | LC_ALL=C sort)"
expect_same "verbs of the README's table" "$verbs" \
    "$(sed -n 's/^ *| `\([a-z]*\)[ `].*/\1/p' "$source_dir/README.md" | LC_ALL=C sort)"

# The choices of an option, from the help's {a,b,c} after it.
help_choices() { # verb option
    "$orv_cli" "$1" --help | sed -n "s/^ *$2 TEXT:{\(.*\)}.*/\1/p" | tr , '\n' | LC_ALL=C sort
}
for option in --class --align --type; do
    expect_same "choices after 'orv-cli filter $option '" "$(help_choices filter "$option")" \
        "$(completions filter "$option" "")"
done
expect_same "choices after 'orv-cli export --format '" "$(help_choices export --format)" \
    "$(completions export --format "")"
expect_same "classes after 'orv-cli export --class Pa'" Paladin "$(completions export --class Pa)"
expect_same "no verb after 'orv-cli list --jobs '" "" "$(completions list --jobs "")"

mkdir "$work/logs"
touch "$work/logs/monday.txt" "$work/logs/tuesday.txt"
expect_same "files after 'orv-cli import'" "$work/logs/monday.txt" \
    "$(completions import "$work/logs/mo")"
expect_same "files after 'orv-cli merge a.txt'" "$(printf '%s\n' "$work/logs/"*)" \
    "$(completions merge a.txt "$work/logs/")"
expect_same "folders after 'orv-cli --data'" "$work/logs" "$(completions --data "$work/lo")"
expect_same "no files after 'orv-cli summary'" "" "$(completions summary "$work/logs/mo")"

exit $failed
