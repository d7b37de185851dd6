# The program does not name any of the libraries among what the loader maps
# before main (readelf -d: its NEEDED entries), so a start that does not use
# them does not pay for them.
#
#   sh tools/check/starts_without.sh <readelf> <program> <library name part>...
readelf=$1
program=$2
shift 2
out=$("$readelf" -d "$program") || exit 2
for library in "$@"; do
  case "$out" in *"$library"*) echo "$out"; exit 1;; esac
done
