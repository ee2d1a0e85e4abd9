# SPDX-License-Identifier: MIT
# Bash completion for gridvane, gridvane-setup and gridvane-tool: options, gridvane-tool's
# commands, the values of an option that has a list of them (--format csv|json|html), and
# directories, files and league names where a program takes them. The options, commands and
# value lists are read from the program's own --help, so a new option completes without a
# change here.

# The commands of `gridvane-tool --help`: the first word of each line of its Subcommands list.
_gridvane_commands() {
    "$1" --help 2>/dev/null |
        awk '/^Subcommands:/ { inside = 1; next } inside && /^  [a-z]/ { print $1 }
             inside && /^$/ { exit }'
}

# The leagues of the league home, by name.
_gridvane_league_names() {
    local home=${XDG_DATA_HOME:-$HOME/.local/share}/gridvane/leagues dir
    [[ -d $home ]] || return 0
    for dir in "$home"/*/; do
        [[ -d $dir ]] && basename "$dir"
    done
}

_gridvane() {
    local cur prev words cword
    _init_completion || return

    local program=${words[0]##*/}
    local -a asked=("${words[0]}")
    if [[ $program == gridvane-tool ]]; then
        local i command=
        for ((i = 1; i < cword; i++)); do
            if [[ ${words[i]} != -* ]]; then
                command=${words[i]}
                break
            fi
        done
        if [[ -z $command ]]; then
            if [[ $cur != -* ]]; then
                COMPREPLY=($(compgen -W "$(_gridvane_commands "${words[0]}")" -- "$cur"))
                return
            fi
        else
            asked+=("$command")
        fi
    fi
    local help
    help=$(LC_ALL=C "${asked[@]}" --help 2>/dev/null) || return

    # The value of an option: what its help line names after it.
    if [[ $prev == --* ]]; then
        local value
        value=$(awk -v option="$prev" '$1 == option || ($1 ~ /^-.,$/ && $2 == option) {
                    print ($1 == option) ? $2 : $3; exit }' <<<"$help")
        case $value in
            "") ;;
            *'|'*)
                local -a choices=(${value//|/ })
                local choice words_of_list=
                for choice in "${choices[@]}"; do
                    [[ $choice == [A-Z]* ]] || words_of_list+=" $choice"
                done
                COMPREPLY=($(compgen -W "$words_of_list" -- "$cur"))
                [[ $value == *FILE* ]] && _filedir
                return
                ;;
            DIR | OUTDIR) _filedir -d; return ;;
            FILE* | *.tar.gz | *.csv) _filedir; return ;;
            *) return ;;  # a value to be typed
        esac
    fi

    if [[ $cur == -* ]]; then
        COMPREPLY=($(compgen -W "$(_parse_help - <<<"$help")" -- "$cur"))
        [[ ${COMPREPLY-} == *= ]] && compopt -o nospace
        return
    fi

    # A directory, a league of the league home, or a file for a command that reads one.
    if [[ $program == gridvane-tool && ${asked[1]-} == import-week ]]; then
        _filedir
    else
        _filedir -d
    fi
    COMPREPLY+=($(compgen -W "$(_gridvane_league_names)" -- "$cur"))
} &&
    complete -F _gridvane gridvane gridvane-setup gridvane-tool
