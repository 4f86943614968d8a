# Sourced by what runs fplogo's Windows programs under Wine:
# `wine_environment PREFIX` exports the Wine prefix, keeps Wine's debug output
# out of the programs' output (WINEDEBUG, unless set) and keeps Wine from
# offering to install Mono and Gecko, which fplogo does not use
# (WINEDLLOVERRIDES, unless set); `$wine` is then the 64-bit loader itself:
# Debian's `wine` launcher warns about a missing 32-bit Wine on every start.
# `wine_prefix_made` then makes the prefix when it is not there yet.
wine_environment() {
  export WINEPREFIX=$1
  export WINEDEBUG=${WINEDEBUG:--all}
  export WINEDLLOVERRIDES=${WINEDLLOVERRIDES:-mscoree,mshtml=}
  wine=$(command -v wine64 || true)
  [ -z "$wine" ] && [ -x /usr/lib/wine/wine64 ] && wine=/usr/lib/wine/wine64
  [ -z "$wine" ] && wine=wine
  return 0
}

# One maker of the prefix at a time; the others wait for it.
wine_prefix_made() {
  mkdir -p "$(dirname "$WINEPREFIX")"
  (
    flock 9
    if [ ! -f "$WINEPREFIX/system.reg" ]; then
      wineboot -i </dev/null >/dev/null 2>&1
      wineserver -w
    fi
  ) 9>"$WINEPREFIX.lock"
}
