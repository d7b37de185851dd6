# `cmake --install` into a fresh prefix puts every file in its place, and
# the completions there are what the installed brivon prints; each
# component alone installs its own files and none of the other's.
#
#   sh tools/check/install.sh <cmake> <build folder> <source folder>
cmake=$1
build=$2
source=$3
prefix=$(mktemp -d) || exit 2
trap 'rm -rf "$prefix"' EXIT
"$cmake" --install "$build" --prefix "$prefix" >/dev/null || exit 2
for f in bin/brivon bin/brivon-sandbox \
         share/man/man1/brivon.1.gz share/man/man1/brivon-sandbox.1.gz \
         share/bash-completion/completions/brivon \
         share/zsh/vendor-completions/_brivon \
         share/fish/vendor_completions.d/brivon.fish \
         share/doc/brivon/README.md share/doc/brivon/copyright \
         share/doc/brivon-sandbox/copyright; do
  [ -f "$prefix/$f" ] || { echo "missing: $f"; exit 1; }
done
for component in brivon sandbox; do
  alone=$prefix/$component
  "$cmake" --install "$build" --prefix "$alone" --component $component >/dev/null || exit 2
  case $component in
    brivon) own=bin/brivon; other=bin/brivon-sandbox ;;
    sandbox) own=bin/brivon-sandbox; other=bin/brivon ;;
  esac
  [ -f "$alone/$own" ] || { echo "component $component lacks $own"; exit 1; }
  [ ! -e "$alone/$other" ] || { echo "component $component holds $other"; exit 1; }
done
for f in "$source"/examples/*; do
  cmp "$f" "$prefix/share/doc/brivon/examples/${f##*/}" || exit 1
done
for shell in bash zsh fish; do
  case $shell in
    bash) f=share/bash-completion/completions/brivon ;;
    zsh) f=share/zsh/vendor-completions/_brivon ;;
    fish) f=share/fish/vendor_completions.d/brivon.fish ;;
  esac
  "$prefix/bin/brivon" completion $shell | cmp - "$prefix/$f" || exit 1
done
gzip -dc "$prefix/share/man/man1/brivon-sandbox.1.gz" | grep -q '^.SH "OPTIONS"$' || {
  echo "brivon-sandbox.1.gz is not the sandbox's page"; exit 1; }
