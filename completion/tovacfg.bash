# bash completion for tovacfg: its options, directories after -C and --directory, and the
# settings' names after --get, --set (NAME= there), --reset and --describe. The names come from
# the program itself (tovacfg --names, one word a line), so they are always the ones it takes.

_tovacfg_names() {
  local suffix=$2 lower=${3,,} name
  while IFS= read -r name; do
    [[ ${name,,} == "$lower"* ]] && COMPREPLY+=("$name$suffix")
  done < <("$1" --names 2>/dev/null)
}

_tovacfg() {
  local cur=${COMP_WORDS[COMP_CWORD]} prev=${COMP_WORDS[COMP_CWORD - 1]}
  local option='' directory='' args=0 word i
  COMPREPLY=()
  # The words before the one completed: the -C DIR (in any of its forms) and the output's
  # options wherever they stand, the action and its arguments. With '=' a word break,
  # --directory=DIR comes as three words.
  for ((i = 1; i < COMP_CWORD; i++)); do
    word=${COMP_WORDS[i]}
    case $word in
      -C | --directory)
        directory=yes
        [[ ${COMP_WORDS[i + 1]} == = ]] && ((i++))
        ((i++))
        ;;
      -C?* | --directory=*) directory=yes ;;
      --raw | --json | --dry-run | --) ;;
      --list | --get | --set | --reset | --check | --names | --describe | -h | --help | -V | --version)
        option=$word
        ;;
      =) ;;
      *) [[ -n $option ]] && ((args++)) ;;
    esac
  done

  if [[ $prev == -C || $prev == --directory || ($prev == = && ${COMP_WORDS[COMP_CWORD - 2]} == --directory) ]]; then
    compopt -o filenames 2>/dev/null
    mapfile -t COMPREPLY < <(compgen -d -- "$cur")
    return
  fi
  if [[ -z $option ]]; then
    local options="-C --directory= --list --get --set --reset --check --names --describe"
    [[ -z $directory ]] && options="-h --help -V --version $options"
    mapfile -t COMPREPLY < <(compgen -W "$options" -- "$cur")
    [[ ${COMPREPLY[0]} == *= ]] && compopt -o nospace 2>/dev/null
    return
  fi
  case $option in
    --list)
      mapfile -t COMPREPLY < <(compgen -W "--raw --json" -- "$cur")
      ;;
    --check)
      mapfile -t COMPREPLY < <(compgen -W "--json" -- "$cur")
      ;;
    --get)
      mapfile -t COMPREPLY < <(compgen -W "--raw --json" -- "$cur")
      [[ $cur != -* ]] && _tovacfg_names "$1" "" "$cur"
      ;;
    --describe)
      mapfile -t COMPREPLY < <(compgen -W "--json" -- "$cur")
      ((args == 0)) && [[ $cur != -* ]] && _tovacfg_names "$1" "" "$cur"
      ;;
    --reset)
      mapfile -t COMPREPLY < <(compgen -W "--dry-run" -- "$cur")
      [[ $cur != -* ]] && _tovacfg_names "$1" "" "$cur"
      ;;
    --set)
      # A value is not completed; with '=' a word break, it is the word after a lone '='.
      [[ $cur == *=* || $prev == = ]] && return
      if [[ $cur == -* ]]; then
        mapfile -t COMPREPLY < <(compgen -W "--dry-run" -- "$cur")
        return
      fi
      _tovacfg_names "$1" "=" "$cur"
      compopt -o nospace 2>/dev/null
      ;;
  esac
  return 0
}

complete -F _tovacfg tovacfg
