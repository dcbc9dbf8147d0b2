# Sourced by wine-env.sh: velmora_prefix_fonts sets up the fonts of the Wine prefix in
# $WINEPREFIX, whose server runs.
# The editor's dialogs ask for "MS PGothic", the system's texts for "MS UI Gothic"; without
# them Wine falls back to the monospaced IPAGothic, whose underscore vanishes below the line
# at the dialogs' size. The proportional IPAPGothic draws every character. Caption buttons
# draw their glyphs from Marlett, which Wine's own fonts (fonts-wine) provide.
velmora_font_replacements=("MS PGothic=IPAPGothic" "MS UI Gothic=IPAPGothic")

# velmora_reg_values KEY NAME=VALUE...: the values of the user's registry key that the prefix
# does not hold yet are written into the running server (strings, or "dword:N" for a number),
# which stores them in the prefix when it ends. The prefix's file is read by the shell itself:
# a start where nothing changed runs no program for it.
velmora_reg_values() {
  local key=$1 pair name value type stored held=""
  shift
  IFS= read -r -d '' held 2>/dev/null <"$WINEPREFIX/user.reg" || true
  for pair in "$@"; do
    name=${pair%%=*} value=${pair#*=}
    if [[ $value == dword:* ]]; then
      value=${value#dword:} type=REG_DWORD
      printf -v stored 'dword:%08x' "$value"
    else
      type=REG_SZ stored="\"$value\""
    fi
    [[ $held == *"\"$name\"=$stored"* ]] ||
      "${velmora_locale[@]}" wine reg add "$key" /v "$name" /t "$type" /d "$value" /f >/dev/null 2>&1 </dev/null || true
  done
}

velmora_prefix_fonts() {
  velmora_reg_values 'HKCU\Software\Wine\Fonts\Replacements' "${velmora_font_replacements[@]}"
  # The copy keeps the font's time: one of another time is another font.
  local marlett=/usr/share/wine/fonts/marlett.ttf fonts="$WINEPREFIX/drive_c/windows/Fonts"
  if [ -f "$marlett" ] && { [ "$marlett" -nt "$fonts/marlett.ttf" ] || [ "$marlett" -ot "$fonts/marlett.ttf" ]; }; then
    mkdir -p "$fonts"
    cp -p "$marlett" "$fonts/marlett.ttf"
  fi
}
