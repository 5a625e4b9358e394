#!/usr/bin/env bash
# Checks that every include points down the layers: core/ includes no Qt header and nothing
# of gui/ or app/, gui/ nothing of app/ and, outside gui/main/, the window that wires the
# views, nothing of gui/main/; inside core/ a sub-layer includes only itself and those
# below it: base <- platform <- store <- {import, filter, lookup, character} <- suggest, the
# four in the middle apart from each other. Names each offending file, line and include.
# usage: check_layers.sh SOURCE-ROOT
set -euo pipefail
cd "$1"

declare -A rank=([base]=0 [platform]=1 [store]=2 [import]=3 [filter]=3 [lookup]=3 [character]=3 [suggest]=4)

offences=0
offence() { # where what
    echo "$1: $2"
    offences=$((offences + 1))
}

# The sub-layer of a path under core/, empty for a file directly in core/.
sub_layer() { # path
    local rest=${1#core/}
    layer=
    [[ $rest == */* ]] && layer=${rest%%/*}
    return 0
}

# A new folder in core/ needs its place in the order above.
for folder in core/*/; do
    sub_layer "$folder"
    [[ -v rank[$layer] ]] || offence "$folder" "has no place among the layers"
done

check_core_include() { # file where include target
    local from to
    sub_layer "$1"
    from=$layer
    sub_layer "$4"
    to=$layer
    if [[ -z $from || -z $to || ! -v rank[$from] || ! -v rank[$to] || $from == "$to" ]]; then
        return 0
    fi
    if ((rank[$to] > rank[$from])); then
        offence "$2" "#include $3: core/$from/ is below core/$to/"
    elif ((rank[$to] == rank[$from])); then
        offence "$2" "#include $3: core/$from/ and core/$to/ do not include each other"
    fi
}

include_line='^[[:space:]]*#[[:space:]]*include[[:space:]]*([<"]([^>"]*)[>"])'
while IFS=: read -r file line text; do
    [[ $text =~ $include_line ]] || continue
    include=${BASH_REMATCH[1]} target=${BASH_REMATCH[2]} where=$file:$line
    case $file in
    core/*)
        if [[ $target == Q* ]]; then
            offence "$where" "#include $include: core/ includes no Qt header"
        elif [[ $target == gui/* || $target == app/* ]]; then
            offence "$where" "#include $include: core/ includes nothing of ${target%%/*}/"
        elif [[ $target == core/* ]]; then
            check_core_include "$file" "$where" "$include" "$target"
        fi
        ;;
    gui/*)
        if [[ $target == app/* ]]; then
            offence "$where" "#include $include: gui/ includes nothing of app/"
        elif [[ $target == gui/main/* && $file != gui/main/* ]]; then
            offence "$where" "#include $include: only gui/main/ includes gui/main/"
        fi
        ;;
    esac
done < <(grep -rnE '^\s*#\s*include' --include='*.h' --include='*.hpp' --include='*.cpp' core gui)

if ((offences > 0)); then
    echo "$offences offences against the layers"
    exit 1
fi
echo "Every include in core/ and gui/ points down the layers"
