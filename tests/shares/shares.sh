#!/usr/bin/env bash
# Two machines on real shares, all on this machine: a Samba server and an
# sshd of their own on localhost, each share mounted twice through FUSE
# (smbnetfs twice, sshfs twice). Each mount stands for one machine.
#
# By hand (as root; needs /dev/fuse, smbd, smbnetfs, sshd and sshfs, which
# `scripts/install-deps.sh test` installs):
#
#   bash tests/shares/shares.sh up [DIR]   set everything up in DIR (default:
#                                          a new temporary directory) and
#                                          print the paths as shell lines
#   bash tests/shares/shares.sh down DIR   unmount, stop the servers and
#                                          remove DIR
#
#   eval "$(bash tests/shares/shares.sh up)"
#   cp build-test/dist/QUILB.DAT "$SMB_A"/ ; ls "$SMB_B"   # the same file
#   ... run the program in $SMB_A and in $SMB_B (or $SSH_A and $SSH_B) ...
#   bash tests/shares/shares.sh down "$SHARES_DIR"
#
# SMB_A, SMB_B are the Samba share as two machines see it (smbnetfs shows it
# as <mount>/localhost:<port>/qb), SMB_SERVER_DIR the directory the server
# exports; SSH_A, SSH_B and SSH_SERVER_DIR the same for sshfs. The logs of
# the servers and clients are in DIR/log.
#
# Sourced, it defines shares_up DIR and shares_down DIR for the share tests
# (shares_up returns non-zero with the reason in SHARES_ERROR).
#
# Nothing outside DIR is changed but for sshd's privilege separation
# directory /run/sshd, created when missing. Each run has its own ports,
# keys, Samba user database and configuration; its servers are stopped by
# the process ids they wrote into DIR, never by name.

SHARES_ERROR=

shares__fail() {
    SHARES_ERROR=$*
    return 1
}

# A TCP port nobody listens on.
shares__free_port() {
    local port
    for _ in $(seq 50); do
        port=$((20000 + RANDOM % 40000))
        ss -ltnH 2>/dev/null | awk '{print $4}' | grep -q ":$port\$" || { echo "$port"; return 0; }
    done
    return 1
}

# Waits up to $1 seconds for the command after it to succeed.
shares__wait() {
    local deadline=$((SECONDS + $1))
    shift
    while ((SECONDS < deadline)); do
        "$@" 2>/dev/null && return 0
        sleep 0.1
    done
    "$@" 2>/dev/null
}

shares__listening() { ss -ltnH 2>/dev/null | awk '{print $4}' | grep -q ":$1\$"; }

