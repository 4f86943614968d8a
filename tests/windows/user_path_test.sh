#!/usr/bin/env bash
# The first minute of a Windows user, in a fresh Wine prefix of its own:
# fplogo installed by its setup.exe, its pages clicked through, the printer on COM3 registered as Windows
# registers a port (a value of HKLM\HARDWARE\DEVICEMAP\SERIALCOMM, and the
# device: the prefix's dosdevices link to the emulator's pty), pictures and
# files with Cyrillic names, a user account named in Russian, and every command of the installed fplogo-cli.exe
# with its standard output and error read through pipes, as UTF-8. Then the
# window's own test program (user_window_test.cpp) in the same prefix, on the
# X display this runs on (xvfb-run). Between them, `program` on a console of
# its own (wineconsole), read back from the console's screen.
#
#   user_path_test.sh SETUP.exe FPLOGO_PRINTER WINDOW_TEST.exe CONSOLE_SCREEN.exe INSTALLER_PAGES.exe
#
# With FPLOGO_TEST_SHOTS set to a Linux folder, the window's moments are
# photographed there (ImageMagick's import).
set -euo pipefail

setup=$1 printer=$2 window_test=$3 console_screen=$4 installer_pages=$5
baud=9600

scripts=$(dirname "$0")/../../scripts
source "$scripts/wine-env.sh"
source "$scripts/printer.sh"
work=$(mktemp -d)
wine_environment "$work/prefix"
# A cashier's Windows account, named in Russian as shops name them: the
# profile, and with it the settings file, is C:\users\Кассир.
export USER=Кассир LOGNAME=Кассир
shooter_pid=
finish() {
  local status=$?
  set +e  # a killed helper's status must not end the cleaning up
  [ -n "$shooter_pid" ] && { kill "$shooter_pid" 2>/dev/null; wait "$shooter_pid" 2>/dev/null; }
  stop_printer
  wineserver -k >/dev/null 2>&1 || true
  rm -rf "$work"
  exit "$status"
}
trap finish EXIT

failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }

windows_path() { printf 'Z:%s' "${1//\//\\}"; }

# PROGRAM ARGS..., its standard output and error each through a pipe into
# $work/out and $work/err; its exit code in $status. A pipe, not a file: that
# is what a script or `| more` gives it.
status=0
piped() {
  rm -f "$work/out" "$work/err" "$work/err.pipe"
  mkfifo "$work/err.pipe"
  cat "$work/err.pipe" >"$work/err" &
  local reader=$!
  set +e
  timeout 180 "$wine" "$@" </dev/null 2>"$work/err.pipe" | cat >"$work/out"
  status=${PIPESTATUS[0]}
  set -e
  wait "$reader"
}
# Both outputs are UTF-8, whatever the system's code pages.
utf8() { iconv -f UTF-8 -t UTF-8 "$1" >/dev/null 2>&1; }
expect_utf8() {
  local what=$1
  utf8 "$work/out" || fail "$what: its standard output is not UTF-8: $(od -c "$work/out" | head -5)"
  utf8 "$work/err" || fail "$what: its standard error is not UTF-8: $(od -c "$work/err" | head -5)"
  if grep -q '??' "$work/out" "$work/err"; then fail "$what: characters lost as '?': $(cat "$work/out" "$work/err")"; fi
}
expect_in() {  # FILE TEXT WHAT
  grep -qF -- "$2" "$work/$1" || fail "$3: its std$1 lacks '$2':
$(cat "$work/$1")"
}

start=$SECONDS
wineboot -i </dev/null >/dev/null 2>&1
wineserver -w
# The port's registration, like Windows's own, is volatile: it lives in the
# wineserver, which is kept for the whole test.
wineserver -p </dev/null >/dev/null 2>&1 || true

# Not silent: the pages a user reads, their texts as the installer shows them.
"$wine" "$installer_pages" "$(windows_path "$setup")" </dev/null >"$work/pages" 2>&1 ||
  { echo "FAIL: the installer's pages: $(cat "$work/pages")" >&2; exit 1; }
