# Sourced after wine-fonts.sh by wine-env.sh: velmora_prefix_look sets how the Wine prefix in
# $WINEPREFIX draws the editor's windows; velmora_window_manager_runs tells whether a window
# manager may manage them.
# A menu draws a disabled item under the pointer in the grey text colour on the highlight
# colour; Wine's default highlight (48 150 250) is as light as that grey (166 166 166), so
# such an item (元に戻す with nothing to undo) all but vanishes. A darker highlight keeps the
# grey readable on it, and white selected text more so.
velmora_colours=("Hilight=0 84 166" "MenuHilight=0 84 166")
# Controls are drawn plain, as a program without a common controls manifest has them on
# Windows: Wine draws them through its visual theme otherwise, which takes several times as
# long (a scroll bar's paint 5 ms instead of 0.6, about 20 ms of each stage editor window's).
velmora_theme=("ThemeActive=0")
velmora_prefix_look() {
  velmora_reg_values 'HKCU\Control Panel\Colors' "${velmora_colours[@]}"
  velmora_reg_values 'HKCU\Software\Microsoft\Windows\CurrentVersion\ThemeManager' "${velmora_theme[@]}"
}

# Whether a window manager runs on $DISPLAY: one that follows the common hints names itself on
# the root window. Without xprop, or when it cannot ask, one is taken to run. Where none runs,
# Wine manages its windows itself, instead of waiting in vain for a manager at every hide of a
# captioned window (two seconds each: the database window took 6 s to open).
velmora_window_manager_runs() {
  command -v xprop >/dev/null 2>&1 || return 0
  local said
  said=$(xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null) || return 0
  [[ $said == *"window id"* ]]
}