# What the share tests cannot do without: FUSE, the servers and the clients.
shares_missing() {
    local missing=() c
    for c in smbd smbpasswd smbnetfs sshd ssh-keygen sshfs fusermount ss; do
        command -v "$c" >/dev/null 2>&1 || [ -x "/usr/sbin/$c" ] || missing+=("$c")
    done
    [ ${#missing[@]} -eq 0 ] || { echo "missing programs: ${missing[*]} (scripts/install-deps.sh test installs them)"; return; }
    [ -c /dev/fuse ] || { echo "/dev/fuse is missing (FUSE is not available)"; return; }
    [ -r /dev/fuse ] && [ -w /dev/fuse ] || { echo "/dev/fuse cannot be opened by $(id -un)"; return; }
    [ "$(id -u)" -eq 0 ] || { echo "the share tests run as root (the servers log in as root)"; return; }
}

shares__start_smb() {
    local dir=$1 port password s
    s=$dir/smb
    port=$(shares__free_port) || return 1
    password=$(head -c 12 /dev/urandom | od -An -tx1 | tr -d ' \n')
    mkdir -p "$s"/{private,lock,state,cache,pid,ncalrpc} "$dir/smb-share" "$dir/log" || return 1
    chmod 777 "$dir/smb-share"
    cat >"$s/smb.conf" <<EOF
[global]
  smb ports = $port
  interfaces = lo
  bind interfaces only = yes
  disable netbios = yes
  server role = standalone server
  private dir = $s/private
  lock directory = $s/lock
  state directory = $s/state
  cache directory = $s/cache
  pid directory = $s/pid
  ncalrpc dir = $s/ncalrpc
  passdb backend = tdbsam:$s/private/passdb.tdb
  log file = $dir/log/smbd.log
  load printers = no
  printcap name = /dev/null
  disable spoolss = yes
[qb]
  path = $dir/smb-share
  read only = no
  valid users = root
EOF
    printf '%s\n%s\n' "$password" "$password" | smbpasswd -c "$s/smb.conf" -s -a root >/dev/null ||
        shares__fail "smbpasswd could not add the Samba user" || return 1
    setsid smbd -s "$s/smb.conf" -D >>"$dir/log/smbd.out" 2>&1 ||
        shares__fail "smbd did not start (see $dir/log/smbd.log)" || return 1
    shares__wait 10 shares__listening "$port" || shares__fail "smbd does not listen on port $port (see $dir/log/smbd.log)" || return 1
    echo "$port" >"$s/port"
    # One configuration per machine: its own HOME, as two PCs have.
    local m
    for m in a b; do
        mkdir -p "$dir/smb-home-$m/.smb" "$dir/mnt/smb-$m"
        # libsmbclient takes the port from the path (<host>:<port>), not from here.
        printf '[global]\n  client min protocol = SMB2\n' >"$dir/smb-home-$m/.smb/smb.conf"
        printf 'auth "root" "%s"\nsmb_query_browsers false\n' "$password" >"$dir/smb-home-$m/.smb/smbnetfs.conf"
        chmod 600 "$dir/smb-home-$m/.smb/smb.conf" "$dir/smb-home-$m/.smb/smbnetfs.conf"
        HOME=$dir/smb-home-$m smbnetfs "$dir/mnt/smb-$m" -o "log_file=$dir/log/smbnetfs-$m.log" \
            >>"$dir/log/smbnetfs-$m.out" 2>&1 ||
            shares__fail "smbnetfs could not mount $dir/mnt/smb-$m (see $dir/log/smbnetfs-$m.out)" || return 1
        echo "$dir/mnt/smb-$m" >>"$dir/mounts"
    done
}

shares__start_ssh() {
    local dir=$1 port s
    s=$dir/ssh
    port=$(shares__free_port) || return 1
    mkdir -p "$s" "$dir/ssh-share" "$dir/log" || return 1
    ssh-keygen -q -t ed25519 -N '' -f "$s/host_key" || shares__fail "ssh-keygen failed" || return 1
    ssh-keygen -q -t ed25519 -N '' -f "$s/user_key" || shares__fail "ssh-keygen failed" || return 1
    cp "$s/user_key.pub" "$s/authorized_keys"
    cat >"$s/sshd_config" <<EOF
Port $port
ListenAddress 127.0.0.1
HostKey $s/host_key
PidFile $s/sshd.pid
AuthorizedKeysFile $s/authorized_keys
PermitRootLogin prohibit-password
PubkeyAuthentication yes
PasswordAuthentication no
KbdInteractiveAuthentication no
UsePAM no
StrictModes no
Subsystem sftp internal-sftp
EOF
    # The standard place of sshd's privilege separation; it must exist.
    [ -d /run/sshd ] || mkdir -m 755 /run/sshd
    /usr/sbin/sshd -f "$s/sshd_config" -E "$dir/log/sshd.log" ||
        shares__fail "sshd did not start (see $dir/log/sshd.log)" || return 1
    shares__wait 10 shares__listening "$port" || shares__fail "sshd does not listen on port $port (see $dir/log/sshd.log)" || return 1
    echo "$port" >"$s/port"
    local m
    for m in a b; do
        mkdir -p "$dir/mnt/ssh-$m"
        sshfs "root@127.0.0.1:$dir/ssh-share" "$dir/mnt/ssh-$m" \
            -o "port=$port,IdentityFile=$s/user_key,StrictHostKeyChecking=no,UserKnownHostsFile=/dev/null" \
            -o BatchMode=yes,LogLevel=ERROR >>"$dir/log/sshfs-$m.out" 2>&1 ||
            shares__fail "sshfs could not mount $dir/mnt/ssh-$m (see $dir/log/sshfs-$m.out)" || return 1
        echo "$dir/mnt/ssh-$m" >>"$dir/mounts"
    done
}

# The paths of a set-up in DIR, as shell assignments.
shares_paths() {
    local dir=$1 smbport
    smbport=$(cat "$dir/smb/port")
    echo "SHARES_DIR='$dir'"
    echo "SMB_A='$dir/mnt/smb-a/localhost:$smbport/qb'"
    echo "SMB_B='$dir/mnt/smb-b/localhost:$smbport/qb'"
    echo "SMB_SERVER_DIR='$dir/smb-share'"
    echo "SSH_A='$dir/mnt/ssh-a'"
    echo "SSH_B='$dir/mnt/ssh-b'"
    echo "SSH_SERVER_DIR='$dir/ssh-share'"
}

# A file written through one mount must be seen through the other.
shares__probe() {
    local a=$1 b=$2
    echo probe >"$a/.qb-probe" && [ "$(cat "$b/.qb-probe")" = probe ] && rm -f "$b/.qb-probe" && [ ! -e "$b/.qb-probe" ]
}

shares_up() {
    local dir=$1 why
    SHARES_ERROR=
    why=$(shares_missing)
    [ -z "$why" ] || shares__fail "$why" || return 1
    mkdir -p "$dir" || shares__fail "cannot create $dir" || return 1
    : >"$dir/mounts"
    shares__start_smb "$dir" || { [ -n "$SHARES_ERROR" ] || SHARES_ERROR="Samba set-up failed"; return 1; }
    shares__start_ssh "$dir" || { [ -n "$SHARES_ERROR" ] || SHARES_ERROR="sshd set-up failed"; return 1; }
    eval "$(shares_paths "$dir")"
    shares__wait 20 shares__probe "$SMB_A" "$SMB_B" ||
        shares__fail "the Samba share does not work through smbnetfs (see $dir/log)" || return 1
    shares__wait 20 shares__probe "$SSH_A" "$SSH_B" ||
        shares__fail "the sshfs mounts do not work (see $dir/log)" || return 1
}

# A process that has ended but was not reaped yet (a daemon's parent is
# init, which here may take its time) counts as gone.
shares__running() {
    local state
    state=$(awk '{print $3}' "/proc/$1/stat" 2>/dev/null) || return 1
    [ -n "$state" ] && [ "$state" != Z ]
}

shares__stop_pid() {
    local pidfile=$1 pid
    [ -s "$pidfile" ] || return 0
    pid=$(cat "$pidfile")
    kill "$pid" 2>/dev/null || return 0
    local deadline=$((SECONDS + 5))
    while shares__running "$pid" && ((SECONDS < deadline)); do sleep 0.1; done
    if shares__running "$pid"; then kill -9 "$pid" 2>/dev/null || true; fi
    return 0
}

# Undoes shares_up, also a part of it; every step is tried, also under a
# caller's `set -e`.
shares_down() {
    local dir=$1 m errexit=0
    [ -d "$dir" ] || return 0
    case $- in *e*) errexit=1 && set +e ;; esac
    if [ -f "$dir/mounts" ]; then
        while read -r m; do
            mountpoint -q "$m" 2>/dev/null || continue
            fusermount -u "$m" 2>/dev/null || fusermount -u -z "$m" 2>/dev/null
        done <"$dir/mounts"
    fi
    shares__stop_pid "$dir/smb/pid/smbd.pid"
    shares__stop_pid "$dir/ssh/sshd.pid"
    # A lazily detached mount may still be going away.
    for m in $(cat "$dir/mounts" 2>/dev/null); do
        shares__wait 5 eval "! mountpoint -q '$m'"
    done
    rm -rf "$dir"
    [ $errexit = 0 ] || set -e
    return 0
}

if [[ ${BASH_SOURCE[0]} == "$0" ]]; then
    set -u
    case ${1:-} in
        up)
            dir=${2:-$(mktemp -d /tmp/qb-shares.XXXXXX)}
            if ! shares_up "$dir"; then
                echo "shares.sh: $SHARES_ERROR" >&2
                shares_down "$dir"
                exit 1
            fi
            shares_paths "$dir"
            ;;
        down)
            [ -n "${2:-}" ] || { echo "usage: $0 down DIR" >&2; exit 2; }
            shares_down "$2"
            ;;
        *)
            echo "usage: $0 up [DIR] | down DIR" >&2
            exit 2
            ;;
    esac
fi
