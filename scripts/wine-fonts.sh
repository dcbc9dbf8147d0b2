# Sourced by wine-env.sh and wine-run.sh: velmora_prefix_fonts sets up the fonts of the Wine
# prefix in $WINEPREFIX.
# The editor's dialogs ask for "MS PGothic", the system's texts for "MS UI Gothic"; without
# them Wine falls back to the monospaced IPAGothic, whose underscore vanishes below the line
# at the dialogs' size. The proportional IPAPGothic draws every character. Caption buttons
# draw their glyphs from Marlett, which Wine's own fonts (fonts-wine) provide.
velmora_font_replacements=("MS PGothic=IPAPGothic" "MS UI Gothic=IPAPGothic")

# velmora_reg_values KEY NAME=VALUE...: the string values of the user's registry key that
# the prefix does not hold yet are written, and the server waits until they are stored.
velmora_reg_values() {
  local key=$1 pair missing=()
  shift
  for pair in "$@"; do
    grep -qF "\"${pair%%=*}\"=\"${pair#*=}\"" "$WINEPREFIX/user.reg" 2>/dev/null || missing+=("$pair")
  done
  for pair in "${missing[@]}"; do
    wine reg add "$key" /v "${pair%%=*}" /t REG_SZ /d "${pair#*=}" /f >/dev/null 2>&1 || true
  done
  [ ${#missing[@]} -eq 0 ] || wineserver -w
}

velmora_prefix_fonts() {
  velmora_reg_values 'HKCU\Software\Wine\Fonts\Replacements' "${velmora_font_replacements[@]}"
  local marlett=/usr/share/wine/fonts/marlett.ttf fonts="$WINEPREFIX/drive_c/windows/Fonts"
  if [ -f "$marlett" ] && ! cmp -s "$marlett" "$fonts/marlett.ttf"; then
    mkdir -p "$fonts"
    cp "$marlett" "$fonts/marlett.ttf"
  fi
}