sed -i 's/ *\r\?$//' "$work/pages"  # the title's trailing blank, the program's CR LF
page_text() {  # PAGE TEXT: a line of that page
  sed -n "/^== $1: /,/^== /p" "$work/pages" | grep -qxF -- "$2" ||
    fail "the installer's $1 page lacks '$2': $(cat "$work/pages")"
}
grep -qxF '== folder: Установка fplogo — программирование логотипа' "$work/pages" ||
  fail "the installer's title: $(head -1 "$work/pages")"
page_text folder 'Программа установит fplogo — программирование логотипа в указанную папку. Чтобы установить приложение в другую папку, нажмите кнопку "Обзор" и укажите ее. Нажмите кнопку "Установить", чтобы установить программу.'
page_text finish 'Установка fplogo завершена'
page_text finish 'Запустить программирование логотипа'
folder="$WINEPREFIX/drive_c/Program Files/fplogo"
cli="$folder/fplogo-cli.exe"
[ -f "$cli" ] || { echo "FAIL: no fplogo-cli.exe installed" >&2; exit 1; }
echo "installed: $((SECONDS - start)) s"

# --- COM3 as Windows registers a port: the device, and its SERIALCOMM entry ---
rm -f "$WINEPREFIX/dosdevices/com3"
start_printer "$work" "$printer" --link "$WINEPREFIX/dosdevices/com3" --baud "$baud" --png "$work/logo.png" ||
  { echo "FAIL: the emulator made no COM3" >&2; exit 1; }
"$wine" reg add 'HKLM\HARDWARE\DEVICEMAP\SERIALCOMM' /v '\Device\Serial2' /t REG_SZ /d COM3 /f \
  </dev/null >/dev/null 2>&1 || { echo "FAIL: COM3 not registered" >&2; exit 1; }

