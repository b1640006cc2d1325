#!/usr/bin/env bash
# The private apt source list of tools/web/libs.sh: deb-src entries for the
# machine's Debian entries only, from both the one-line and the deb822 form.
set -uo pipefail
source "$(dirname "$0")/libs.sh"

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
failures=0

# check NAME EXPECTED_FILE EXPECTED_TEXT: compares a written list with the text.
check() {
  if [ "$(cat "$2")" != "$3" ]; then
    echo "FAIL $1: got"; cat "$2"; echo "wanted"; echo "$3"
    failures=$((failures + 1))
  fi
}

# One-line lists: Debian's main and security archives kept, others dropped.
etc="$work/one-line"
mkdir -p "$etc/sources.list.d"
cat > "$etc/sources.list" <<'EOF'
# a comment
deb http://deb.debian.org/debian bookworm main
deb [signed-by=/usr/share/keyrings/debian-archive-keyring.gpg] http://ftp.de.debian.org/debian/ bookworm-updates main
deb-src http://deb.debian.org/debian bookworm main
EOF
echo "deb http://security.debian.org/debian-security bookworm-security main" > "$etc/sources.list.d/security.list"
echo "deb [arch=amd64] https://deb.nodesource.com/node_20.x nodistro main" > "$etc/sources.list.d/node.list"
web_src_lists "$etc" "$work/out1" || { echo "FAIL one-line: nothing found"; failures=$((failures + 1)); }
check one-line "$work/out1/sources.list" "deb-src http://deb.debian.org/debian bookworm main
deb-src [signed-by=/usr/share/keyrings/debian-archive-keyring.gpg] http://ftp.de.debian.org/debian/ bookworm-updates main
deb-src http://security.debian.org/debian-security bookworm-security main"
check one-line-no-deb822 "$work/out1/sources.list.d/debian-src.sources" ""

# deb822: each Debian stanza turned to deb-src, a disabled one and another
# archive's left out.
etc="$work/deb822"
mkdir -p "$etc/sources.list.d"
cat > "$etc/sources.list.d/debian.sources" <<'EOF'
Types: deb
URIs: http://deb.debian.org/debian
Suites: bookworm bookworm-updates
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg

Types: deb deb-src
URIs: http://deb.debian.org/debian-security
Suites: bookworm-security
Components: main

Types: deb
URIs: http://deb.debian.org/debian
Suites: bookworm-backports
Components: main
Enabled: no
EOF
cat > "$etc/sources.list.d/node.sources" <<'EOF'
Types: deb
URIs: https://deb.nodesource.com/node_20.x
Suites: nodistro
Components: main
EOF
web_src_lists "$etc" "$work/out2" || { echo "FAIL deb822: nothing found"; failures=$((failures + 1)); }
check deb822-no-one-line "$work/out2/sources.list" ""
check deb822 "$work/out2/sources.list.d/debian-src.sources" "Types: deb-src
URIs: http://deb.debian.org/debian
Suites: bookworm bookworm-updates
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg

Types: deb-src
URIs: http://deb.debian.org/debian-security
Suites: bookworm-security
Components: main"

# No Debian entry at all: the caller is told, so it can say why it stops.
etc="$work/none"
mkdir -p "$etc/sources.list.d"
cp "$work/deb822/sources.list.d/node.sources" "$etc/sources.list.d/"
if web_src_lists "$etc" "$work/out3"; then
  echo "FAIL none: reported Debian entries where there are none"
  failures=$((failures + 1))
fi

[ "$failures" -eq 0 ] && echo "web source lists: all passed"
exit "$failures"
