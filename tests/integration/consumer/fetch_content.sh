# shellcheck shell=bash
# cmdcode fetched by FetchContent from a file:// Git repository: a copy of
# this tree (tracked and new files, as they are now) committed afresh.
. "$(dirname "$0")/../lib/consumer.sh"
copy="$work/cmdcode"
mkdir "$copy"
(cd "$source_root" && git ls-files -z --cached --others --exclude-standard |
  tar --null -T - --ignore-failed-read -cf - 2>/dev/null) | tar -C "$copy" -xf -
quietly "commit the copy" git -C "$copy" init -q &&
  quietly "commit the copy" git -C "$copy" add -A &&
  quietly "commit the copy" git -C "$copy" -c user.name=consumer -c user.email=consumer@localhost \
    commit -q --no-gpg-sign -m "cmdcode as it stands"
commit=$(git -C "$copy" rev-parse HEAD)

build=$(build_folder "$1" consumer-fetch_content)
consumer_configure "$build" "$consumers/fetch_content" -DCMDCODE_GIT_URL="file://$copy" \
  -DCMDCODE_GIT_TAG="$commit" -DCMAKE_DISABLE_FIND_PACKAGE_GTest=ON &&
  consumer_build "$build" && consumer_check "FetchContent" "$build/consumer"
finish
