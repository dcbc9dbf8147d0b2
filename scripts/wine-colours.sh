# Sourced by wine-env.sh and wine-run.sh: velmora_prefix_colours sets the system colours of
# the Wine prefix in $WINEPREFIX that Wine's own defaults leave unreadable together.
# A menu draws a disabled item under the pointer in the grey text colour on the highlight
# colour; Wine's default highlight (48 150 250) is as light as that grey (166 166 166), so
# such an item (元に戻す with nothing to undo) all but vanishes. A darker highlight keeps the
# grey readable on it, and white selected text more so.
velmora_colours=("Hilight=0 84 166" "MenuHilight=0 84 166")
velmora_prefix_colours() {
  local pair missing=()
  for pair in "${velmora_colours[@]}"; do
    grep -qF "\"${pair%%=*}\"=\"${pair#*=}\"" "$WINEPREFIX/user.reg" 2>/dev/null || missing+=("$pair")
  done
  for pair in "${missing[@]}"; do
    wine reg add 'HKCU\Control Panel\Colors' /v "${pair%%=*}" /t REG_SZ /d "${pair#*=}" /f >/dev/null 2>&1 || true
  done
  [ ${#missing[@]} -eq 0 ] || wineserver -w
}
