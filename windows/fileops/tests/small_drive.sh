#!/bin/sh
# Mounts (setup) or removes (cleanup) the small volume that the full-volume
# test copies onto: a 256 KB tmpfs under the build directory, mapped as
# drive T: of the Wine prefix in WINEPREFIX. Mounting needs root: where it
# is refused the setup says why and maps nothing, and the full-volume case
# reports itself skipped.
#   small_drive.sh setup|cleanup MOUNT_DIRECTORY
set -eu
action="$1"
mount_dir="$2"
if [ -z "${WINEPREFIX:-}" ]; then
  echo "small_drive.sh: WINEPREFIX names no prefix: no drive T: is mapped" >&2
  exit 0
fi
link="$WINEPREFIX/dosdevices/t:"
case "$action" in
  setup)
    mkdir -p "$mount_dir"
    rm -f "$link"
    if ! mountpoint -q "$mount_dir" &&
       ! mount -t tmpfs -o size=256k tarvel-small-drive "$mount_dir"; then
      echo "small_drive.sh: cannot mount a small volume here (mounting needs root):" \
           "the full-volume test will be skipped" >&2
      exit 0
    fi
    rm -rf "$mount_dir"/* 2>/dev/null || true
    mkdir -p "$WINEPREFIX/dosdevices"
    ln -sfn "$mount_dir" "$link"
    ;;
  cleanup)
    rm -f "$link"
    if mountpoint -q "$mount_dir"; then umount "$mount_dir" || true; fi
    ;;
  *) echo "usage: small_drive.sh setup|cleanup MOUNT_DIRECTORY" >&2; exit 2 ;;
esac
