# shellcheck shell=bash
# The outside projects' program, built in this tree: what it writes from
# main and from static objects that live before and after main.
. "$(dirname "$0")/../lib/consumer.sh"
consumer_check "in-tree build" "$1/tests/in_tree_consumer"
finish
