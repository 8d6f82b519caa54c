# SPDX-License-Identifier: MIT
# bash completion for quiltora-merge

_quiltora_merge()
{
    local cur prev words cword split
    _init_completion -s || return

    case $prev in
        -o | --output)
            _filedir '@(gif|jp?(e)g|bmp|png|webp|GIF|JP?(E)G|BMP|PNG|WEBP)'
            return
            ;;
        --files-from | --captions-from)
            _filedir
            return
            ;;
        --project)
            _filedir quiltora
            return
            ;;
        --align)
            COMPREPLY=($(compgen -W 'start center end' -- "$cur"))
            return
            ;;
        --caption)
            COMPREPLY=($(compgen -W 'none name number text' -- "$cur"))
            return
            ;;
        --caption-place)
            COMPREPLY=($(compgen -W 'below over' -- "$cur"))
            return
            ;;
        --gap | --size | --quality | --level | --color | --per-line | --margin | --frame | \
            --frame-color | --radius | --line-gap | --caption-size | --caption-color | \
            --caption-font | --rotate | --flip | --crop | --threads)
            # A number, a colour, a font family or a picture's edit: nothing to offer.
            return
            ;;
    esac
    $split && return

    if [[ $cur == -* ]]; then
        COMPREPLY=($(compgen -W '--vertical --horizontal --gap --color --size --per-line
            --align --no-scale --margin --smooth --quality --level --lossless --files-from
            --null --quiet --frame --frame-color --radius --line-gap --caption --captions-from
            --caption-place --caption-size --caption-color --caption-font --no-colour-management --verbose -o --output
            --rotate --flip --crop --project --threads --help' -- "$cur"))
        [[ ${COMPREPLY-} == *= ]] && compopt -o nospace
        return
    fi
    _filedir '@(gif|jp?(e)g|bmp|png|webp|tif?(f)|hei[cf]|hif|avif|GIF|JP?(E)G|BMP|PNG|WEBP|TIF?(F)|HEI[CF]|HIF|AVIF)'
} &&
    complete -F _quiltora_merge quiltora-merge

# ex: filetype=sh
