# bash completion for zarv: its commands, each command's options, the values
# of --existing, and files (an archive's .HED first) for the rest.

_zarv() {
  local cur prev words cword
  _init_completion || return

  local commands="list test extract cat pack compare help"
  local command="" i
  for ((i = 1; i < cword; i++)); do
    if [[ ${words[i]} != -* ]]; then
      command=${words[i]}
      break
    fi
  done

  if [[ -z $command ]]; then
    if [[ $cur == -* ]]; then
      COMPREPLY=($(compgen -W "-h --help -V --version" -- "$cur"))
    else
      COMPREPLY=($(compgen -W "$commands" -- "$cur"))
    fi
    return
  fi

  case $prev in
    --existing)
      COMPREPLY=($(compgen -W "replace skip stop" -- "$cur"))
      return
      ;;
    -o | --output)
      if [[ $command == pack ]]; then
        _filedir '@(HED|hed)'
      else
        _filedir -d
      fi
      return
      ;;
    --manifest)
      _filedir json
      return
      ;;
    --data | --exclude)
      return
      ;;
  esac

  local options
  case $command in
    list) options="--exclude --json -q --quiet" ;;
    test) options="--json -q --quiet" ;;
    extract)
      options="-o --output --existing --strict --no-manifest --exclude -q --quiet -v --verbose
               --json"
      ;;
    cat) options="--exclude -q --quiet" ;;
    pack) options="-o --output --data --manifest --add --follow-links -q --quiet -v --verbose --json" ;;
    compare) options="--json -q --quiet" ;;
    help)
      COMPREPLY=($(compgen -W "$commands" -- "$cur"))
      return
      ;;
    *) return ;;
  esac

  if [[ $cur == -* ]]; then
    COMPREPLY=($(compgen -W "-h --help $options" -- "$cur"))
  elif [[ $command == pack ]]; then
    _filedir -d
  else
    _filedir '@(HED|hed)'
  fi
} &&
  complete -F _zarv zarv