# --- the pictures and files a user has, named in Russian ---
sample=$(dirname "$0")/../../samples/logo.bmp
pictures=$work/Касса
mkdir -p "$pictures"
cp "$sample" "$pictures/Логотип кассы.bmp"
profile=$(ls -d "$WINEPREFIX/drive_c/users"/*/ | grep -v Public | head -1)
printf '5281\r\n' >"${profile}Пароль кассы.txt"
win_profile_password="C:\\users\\$(basename "$profile")\\Пароль кассы.txt"

# --- ports: COM3 is there, read from no broken settings file ---
piped "$cli" ports --json
[ "$status" = 0 ] || fail "ports --json ended with $status: $(cat "$work/err")"
expect_utf8 "ports --json"
# The compact JSON's objects, one a line, for grep.
json_objects() { grep -o '{[^{}]*}' "$work/out" || true; }
com3=$(json_objects | grep '"port":"COM3"' || true)
case "$com3" in
  *'"device":"\\\\.\\COM3"'*'"exists":true'*) ;;
  *) fail "ports --json: COM3 is not a present port: '$com3' in $(cat "$work/out")" ;;
esac
piped "$cli" ports
[ "$status" = 0 ] || fail "ports ended with $status: $(cat "$work/err")"
expect_utf8 ports
grep -q 'COM3' "$work/out" || fail "ports lists no COM3: $(cat "$work/out")"
if grep -qE 'EPERM|файл настроек не читается' "$work/out" "$work/err"; then
  fail "ports reads a settings file that is not there as broken: $(cat "$work/out" "$work/err")"
fi

# --- find: the search tries COM3 and chooses it with its rate ---
piped "$cli" find --json
[ "$status" = 0 ] || fail "find --json ended with $status: $(cat "$work/out" "$work/err")"
expect_utf8 "find --json"
grep -qF "\"found\":{\"baud\":$baud,\"device\":\"\\\\\\\\.\\\\COM3\",\"port\":\"COM3\"}" "$work/out" ||
  fail "find --json did not find COM3 at $baud: $(cat "$work/out")"
piped "$cli" find
[ "$status" = 0 ] || fail "find ended with $status: $(cat "$work/out" "$work/err")"
expect_utf8 find
expect_in out "Принтер отвечает на COM3 (\\\\.\\COM3) при $baud бод" find
expect_in out "Проверено:" find
# Only the printer's port answered the questions: none of the machine's own
# serial ports (ctest runs this with them hidden) was written to.
if grep -v '^COM3 ' "$work/out" | grep -q 'бод: нет ответа'; then
  fail "find asked a port other than COM3: $(cat "$work/out")"
fi
expect_in err "COM3 (\\\\.\\COM3), $baud бод…" find
# A printer that does not answer: COM3, listed by the device map under its
# bare name too, is still tried once at each rate.
echo 'fault silent' >&8
sleep 0.3
piped "$cli" find --json --quiet
[ "$status" = 1 ] || fail "find of a silent printer ended with $status: $(cat "$work/out")"
tries=$(json_objects | grep 'COM3' | grep -o '"baud":[0-9]*' | sort | tr '\n' ' ')
[ "$tries" = '"baud":115200 "baud":19200 "baud":57600 "baud":9600 ' ] ||
  fail "find tried COM3 other than once at each rate: $tries in $(cat "$work/out")"
echo 'clear' >&8

# --- program and preview: Cyrillic names in, Cyrillic text out ---
piped "$cli" program "$(windows_path "$pictures/Логотип кассы.bmp")" --port COM3 --baud "$baud" \
  --password-file "$win_profile_password"
[ "$status" = 0 ] || fail "program of 'Логотип кассы.bmp' ended with $status: $(cat "$work/out" "$work/err")"
expect_utf8 program
expect_in err "отправлено строк: 96 из 96" program
[ -s "$work/logo.png" ] || fail "the printer stored no logo"

piped "$cli" program "$(windows_path "$pictures/Логотип кассы.bmp")" --json --quiet --device '\\.\COM3' --baud "$baud"
[ "$status" = 0 ] || fail "program --device --json ended with $status: $(cat "$work/out" "$work/err")"
expect_utf8 "program --json"
expect_in out '"ok":true' "program --json"

piped "$cli" program "$(windows_path "$pictures/Нет такого.bmp")" --port COM3
[ "$status" = 4 ] || fail "program of a missing picture ended with $status"
expect_utf8 "program of a missing picture"
expect_in err "Нет такого.bmp" "program of a missing picture"

piped "$cli" option on --port COM3 --baud "$baud"
[ "$status" = 0 ] || fail "option on ended with $status: $(cat "$work/out" "$work/err")"
expect_utf8 option

piped "$cli" preview "$(windows_path "$pictures/Логотип кассы.bmp")" -o "$(windows_path "$pictures/Просмотр логотипа.png")"
[ "$status" = 0 ] || fail "preview -o 'Просмотр логотипа.png' ended with $status: $(cat "$work/err")"
expect_utf8 preview
[ -s "$pictures/Просмотр логотипа.png" ] || fail "preview wrote no 'Просмотр логотипа.png': $(ls "$pictures")"

piped "$cli" preview --text 'Касса №1' -o "$(windows_path "$pictures/Текст.png")"
[ "$status" = 0 ] || fail "preview --text 'Касса №1' ended with $status: $(cat "$work/err")"
[ -s "$pictures/Текст.png" ] || fail "preview --text wrote no 'Текст.png'"

piped "$cli" --help
[ "$status" = 0 ] || fail "--help ended with $status"
expect_utf8 --help
expect_in out "%APPDATA%\\fplogo\\fplogo.conf" --help

piped "$cli" --version
[ "$status" = 0 ] || fail "--version ended with $status"
expect_utf8 --version
expect_in out "fplogo-cli " --version

piped "$cli" программа
[ "$status" = 2 ] || fail "an unknown command ended with $status"
expect_utf8 "an unknown command"
expect_in err "программа" "an unknown command"
echo "the command line: $((SECONDS - start)) s"

# --- the progress line on a console: what the screen shows, no escape raw ---
# A batch file, as a user's shortcut or script runs it; then the console's
# screen read by a program started in the same console.
cp "$sample" "$work/console.bmp"
# The window program's --help typed in the same console: it has no console of
# its own and writes into this one.
printf '@"%s" program "%s" --port COM3 --baud %s\r\n@"%s" --help\r\n@"%s" "%s"\r\n' \
  "C:\Program Files\fplogo\fplogo-cli.exe" "$(windows_path "$work/console.bmp")" "$baud" \
  "C:\Program Files\fplogo\fplogo.exe" \
  "$(windows_path "$console_screen")" "$(windows_path "$work/screen.txt")" >"$work/console.bat"
timeout 180 wineconsole cmd /c "$(windows_path "$work/console.bat")" </dev/null >/dev/null 2>&1 || true
if [ ! -s "$work/screen.txt" ]; then
  fail "program on a console: the console's screen was not read"
else
  grep -qF "Успешно! Строк записано: 96" "$work/screen.txt" ||
    fail "program on a console: no 'Успешно! Строк записано: 96' on the screen:
$(cat "$work/screen.txt")"
  grep -qF "96/96 [" "$work/screen.txt" ||
    fail "program on a console: the progress line did not end at 96/96:
$(cat "$work/screen.txt")"
  grep -qF "Использование: fplogo [--help | --version]" "$work/screen.txt" ||
    fail "fplogo.exe --help on a console: its first line is not on the screen as written:
$(cat "$work/screen.txt")"
  grep -qF "Руководство: guide\\guide.html" "$work/screen.txt" ||
    fail "fplogo.exe --help on a console: it does not say where the guide is:
$(cat "$work/screen.txt")"
  if grep -qF -- "-platform" "$work/screen.txt"; then
    fail "fplogo.exe --help on a console: Qt's developer line is there"
  fi
  if grep -q $'\e\|\[K' "$work/screen.txt"; then
    fail "program on a console: an escape sequence shown raw:
$(cat -v "$work/screen.txt")"
  fi
fi

# --- the window: its frame, the file dialog, "Найти принтер" ---
# The folder the file dialog opens on: a BMP named in capitals, a PNG (the
# installed CLI's preview of the sample) and no picture.
dialog_folder=$work/Рисунки
mkdir -p "$dialog_folder"
cp "$sample" "$dialog_folder/ЛОГО.BMP"
cp "$pictures/Просмотр логотипа.png" "$dialog_folder/photo.png" || fail "no PNG for the file dialog"
echo 'not a picture' >"$dialog_folder/notes.txt"
if [ -n "${FPLOGO_TEST_SHOTS:-}" ]; then
  mkdir -p "$FPLOGO_TEST_SHOTS"
  (
    while :; do
      for ready in "$FPLOGO_TEST_SHOTS"/*.ready; do
        [ -e "$ready" ] || continue
        import -window root "${ready%.ready}.png"
        rm "$ready"; touch "${ready%.ready}.taken"
      done
      sleep 0.2
    done
  ) &
  shooter_pid=$!
  export FPLOGO_TEST_SHOTS_WINDOWS; FPLOGO_TEST_SHOTS_WINDOWS=$(windows_path "$FPLOGO_TEST_SHOTS")
fi
FPLOGO_TEST_PICTURES=$(windows_path "$dialog_folder") FPLOGO_TEST_BAUD=$baud \
  FPLOGO_TEST_SHOTS=${FPLOGO_TEST_SHOTS_WINDOWS:-} WINEDEBUG=-all \
  timeout 400 "$wine" "$window_test" --gtest_filter='-*Adapter*' </dev/null >"$work/window.out" 2>&1 ||
  fail "the window's tests:
$(cat "$work/window.out")"
grep -E '^\[ +(OK|FAILED) +\]' "$work/window.out" || true

# --- COM12: the printer on a USB adapter numbered beyond the window's list ---
# The same printer, now behind COM12 as a USB adapter's driver registers it
# (a SERIALCOMM value and the device), and no COM3.
pty=$(readlink "$WINEPREFIX/dosdevices/com3")
"$wine" reg delete 'HKLM\HARDWARE\DEVICEMAP\SERIALCOMM' /v '\Device\Serial2' /f </dev/null >/dev/null 2>&1 ||
  fail "COM3 not unregistered"
rm -f "$WINEPREFIX/dosdevices/com3"
ln -s "$pty" "$WINEPREFIX/dosdevices/com12"
"$wine" reg add 'HKLM\HARDWARE\DEVICEMAP\SERIALCOMM' /v '\Device\VCP0' /t REG_SZ /d COM12 /f \
  </dev/null >/dev/null 2>&1 || fail "COM12 not registered"
# The first COM name whose own device is missing is the one offered.
piped "$cli" ports --json
free_port=$(json_objects | grep '"exists":false' | grep -o '"port":"COM[1-8]"' | head -1 | grep -o 'COM[1-8]' || true)
[ -n "$free_port" ] || fail "ports --json: every COM port has its device: $(cat "$work/out")"
piped "$cli" find
[ "$status" = 0 ] || fail "find of COM12 ended with $status: $(cat "$work/out" "$work/err")"
expect_utf8 "find of COM12"
expect_in out "Принтер отвечает на COM12 при $baud бод" "find of COM12"
expect_in out "Укажите его командам так: --device COM12; или сделайте его портом COM строкой $free_port=COM12 в файле настроек C:\\users\\Кассир\\AppData\\Roaming\\fplogo\\fplogo.conf." "find of COM12"
piped "$cli" find --json
grep -qF "\"found\":{\"baud\":$baud,\"device\":\"COM12\",\"port\":null,\"setting\":\"$free_port=COM12\"}" "$work/out" ||
  fail "find --json: COM12 not found with its setting: $(cat "$work/out")"
piped "$cli" option on --port COM12
[ "$status" = 2 ] || fail "--port COM12 ended with $status"
expect_in err "--port: COM1..COM8, а не «COM12»; устройство указывается так: --device COM12" "--port COM12"
piped "$cli" option on --device COM12 --baud "$baud"
[ "$status" = 0 ] || fail "--device COM12 ended with $status: $(cat "$work/err")"

# The window: found, offered, connected and a logo programmed, in one run.
piped "$cli" preview --text 'Касса №12' -o "$(windows_path "$work/adapter.bmp")"
[ -s "$work/adapter.bmp" ] || fail "preview wrote no adapter.bmp: $(cat "$work/err")"
rm -f "$work/logo.png"
FPLOGO_TEST_BAUD=$baud FPLOGO_TEST_FREE_PORT=$free_port FPLOGO_TEST_LOGO=$(windows_path "$work/adapter.bmp") \
  FPLOGO_TEST_SHOTS=${FPLOGO_TEST_SHOTS_WINDOWS:-} WINEDEBUG=-all \
  timeout 400 "$wine" "$window_test" --gtest_filter='*Adapter*' </dev/null >"$work/adapter.out" 2>&1 ||
  fail "the window on COM12:
$(cat "$work/adapter.out")"
grep -E '^\[ +(OK|FAILED) +\]' "$work/adapter.out" || true
# Bit for bit: what the printer stored is what preview says program stores.
piped "$cli" preview "$(windows_path "$work/adapter.bmp")" -o "$(windows_path "$work/adapter-expected.png")"
if [ ! -s "$work/logo.png" ]; then
  fail "the printer stored no logo from the window"
elif ! compare -metric AE "$work/logo.png" "$work/adapter-expected.png" null: 2>"$work/compare"; then
  fail "the logo stored is not the one sent: $(cat "$work/compare") dots differ"
fi
# The mapping the offer wrote works and is not reported missing.
conf="${profile}AppData/Roaming/fplogo/fplogo.conf"
grep -qxF "$free_port=COM12" <(tr -d '\r' <"$conf") || fail "the offer wrote no $free_port=COM12: $(cat "$conf")"
piped "$cli" find
[ "$status" = 0 ] || fail "find after the offer ended with $status: $(cat "$work/out" "$work/err")"
expect_in out "Принтер отвечает на $free_port (COM12) при $baud бод" "find after the offer"
if grep -qF "устройства COM12" "$work/out" "$work/err"; then
  fail "find reports the mapping to COM12 missing: $(cat "$work/out" "$work/err")"
fi

echo "user path test: $((SECONDS - start)) s, $failures failures"
[ "$failures" = 0 ]
