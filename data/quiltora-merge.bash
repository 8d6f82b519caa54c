# SPDX-License-Identifier: MIT
# bash completion for quiltora-merge

_quiltora_merge()
{
    local cur prev words cword split
    _init_completion -s || return

    case $prev in
        -o | --output)
            _filedir '@(gif|jp?(e)g|bmp|png|GIF|JP?(E)G|BMP|PNG)'
            return
            ;;
        --gap | --size | --quality | --level | --color)
            # A number or a colour: nothing to offer.
            return
            ;;
    esac
    $split && return

    if [[ $cur == -* ]]; then
        COMPREPLY=($(compgen -W '--vertical --horizontal --gap --color --size --quality
            --level -o --output --help' -- "$cur"))
        [[ ${COMPREPLY-} == *= ]] && compopt -o nospace
        return
    fi
    _filedir '@(gif|jp?(e)g|bmp|png|GIF|JP?(E)G|BMP|PNG)'
} &&
    complete -F _quiltora_merge quiltora-merge

# ex: filetype=sh
