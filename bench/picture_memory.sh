#!/bin/bash
# The peak memory (resident set size, from /usr/bin/time -v) of every program
# that reads a picture, on the largest pictures that matter: a 5790 x 5790
# 16-bit greyscale PNG (65 KB on disk), a 5000 x 5000 16-bit RGBA PNG (to be
# refused as too large) and a 4000 x 3000 16-bit RGBA PNG. The programs are
# fplogo-cli preview, fplogo-cli program against the emulator, and the
# preparation dialog (picture_memory). Prints figures; never fails on them.
#
#   bash bench/picture_memory.sh [BUILD_DIR]
set -u
build=$(realpath "${1:-build}")
work=$(mktemp -d)
trap 'kill "$printer" 2>/dev/null; rm -rf "$work"' EXIT

python3 - "$work" <<'PY'
import struct, sys, zlib
def png(path, w, h, colour_type, row_of):
    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xffffffff)
    packer = zlib.compressobj(9)
    data = b"".join(packer.compress(b"\0" + row_of(y)) for y in range(h)) + packer.flush()
    header = struct.pack(">IIBBBBB", w, h, 16, colour_type, 0, 0, 0)
    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", data) + chunk(b"IEND", b""))
work = sys.argv[1]
light, dark = b"\xc0\x00" * 5790, b"\x20\x00" * 5790
png(work + "/grey16-5790x5790.png", 5790, 5790, 0, lambda y: dark if 2000 < y < 3800 else light)
png(work + "/rgba16-5000x5000.png", 5000, 5000, 6, lambda y: b"\x10\x00\x20\x00\x30\x00\xff\xff" * 5000)
png(work + "/rgba16-4000x3000.png", 4000, 3000, 6, lambda y: b"\x10\x00\x20\x00\x30\x00\x80\x00" * 4000)
PY

peak() {  # label, command...: runs it and prints its peak RSS and its last word
    local label=$1; shift
    /usr/bin/time -v -o "$work/time" "$@" >"$work/out" 2>"$work/err"
    local code=$?
    local kb; kb=$(sed -n 's/.*Maximum resident set size (kbytes): //p' "$work/time")
    printf '  %-44s %6d MB  exit %d  %s\n' "$label" $((kb / 1024)) "$code" "$(tail -n 1 "$work/err" "$work/out" | grep -v '^==>' | grep . | tail -n 1)"
}

"$build/emulator/fplogo-printer" >"$work/printer" 2>&1 &
printer=$!
for _ in $(seq 50); do grep -q /dev/ "$work/printer" && break; sleep 0.1; done
device=$(grep -o '/dev/[^ ]*' "$work/printer" | head -n 1)

echo "Peak resident set size (goal: every program below 300 MB)"
for picture in grey16-5790x5790 rgba16-5000x5000 rgba16-4000x3000; do
    file="$work/$picture.png"
    peak "preview  $picture" "$build/cli/fplogo-cli" preview "$file" -o "$work/preview.png"
    peak "program  $picture" env FPLOGO_PASSWORD=5281 "$build/cli/fplogo-cli" program "$file" --device "$device" --quiet
    peak "dialog   $picture" env QT_QPA_PLATFORM=offscreen "$build/bench/picture_memory" "$file"
done
