# bash completion for tarvik-cli

_tarvik_cli() {
    local cur prev words cword
    _init_completion || return

    case $prev in
        --dir)
            _filedir -d
            return ;;
        --language)
            COMPREPLY=($(compgen -W 'de en fr es it ru pt cn in' -- "$cur"))
            return ;;
        --today | --start | --end | --from | --seed | --threshold | --server | --proxy)
            return ;;
        import-csv | export-csv | --pdf)
            _filedir
            return ;;
        stats)
            COMPREPLY=($(compgen -W 'distribution powerball overdue powerball-overdue crosssum
                pairs triples quads ticket' -- "$cur"))
            return ;;
        language-template)
            _filedir -d
            return ;;
        --set)
            compopt -o nospace
            COMPREPLY=($(compgen -W 'CheckBox RadioButton UpDown' -- "$cur"))
            return ;;
    esac

    # The command, once given, decides what follows.
    local i command=
    for ((i = 1; i < cword; i++)); do
        case ${words[i]} in
            --dir | --today | --start | --end | --set | --language) ((i++)) ;;
            -*) ;;
            *) command=${words[i]}; break ;;
        esac
    done

    case $command in
        '')
            COMPREPLY=($(compgen -W '--dir --today --start --end --defaults --set --language --version
                --help import-csv export-csv stats compute update backtest similarity check sheet
                language-template' -- "$cur")) ;;
        stats) COMPREPLY=($(compgen -W '--csv' -- "$cur")) ;;
        compute) COMPREPLY=($(compgen -W '--seed' -- "$cur")) ;;
        update) COMPREPLY=($(compgen -W '--server --proxy' -- "$cur")) ;;
        backtest) COMPREPLY=($(compgen -W '--from --seed --pdf' -- "$cur")) ;;
        similarity) COMPREPLY=($(compgen -W '--from --threshold --pdf' -- "$cur")) ;;
        sheet) COMPREPLY=($(compgen -W '--pdf' -- "$cur")) ;;
    esac
} &&
    complete -F _tarvik_cli tarvik-cli
