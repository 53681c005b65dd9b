#!/usr/bin/env bash
# Writes a small sample archive, SAMPLE.HED with its data file SAMPLE.DAT, into
# the folder given. One entry has a Shift-JIS name whose trail byte is 0x5C.
set -euo pipefail
dir=$1
mkdir -p "$dir"

# A name field of `width` bytes: the name, then NULs.
field() { printf '%b' "$1"; head -c $(( $2 - $3 )) /dev/zero; }
u16() { printf "\\x$(printf %02x $(( $1 & 255 )))\\x$(printf %02x $(( $1 >> 8 )))"; }
u32() { local v=$1 i; for i in 0 8 16 24; do printf "\\x$(printf %02x $(( (v >> i) & 255 )))"; done; }

readme=$'Zarvetto sample archive.\r\nEach entry of SAMPLE.HED becomes a file of its own.\r\n'
note=$'\x95\x5c\x8e\xa6: this entry has a Shift-JIS name.\r\n'   # 表示
data=$(printf '\\x%02x' $(seq 0 255))   # every byte value once

{ printf '%s' "$readme"; printf '%s' "$note"; printf '%b' "$data"; } > "$dir/SAMPLE.DAT"
o1=${#readme}
o2=$(( o1 + $(printf '%s' "$note" | wc -c) ))
end=$(( o2 + 256 ))

{
  field 'SAMPLE.DAT' 15 10; u16 3
  field 'README.TXT' 16 10; u32 0
  field '\x95\x5c\x8e\xa6.TXT' 16 8; u32 "$o1"
  field 'DATA.BIN' 16 8; u32 "$o2"
  field '' 16 0; u32 "$end"
} > "$dir/SAMPLE.HED"
