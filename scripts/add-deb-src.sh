#!/usr/bin/env bash
# Gives every signed binary package source of this machine's apt
# configuration that has no source entry (deb-src) one, so that `apt-get
# source` fetches Debian source packages from the same archives, checked
# against the same signed indexes as the binary packages. One-line entries
# (sources.list, *.list) are mirrored into tarnwell-deb-src.list, deb822
# stanzas (*.sources) into tarnwell-deb-src.sources, each in its own form
# with its own options (the keyring that signs it among them); no other
# file is touched. Entries that are disabled, marked trusted or insecure,
# or on a CD-ROM get none: nothing unchecked is fetched from them.
#
# Prints the files it wrote or removed (apt-get update must follow then) and
# nothing when the configuration already has what it needs. Run as root.
set -euo pipefail
eval "$(apt-config shell list Dir::Etc::sourcelist/f parts Dir::Etc::sourceparts/d)"
own_list="${parts%/}/tarnwell-deb-src.list"
own_sources="${parts%/}/tarnwell-deb-src.sources"

inputs=()
[ -f "$list" ] && inputs+=("$list")
shopt -s nullglob
for f in "${parts%/}"/*.list "${parts%/}"/*.sources; do
  [ "$f" = "$own_list" ] || [ "$f" = "$own_sources" ] || inputs+=("$f")
done
if [ ${#inputs[@]} -eq 0 ]; then
  echo "add-deb-src: no apt sources configured" >&2
  exit 1
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Reads the files twice: first to learn which archive and suite pairs have
# a source entry already, then to write one for each that has none.
awk -v list_out="$work/list" -v sources_out="$work/sources" '
function key(uri, suite) { sub(/\/+$/, "", uri); return uri " " suite }
function has_word(text, word,    n, i, w) {
  n = split(text, w, /[ \t\n]+/)
  for (i = 1; i <= n; ++i) if (tolower(w[i]) == word) return 1
  return 0
}
function deb822(file) { return file ~ /\.sources$/ }

# One-line form: type [options] uri suite components...
function one_line(    n, t, i, options, rest, at) {
  line = $0
  sub(/#.*/, "", line)
  n = split(line, t, /[ \t]+/)
  at = 1
  while (at <= n && t[at] == "") ++at
  if (at > n) return
  type = t[at++]
  options = ""
  if (substr(t[at], 1, 1) == "[") {
    while (at <= n) {
      options = options " " t[at]
      if (t[at++] ~ /\]$/) break
    }
  }
  if (at + 1 > n) return
  uri = t[at]; suite = t[at + 1]
  if (pass == 1) {
    if (type == "deb-src") covered[key(uri, suite)] = 1
    return
  }
  if (type != "deb" || key(uri, suite) in covered || uri ~ /^cdrom:/) return
  if (tolower(options) ~ /(trusted|allow-insecure|allow-weak)=yes/) return
  rest = line
  sub(/^[ \t]*deb[ \t]+/, "", rest)
  sub(/[ \t]+$/, "", rest)
  print "deb-src " rest > list_out
  covered[key(uri, suite)] = 1
}

function stanza_end(    i, u, s, nu, ns, uris, suites, types, enabled, insecure, k, wrote) {
  if (fields == 0) return
  types = ""; enabled = "yes"; insecure = 0; nu = 0; ns = 0
  for (i = 1; i <= fields; ++i) {
    if (name[i] == "types") types = value[i]
    else if (name[i] == "uris") nu = split(value[i], uris, /[ \t\n]+/)
    else if (name[i] == "suites") ns = split(value[i], suites, /[ \t\n]+/)
    else if (name[i] == "enabled") enabled = tolower(value[i])
    else if (name[i] ~ /^(trusted|allow-insecure|allow-weak)$/ && tolower(value[i]) ~ /^ *yes/) insecure = 1
  }
  for (u = 1; u <= nu; ++u) for (s = 1; s <= ns; ++s) {
    if (uris[u] == "" || suites[s] == "") continue
    k = key(uris[u], suites[s])
    if (pass == 1) {
      if (enabled != "no" && has_word(types, "deb-src")) covered[k] = 1
      continue
    }
    if (enabled == "no" || insecure || !has_word(types, "deb") || k in covered || uris[u] ~ /^cdrom:/) continue
    printf "Types: deb-src\nURIs: %s\nSuites: %s\n", uris[u], suites[s] > sources_out
    for (i = 1; i <= fields; ++i)
      if (name[i] !~ /^(types|uris|suites|architectures)$/) printf "%s\n", text[i] > sources_out
    printf "\n" > sources_out
    covered[k] = 1
  }
  fields = 0
}

# A stanza ends at a blank line or with its file, in the pass that read it.
FNR == 1 {
  if (prev_file != "" && deb822(prev_file)) { now = pass; pass = prev_pass; stanza_end(); pass = now }
  prev_file = FILENAME; prev_pass = pass
  fields = 0
}
!deb822(FILENAME) { if ($0 !~ /^[ \t]*#/) one_line(); next }
/^[ \t]*$/ { stanza_end(); next }
/^#/ { next }
/^[ \t]/ { if (fields > 0) { value[fields] = value[fields] "\n" $0; text[fields] = text[fields] "\n" $0 }; next }
{
  ++fields
  text[fields] = $0
  name[fields] = tolower(substr($0, 1, index($0, ":") - 1))
  value[fields] = substr($0, index($0, ":") + 1)
  sub(/^[ \t]+/, "", value[fields]); sub(/[ \t]+$/, "", value[fields])
}
END { if (deb822(prev_file)) stanza_end() }
' pass=1 "${inputs[@]}" pass=2 "${inputs[@]}"

# Writes each of the two files only when its text changes, and removes it
# when nothing needs it any more.
for form in list sources; do
  own=$([ "$form" = list ] && echo "$own_list" || echo "$own_sources")
  if [ -s "$work/$form" ]; then
    { echo "# Written by scripts/add-deb-src.sh of the Tarnwell bundle: source entries"
      echo "# for the binary package sources beside this file that have none."
      cat "$work/$form"; } >"$work/$form.new"
    if ! cmp -s "$work/$form.new" "$own"; then
      install -m 644 "$work/$form.new" "$own"
      echo "$own"
    fi
  elif [ -e "$own" ]; then
    rm -f "$own"
    echo "$own"
  fi
done
