# Sourced by what runs fplogo's Windows programs under Wine:
# `wine_environment PREFIX` exports the Wine prefix, keeps Wine's debug output
# out of the programs' output (WINEDEBUG, unless set) and keeps Wine from
# offering to install Mono and Gecko, which fplogo does not use
# (WINEDLLOVERRIDES, unless set); `$wine` is then the 64-bit loader itself:
# Debian's `wine` launcher warns about a missing 32-bit Wine on every start.
wine_environment() {
  export WINEPREFIX=$1
  export WINEDEBUG=${WINEDEBUG:--all}
  export WINEDLLOVERRIDES=${WINEDLLOVERRIDES:-mscoree,mshtml=}
  wine=$(command -v wine64 || true)
  [ -z "$wine" ] && [ -x /usr/lib/wine/wine64 ] && wine=/usr/lib/wine/wine64
  [ -z "$wine" ] && wine=wine
  return 0
}
