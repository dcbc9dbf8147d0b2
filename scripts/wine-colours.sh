# Sourced after wine-fonts.sh by wine-env.sh and wine-run.sh: velmora_prefix_colours sets the
# system colours of the Wine prefix in $WINEPREFIX that Wine's own defaults leave unreadable
# together.
# A menu draws a disabled item under the pointer in the grey text colour on the highlight
# colour; Wine's default highlight (48 150 250) is as light as that grey (166 166 166), so
# such an item (元に戻す with nothing to undo) all but vanishes. A darker highlight keeps the
# grey readable on it, and white selected text more so.
velmora_colours=("Hilight=0 84 166" "MenuHilight=0 84 166")
velmora_prefix_colours() {
  velmora_reg_values 'HKCU\Control Panel\Colors' "${velmora_colours[@]}"
}
