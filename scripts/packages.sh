# Sourced: install_packages PACKAGE... installs those of them that are missing
# (as root; otherwise says what to run and fails). A PACKAGE:i386 adds that
# architecture first.
install_packages() {
  local p missing=() i386=
  for p in "$@"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'ok installed' || missing+=("$p")
    [[ $p == *:i386 ]] && i386="dpkg --add-architecture i386 && "
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  if [ "$(id -u)" -ne 0 ]; then
    echo "Missing packages. Run as root:" >&2
    echo "  ${i386}apt-get update && apt-get install -y --no-install-recommends $*" >&2
    return 1
  fi
  echo "Installing: ${missing[*]}"
  [ -z "$i386" ] || dpkg --add-architecture i386
  apt-get update -qq
  DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "$@" >/dev/null
}
