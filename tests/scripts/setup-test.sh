#!/usr/bin/env bash
# The set-up on machines with none, some or all of its packages. Stand-ins
# for dpkg-query, apt-cache, apt-get, sudo, id and cmake come first on PATH:
# they keep a list of "installed" packages in a file and record every call,
# so the set-up runs as it would on such a machine, without installing or
# building anything.
#
#   setup-test.sh SETUP_SCRIPT
set -uo pipefail
setup="$(cd "$(dirname "$1")" && pwd)/$(basename "$1")"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

passed=0
failed=0
fail() {
  echo "FAILED: $current: $*"
  echo "--- calls:"; cat "$work/calls" 2>/dev/null
  echo "--- output:"; cat "$work/out" 2>/dev/null
  failed=$((failed + 1))
  current_failed=true
}

mkdir -p "$work/bin" "$work/repo/scripts"
cp "$setup" "$work/repo/scripts/setup"

# dpkg-query -W -f=FORMAT PACKAGE...: a line per known package; exit 1 and a
# complaint when one is unknown, as the real one does.
cat > "$work/bin/dpkg-query" <<'STUB'
#!/usr/bin/env bash
echo "dpkg-query $*" >> "$STUB_STATE/calls"
shift 2
status=0
for p in "$@"; do
  if grep -qx "$p" "$STUB_STATE/installed"; then
    echo "install ok installed $p"
  else
    echo "dpkg-query: no packages found matching $p" >&2
    status=1
  fi
done
exit $status
STUB
# apt-cache show PACKAGE: known unless listed as unavailable.
cat > "$work/bin/apt-cache" <<'STUB'
#!/usr/bin/env bash
echo "apt-cache $*" >> "$STUB_STATE/calls"
! grep -qx "$2" "$STUB_STATE/unavailable"
STUB
# apt-get install: installs all or, when one is unavailable, nothing.
cat > "$work/bin/apt-get" <<'STUB'
#!/usr/bin/env bash
echo "apt-get $*" >> "$STUB_STATE/calls"
[ "$(cat "$STUB_STATE/uid")" = 0 ] || [ "${STUB_SUDO:-}" = 1 ] || { echo "E: not root" >&2; exit 100; }
[ "$1" = install ] || exit 0
shift
pkgs=()
for a in "$@"; do [[ "$a" == -* ]] || pkgs+=("$a"); done
for p in "${pkgs[@]}"; do
  if grep -qx "$p" "$STUB_STATE/unavailable"; then
    echo "E: Unable to locate package $p" >&2
    exit 100
  fi
done
printf '%s\n' "${pkgs[@]}" >> "$STUB_STATE/installed"
STUB
cat > "$work/bin/sudo" <<'STUB'
#!/usr/bin/env bash
echo "sudo $*" >> "$STUB_STATE/calls"
STUB_SUDO=1 exec "$@"
STUB
cat > "$work/bin/id" <<'STUB'
#!/usr/bin/env bash
cat "$STUB_STATE/uid"
STUB
cat > "$work/bin/cmake" <<'STUB'
#!/usr/bin/env bash
echo "cmake $*" >> "$STUB_STATE/calls"
STUB
chmod +x "$work/bin/"*

# The packages the set-up asks about, read from its own list.
all_packages() {
  : > "$work/calls"; : > "$work/installed"
  (cd "$work/repo" && PATH="$work/bin:$PATH" STUB_STATE="$work" bash ./scripts/setup "$@" >/dev/null 2>&1)
  sed -n 's/^dpkg-query .*\\n //p' "$work/calls" | head -1 | tr ' ' '\n'
}

# run NAME UID "INSTALLED..." "UNAVAILABLE..." [SETUP ARGS...]: a fresh state.
run() {
  current="$1"
  current_failed=false
  echo "$2" > "$work/uid"
  printf '%s\n' $3 > "$work/installed"
  printf '%s\n' $4 > "$work/unavailable"
  : > "$work/calls"
  shift 4
  (cd "$work/repo" && PATH="$work/bin:$PATH" STUB_STATE="$work" bash ./scripts/setup "$@" > "$work/out" 2>&1)
  status=$?
}
# again: the same machine, run once more.
again() {
  current="$current, run again"
  : > "$work/calls"
  (cd "$work/repo" && PATH="$work/bin:$PATH" STUB_STATE="$work" bash ./scripts/setup "$@" > "$work/out" 2>&1)
  status=$?
}
called() { grep -q -- "$1" "$work/calls"; }
done_case() { $current_failed || passed=$((passed + 1)); }

for mode in "" "--test"; do
  mapfile -t pkgs < <(all_packages $mode)
  builddir=build
  [ "$mode" = --test ] && builddir=build-test
  [ ${#pkgs[@]} -gt 10 ] || { current="the package list ($mode)"; fail "found ${#pkgs[@]} packages"; continue; }
  for p in ca-certificates libsdl2-dev; do
    [[ " ${pkgs[*]} " == *" $p "* ]] || { current="the package list ($mode)"; fail "$p is not asked for"; }
  done

  # A fresh machine: every package unknown to dpkg.
  run "fresh machine${mode:+ $mode}" 0 "" "" $mode
  [ $status -eq 0 ] || fail "exit status $status"
  called "apt-get update" || fail "no apt-get update"
  grep -q "^apt-get install -y --no-install-recommends ${pkgs[*]}\$" "$work/calls" || fail "not every package installed"
  called "cmake --build $builddir" || fail "no build"
  [ "$(grep -n 'apt-get install' "$work/calls" | cut -d: -f1)" -lt "$(grep -n "cmake --build" "$work/calls" | cut -d: -f1)" ] ||
    fail "built before installing"
  ! called sudo || fail "sudo as root"
  done_case

  # The same machine again: nothing to install, only the build.
  again $mode
  [ $status -eq 0 ] || fail "exit status $status"
  ! called "apt-get" || fail "apt-get called"
  called "cmake --build $builddir" || fail "no build"
  done_case

  # Every package installed.
  run "all installed${mode:+ $mode}" 0 "${pkgs[*]}" "" $mode
  [ $status -eq 0 ] || fail "exit status $status"
  ! called "apt-get" || fail "apt-get called"
  called "cmake --build $builddir" || fail "no build"
  done_case

  # Some installed: only the others are asked for.
  run "some installed${mode:+ $mode}" 0 "${pkgs[*]:2}" "" $mode
  [ $status -eq 0 ] || fail "exit status $status"
  grep -q "^apt-get install -y --no-install-recommends ${pkgs[0]} ${pkgs[1]}\$" "$work/calls" || fail "wrong packages installed"
  called "cmake --build $builddir" || fail "no build"
  done_case

  # Not root: through sudo.
  run "not root${mode:+ $mode}" 1000 "${pkgs[*]:1}" "" $mode
  [ $status -eq 0 ] || fail "exit status $status"
  called "sudo apt-get install -y --no-install-recommends ${pkgs[0]}" || fail "not installed with sudo"
  called "cmake --build $builddir" || fail "no build"
  done_case

  # A package the registry cannot provide: named, exit 1, no build.
  run "unavailable package${mode:+ $mode}" 0 "" "libbox2d-dev" $mode
  [ $status -eq 1 ] || fail "exit status $status"
  grep -q "could not install.*libbox2d-dev" "$work/out" || fail "the package is not named"
  grep -q "know nothing of: libbox2d-dev$" "$work/out" || fail "the unknown package is not singled out"
  ! called "cmake --build" || fail "built anyway"
  done_case
done

echo "$passed passed, $failed failed"
[ $failed -eq 0 ]
