#!/usr/bin/env bash
# Runs a command of the README the way a newcomer would: in a fresh minimal Debian 12 root, made
# with mmdebstrap from this machine's own apt sources, on a clone of the current commit.
#
#   scripts/fresh-debian.sh [--user | --user-without-sudo] [--keep DIR] COMMAND...
#
# The root has Debian's minimal base plus git, ca-certificates and sudo, nothing else. COMMAND runs
# in the clone with a plain environment and no display: as root, with --user as an ordinary user
# with password-less sudo, or with --user-without-sudo as one with no sudo rights at all. The
# script prints how long making the root and running COMMAND took and how much COMMAND added to
# the disk, and exits with COMMAND's status.
#
# Everything runs inside private mount and process namespaces, so that whatever happens (a failure,
# a signal, a process COMMAND left behind) the mounts go and every process of the root is killed
# when the script ends; then the root is deleted. --keep DIR keeps the root in DIR instead, for a
# look afterwards. Needs root and mmdebstrap (installed when missing).
# The whole script is one block, read before it runs: an edit to this file during a run (which
# takes a quarter of an hour) cannot make bash resume in the middle of a line.
{
set -euo pipefail
readonly suite=bookworm
readonly user=newcomer

as_user=0
sudo_rights=1
keep=""
while [ $# -gt 0 ]; do
    case $1 in
        --user) as_user=1 ;;
        --user-without-sudo) as_user=1 sudo_rights=0 ;;
        --keep)
            keep=$2
            shift
            ;;
        --) shift; break ;;
        -*) echo "fresh-debian.sh: unknown option $1" >&2; usage; exit 2 ;;
        *) break ;;
    esac
    shift
done
usage() { awk 'NR > 1 && !/^#/ { exit } NR > 1 { sub(/^# ?/, ""); print }' "$0" >&2; }
[ $# -gt 0 ] || { usage; exit 2; }
[ "$(id -u)" -eq 0 ] || { echo "fresh-debian.sh: making a Debian root needs root" >&2; exit 2; }

repo=$(git -C "$(dirname "$0")/.." rev-parse --show-toplevel)
commit=$(git -C "$repo" rev-parse HEAD)
command -v mmdebstrap >/dev/null 2>&1 || {
    apt-get update -qq
    DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends mmdebstrap
}

work=$(mktemp -d "${TMPDIR:-/var/tmp}/quenvar-fresh.XXXXXX")
root=$work/root
cleanup() {
    # The namespaces took their mounts with them; never delete through a mount that is left.
    if findmnt -rn -o TARGET | grep -q "^$root"; then
        echo "fresh-debian.sh: mounts are left under $root; it is not deleted" >&2
        return
    fi
    if [ -n "$keep" ]; then
        mkdir -p "$(dirname "$keep")" && mv "$root" "$keep" && echo "The root is kept in $keep"
    fi
    rm -rf --one-file-system "$work"
}
trap cleanup EXIT

sources=()
for file in /etc/apt/sources.list /etc/apt/sources.list.d/*.list /etc/apt/sources.list.d/*.sources; do
    [ -s "$file" ] && sources+=("$file")
done

seconds() { date +%s; }
start=$(seconds)
echo "== Making a fresh Debian root ($suite, minbase + git, ca-certificates, sudo) in $root"
mmdebstrap --quiet --variant=minbase --include=git,ca-certificates,sudo "$suite" "$root" \
    "${sources[@]}"
cp /etc/resolv.conf "$root/etc/resolv.conf"
# The certificate authorities that this machine adds to Debian's (a network's own proxy, say):
# every machine on its network needs them to reach an HTTPS host, as it needs its apt sources.
local_authorities=(/usr/local/share/ca-certificates/*.crt)
if [ -e "${local_authorities[0]}" ]; then
    mkdir -p "$root/usr/local/share/ca-certificates"
    cp "${local_authorities[@]}" "$root/usr/local/share/ca-certificates/"
    chroot "$root" update-ca-certificates >/dev/null
fi
# sudo looks up the host's own name.
printf '127.0.0.1\tlocalhost %s\n' "$(cat "$root/etc/hostname" 2>/dev/null || hostname)" >"$root/etc/hosts"
made=$(seconds)

if [ "$as_user" -eq 1 ]; then
    account=$user
    home=/home/$user
    chroot "$root" useradd --create-home --shell /bin/bash "$user"
    if [ "$sudo_rights" -eq 1 ]; then
        echo "$user ALL=(ALL) NOPASSWD:ALL" >"$root/etc/sudoers.d/$user"
        chmod 0440 "$root/etc/sudoers.d/$user"
    fi
    run_as=(runuser -u "$user" --)
else
    account=root
    home=/root
    run_as=()
fi
clone=$home/quenvar
git clone --quiet --no-hardlinks "$repo" "$root$clone"
git -C "$root$clone" checkout --quiet --detach "$commit"
[ "$as_user" -eq 1 ] && chroot "$root" chown -R "$user:$user" "$clone"

# Disk use of the root outside the clone and apt's download cache: what COMMAND installs.
installed_bytes() {
    { du -sxb --exclude="$root$clone" --exclude="$root/var/cache/apt/archives" "$root" || true; } |
        cut -f1
}
before=$(installed_bytes)

if [ "$as_user" -eq 0 ]; then
    rights=""
elif [ "$sudo_rights" -eq 1 ]; then
    rights=", with password-less sudo"
else
    rights=", without sudo rights"
fi
echo "== Running as $account$rights: $*"
status=0
# A new mount namespace drops every mount below when it ends; a new process namespace kills every
# process of the root when its first process ends. unshare ignores SIGTERM and SIGINT while it
# waits, but kills that first process when it is killed itself, so stopping this script (Ctrl+C,
# a time-out) kills unshare and with it everything in the root.
namespace=""
trap '[ -n "$namespace" ] && kill -KILL "$namespace" 2>/dev/null; wait; exit 130' INT TERM HUP
unshare --mount --pid --fork --kill-child --propagation private -- bash -c '
    set -e
    root=$1 home=$2 clone=$3
    shift 3
    mount -t proc proc "$root/proc"
    mount --rbind /sys "$root/sys"
    mount --rbind /dev "$root/dev"
    exec chroot "$root" "$@"
' bash "$root" "$home" "$clone" \
    "${run_as[@]}" env -i PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin \
    HOME="$home" USER="$account" \
    CI="${CI:-}" bash -c 'cd "$0" && "$@"' "$clone" "$@" </dev/null &
namespace=$!
wait "$namespace" || status=$?
namespace=""
finished=$(seconds)

after=$(installed_bytes)
build=$({ du -sxb "$root$clone" || true; } | cut -f1)
cache=$({ du -sxb "$root/var/cache/apt/archives" || true; } | cut -f1)
mib() { echo "$(($1 / 1048576)) MiB"; }
cat <<EOF
== Fresh root: made in $((made - start)) s; '$*' ran $((finished - made)) s and exited with $status
   installed on the system: $(mib $((after - before))) (apt's download cache: $(mib "$cache") more)
   the clone with its build folders: $(mib "$build")
EOF
exit "$status"
}
