# Each page renders without a complaint from groff, and from mandoc where it
# is installed (tools/package has it).
#
#   sh tools/check/man_pages_lint.sh <groff> <page>...
groff=$1
shift
for page in "$@"; do
  out=$("$groff" -k -man -Tutf8 -ww -z "$page" 2>&1) || exit 2
  [ -z "$out" ] || { echo "$out"; exit 1; }
  if command -v mandoc >/dev/null; then
    mandoc -T lint -W warning "$page" || exit 1
  fi
done
