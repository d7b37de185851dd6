# brivon-sandbox(1) names exactly the options that `brivon-sandbox --help`
# names; its table is not the one the program parses.
#
#   sh tools/check/sandbox_man_page_options.sh <brivon-sandbox> <brivon-sandbox.1>
help=$("$1" --help) || exit 2
said=$(echo "$help" | grep -o -- '--[a-z][a-z-]*' | sort -u)
paged=$(sed 's/\\-/-/g' "$2" | grep -o -- '--[a-z][a-z-]*' | sort -u)
[ -n "$said" ] && [ "$said" = "$paged" ] && exit 0
echo "--help: $said"; echo "page: $paged"; exit 1
