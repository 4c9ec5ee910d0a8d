# bash completion for tovacfg: its options, directories after -C, and the settings' names
# after --get and --set (NAME= there). The names come from the program itself
# (tovacfg --names), so they are always the ones it takes.

_tovacfg_names() {
  local suffix=$2 lower=${3,,} name
  while IFS= read -r name; do
    name=${name//[ #]/} # the form without the blank and '#', one shell word
    [[ ${name,,} == "$lower"* ]] && COMPREPLY+=("$name$suffix")
  done < <("$1" --names 2>/dev/null)
}

_tovacfg() {
  local cur=${COMP_WORDS[COMP_CWORD]} prev=${COMP_WORDS[COMP_CWORD - 1]}
  local option='' directory='' args=0 word i
  COMPREPLY=()
  # The words before the one completed: any -C DIR, then the option and its arguments.
  for ((i = 1; i < COMP_CWORD; i++)); do
    word=${COMP_WORDS[i]}
    if [[ -z $option && $word == -C ]]; then
      directory=yes
      ((i++))
    elif [[ -z $option ]]; then
      option=$word
    elif [[ $word != --raw && $word != --json ]]; then
      ((args++))
    fi
  done

  if [[ -z $option && $prev == -C ]]; then
    compopt -o filenames 2>/dev/null
    mapfile -t COMPREPLY < <(compgen -d -- "$cur")
    return
  fi
  if [[ -z $option ]]; then
    local options="-C --list --get --set --check --names"
    [[ -z $directory ]] && options="-h --help -V --version $options"
    mapfile -t COMPREPLY < <(compgen -W "$options" -- "$cur")
    return
  fi
  case $option in
    --list)
      mapfile -t COMPREPLY < <(compgen -W "--raw --json" -- "$cur")
      ;;
    --get)
      mapfile -t COMPREPLY < <(compgen -W "--raw --json" -- "$cur")
      ((args == 0)) && [[ $cur != -* ]] && _tovacfg_names "$1" "" "$cur"
      ;;
    --set)
      # A value is not completed; with '=' a word break, it is the word after a lone '='.
      [[ $cur == *=* || $prev == = ]] && return
      _tovacfg_names "$1" "=" "$cur"
      compopt -o nospace 2>/dev/null
      ;;
  esac
  return 0
}

complete -F _tovacfg tovacfg
