#!/bin/sh
# Mounts (setup) or removes (cleanup) the small volume that the full-volume
# test copies onto: a 256 KB tmpfs under the build directory, mapped as
# drive T: of the Wine prefix in WINEPREFIX. Mounting needs root; without it
# the setup fails, and so does the test that needs the drive.
#   small_drive.sh setup|cleanup MOUNT_DIRECTORY
set -eu
action="$1"
mount_dir="$2"
: "${WINEPREFIX:?WINEPREFIX names the prefix the tests run in}"
link="$WINEPREFIX/dosdevices/t:"
case "$action" in
  setup)
    mkdir -p "$mount_dir"
    if ! mountpoint -q "$mount_dir"; then
      mount -t tmpfs -o size=256k tarvel-small-drive "$mount_dir"
    fi
    rm -rf "$mount_dir"/* 2>/dev/null || true
    mkdir -p "$WINEPREFIX/dosdevices"
    ln -sfn "$mount_dir" "$link"
    ;;
  cleanup)
    rm -f "$link"
    if mountpoint -q "$mount_dir"; then umount "$mount_dir"; fi
    ;;
  *) echo "usage: small_drive.sh setup|cleanup MOUNT_DIRECTORY" >&2; exit 2 ;;
esac
