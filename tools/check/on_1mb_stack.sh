# Runs a program with a 1 MB stack, the Windows default (its children, a
# brivon started by the end-to-end tests, inherit the limit).
#
#   sh tools/check/on_1mb_stack.sh <program> [arguments...]
ulimit -s 1024 && exec "$@"
