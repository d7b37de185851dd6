# A build that sets SOURCE_DATE_EPOCH gets pages dated with that day (UTC),
# the same on every run.
#
#   sh tools/check/man_pages_dated.sh <brivon-manpage>
manpage=$1
dir=$(mktemp -d) || exit 2
trap 'rm -rf "$dir"' EXIT
for epoch in 1797292799:2026-12-14 0:1970-01-01 951782400:2000-02-29; do
  SOURCE_DATE_EPOCH=${epoch%%:*} "$manpage" "$dir/a.1" "$dir/b.1" || exit 2
  for page in "$dir/a.1" "$dir/b.1"; do
    grep -q "^.TH \"[A-Z\\-]*\" 1 \"${epoch#*:}\" " "$page" || {
      grep '^.TH' "$page"; exit 1; }
  done
done
