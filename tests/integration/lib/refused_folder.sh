# shellcheck shell=bash
# A clipboard folder that this user must refuse, made where the library
# looks for it when XDG_RUNTIME_DIR is unset: in a shared temporary folder,
# as another local user would make it first. As root, a second local user
# (the suites' unprivileged one) makes it; otherwise a folder that others
# may write to stands for it.
#
#   . "$(dirname "$0")/../lib/refused_folder.sh"
#   make_refused_folder           # sets SHARED_TMP, REFUSED_FOLDER, REFUSED_WHY
#   env -u XDG_RUNTIME_DIR TMPDIR="$SHARED_TMP" PROGRAM...
. "$(dirname "${BASH_SOURCE[0]}")/common.sh"

REFUSED_USER=cmdcode-sway

make_refused_folder() {
  SHARED_TMP="$work/shared"
  mkdir -m 1777 "$SHARED_TMP" || die "no shared folder could be made"
  chmod 711 "$work"  # the other user reaches the shared folder
  REFUSED_FOLDER="$SHARED_TMP/cmdcode-$(id -u)"
  if [ "$(id -u)" = 0 ]; then
    id -u "$REFUSED_USER" >/dev/null 2>&1 ||
      useradd --system --no-create-home --shell /usr/sbin/nologin "$REFUSED_USER" ||
      die "the user $REFUSED_USER could not be made"
    setpriv --reuid="$(id -u "$REFUSED_USER")" --regid="$(id -g "$REFUSED_USER")" --clear-groups \
      mkdir -m 700 "$REFUSED_FOLDER" || die "$REFUSED_USER could not make $REFUSED_FOLDER"
    REFUSED_WHY="it belongs to another user"
  else
    mkdir -m 777 "$REFUSED_FOLDER" || die "$REFUSED_FOLDER could not be made"
    REFUSED_WHY="other users may write to it"
  fi
}

# The one line the tool says about it.
refused_folder_line() {
  echo "cmdcode: the clipboard folder $REFUSED_FOLDER is refused: $REFUSED_WHY (remove it, or set XDG_RUNTIME_DIR to a folder of your own)"
}
