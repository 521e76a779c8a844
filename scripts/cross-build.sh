#!/usr/bin/env bash
# Cross-builds every deliverable for Windows with mingw-w64, each for its own
# architecture (x86-64 or i386, as its tarnwell_add_plugin says), gathers the
# DLLs in one Windows bundle folder and checks each one: its architecture,
# its export table (main and the seven AAX entry points, decorated in i386;
# VSTPluginMain besides and nothing else), that it needs no DLL beyond the
# system's, and that it carries the preset name dialog resource and its
# skin's pictures; and that the i386 code does its floating-point
# arithmetic in SSE. Then, under Wine, for each architecture with its own
# build of the check programs (wine64 for x86-64, wine32 for i386): the OS
# layer's Windows forms against the real system, the kit's pictures from the
# resources windres compiled in, each DLL's render of a test signal against
# the Linux build's, followed by a chunk round trip and parameter changes
# through its own entry, and each DLL's editor in a real window of a small
# test host against the Linux headless render.
# The Linux bundle's list of deliverables (deliverables.txt of the Linux
# build) is what the Windows bundle must hold: a deliverable missing from it
# fails, as does a DLL that is none of them. The closing table gives each
# DLL with its architecture, its checks, its render and its editor.
# Only the deliverables, what they stand on and these checks are built: no
# tests, no benchmarks, no host. Skarn Tube Drive's FFTW 2 is compiled from
# Debian's source package in the build tree that needs it (fetched through
# the source entries scripts/install-packages.sh sets up) and kept there.
#
#   WINDOWS_BUNDLE_DIR  where the DLLs go (default build-windows-bundle)
#   LINUX_BUILD_DIR     a configured Linux build with tests to take the skin
#                       generator, the other build-time generators and the
#                       Linux deliverables from (default: one made in
#                       build-win64/native-tools)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
bundle=${WINDOWS_BUNDLE_DIR:-$root/build-windows-bundle}
jobs=$(nproc)

# Linux side first: the generators the cross builds run at build time, the
# render check with the Linux deliverables it compares against, and the host
# that renders their editors headless.
tools=${LINUX_BUILD_DIR:-$root/build-win64/native-tools}
if [ -z "${LINUX_BUILD_DIR:-}" ]; then
  cmake -S "$root" -B "$tools" -DCMAKE_BUILD_TYPE=Release -DTARNWELL_TESTS=ON -DTARNWELL_BENCH=OFF >/dev/null
fi
cmake --build "$tools" -j"$jobs" --target tarnwell_skingen skarn_impulse_table_generator tarnwell_render_check \
  tarnwell_bundle tarnwell-host >/dev/null
skingen="$tools/resources/skingen/tarnwell-skingen"
impulse_generator="$tools/plugins/channel/skarn_tube_drive/skarn_impulse_table_generator"
linux_render_check="$tools/tests/windows/tarnwell-render-check"
linux_deliverables="$tools/deliverables.txt"
linux_host="$tools/host/tarnwell-host"

declare -A toolchain=([x86-64]=mingw-x86_64 [i386]=mingw-i686)
declare -A build_dir=([x86-64]=build-win64 [i386]=build-win32)
declare -A objdump_tool=([x86-64]=x86_64-w64-mingw32-objdump [i386]=i686-w64-mingw32-objdump)
declare -A pe_format=([x86-64]=pei-x86-64 [i386]=pei-i386)
declare -A manifest
declare -A skin_script
declare -A dll_arch      # each DLL built, by the build that made it
declare -A check_result  # the DLL checks' verdict, then the render's
declare -A render_result
declare -A editor_result

rm -rf "$bundle"
mkdir -p "$bundle"
for arch in x86-64 i386; do
  dir="$root/${build_dir[$arch]}"
  cmake -S "$root" -B "$dir" -DCMAKE_TOOLCHAIN_FILE="$root/cmake/toolchains/${toolchain[$arch]}.cmake" \
    -DCMAKE_BUILD_TYPE=Release -DTARNWELL_TESTS=OFF -DTARNWELL_BENCH=OFF -DTARNWELL_SKINGEN="$skingen" \
    -DTARNWELL_IMPULSE_TABLE_GENERATOR="$impulse_generator" >/dev/null
  cmake --build "$dir" -j"$jobs" --target tarnwell_bundle tarnwell_os_check tarnwell_kit_resource_check \
    tarnwell_render_check tarnwell_editor_check >/dev/null
  manifest[$arch]="$dir/windows-deliverables.txt"
  while read -r dll script; do
    if [ -n "$dll" ] && grep -qxF "$dll" "${manifest[$arch]}"; then skin_script[$dll]=$script; fi
  done <"$dir/windows-skins.txt"
  while read -r dll; do
    [ -n "$dll" ] || continue
    cp "$dir/bundle/$dll" "$bundle/"
    dll_arch[$dll]=$arch
  done <"${manifest[$arch]}"
done

expected_exports() {
  if [ "$1" = i386 ]; then
    printf '%s\n' VSTPluginMain _ACFCanUnloadNow@4 _ACFGetClassFactory@16 _ACFGetSDKVersion@4 \
      _ACFRegisterComponent@12 _ACFRegisterPlugin@8 _ACFShutdown@4 _ACFStartup@4 main
  else
    printf '%s\n' ACFCanUnloadNow ACFGetClassFactory ACFGetSDKVersion ACFRegisterComponent ACFRegisterPlugin \
      ACFShutdown ACFStartup VSTPluginMain main
  fi | LC_ALL=C sort
}

# The DLLs every Windows has; anything else would have to ship beside the plug-in.
system_dlls='^(ADVAPI32|COMDLG32|GDI32|GDIPLUS|KERNEL32|MSVCRT|OLE32|OLEAUT32|SHELL32|SHLWAPI|USER32)\.DLL$'

# Prints why a DLL is not a good deliverable of arch; returns non-zero then.
check_dll() {
  local dll=$1 arch=$2 objdump=${objdump_tool[$2]} problems=0 dump exports imports resources
  # Only the export table and the imports: the unwind data would fill megabytes.
  dump=$("$objdump" -p "$dll" 2>/dev/null | sed -n '/^\[Ordinal\/Name Pointer\] Table/,/^$/p; /DLL Name:/p') ||
    { echo "  not a PE file"; return 1; }
  if ! "$objdump" -f "$dll" | grep -q "file format ${pe_format[$arch]}\$"; then
    echo "  not a ${pe_format[$arch]} file"
    problems=1
  fi
  exports=$(sed -n 's/^\s*\[ *[0-9]*\] //p' <<<"$dump" | LC_ALL=C sort)
  if [ "$exports" != "$(expected_exports "$arch")" ]; then
    echo "  exports differ (< expected, > found):"
    diff <(expected_exports "$arch") <(printf '%s\n' "$exports") | grep '^[<>]' | sed 's/^/    /'
    problems=1
  fi
  imports=$(sed -n 's/^\s*DLL Name: //p' <<<"$dump" | tr '[:lower:]' '[:upper:]')
  if grep -Evq "$system_dlls" <<<"$imports"; then
    echo "  needs DLLs besides the system's: $(grep -Ev "$system_dlls" <<<"$imports" | tr '\n' ' ')"
    problems=1
  fi
  # Each resource's first line, without the data that follows indented.
  resources=$(x86_64-w64-mingw32-windres -i "$dll" -O rc 2>/dev/null | grep -v '^[[:space:]]' || true)
  if ! grep -q '^1028 DIALOGEX' <<<"$resources"; then
    echo "  no dialog resource 1028"
    problems=1
  fi
  # Every picture of its skin, as a resource of the DLL.
  local script=${skin_script[$(basename "$dll")]:-} id
  if [ -n "$script" ] && [ ! -f "$script" ]; then
    echo "  no resource script $script"
    problems=1
  elif [ -n "$script" ]; then
    for id in $(sed -n 's/^\([0-9]*\) BITMAP .*/\1/p' "$script"); do
      if ! grep -q "^$id 2 /\* RT_BITMAP \*/" <<<"$resources"; then
        echo "  no bitmap resource $id"
        problems=1
      fi
    done
  fi
  return $problems
}

passed=0
failed=0
pass() { passed=$((passed + 1)); }
fail() {
  echo "FAIL $*"
  failed=$((failed + 1))
}

# What the Windows bundle must hold: the Linux bundle's deliverables, each
# as a DLL of its architecture.
declare -A linux_so
deliverables=()
if [ ! -s "$linux_deliverables" ]; then
  fail "no list of the Linux bundle's deliverables in $linux_deliverables"
fi
while read -r arch so; do
  [ -n "$so" ] || continue
  dll=$(basename "${so%.so}").dll
  deliverables+=("$dll")
  linux_so[$dll]=$so
  if [ -z "${dll_arch[$dll]:-}" ]; then
    check_result[$dll]="missing from the Windows bundle"
    fail "$dll ($arch): a deliverable of the Linux bundle, missing from the Windows bundle"
  elif [ "${dll_arch[$dll]}" != "$arch" ]; then
    check_result[$dll]="built for ${dll_arch[$dll]}, not $arch"
    fail "$dll: built for ${dll_arch[$dll]}, but the deliverable is $arch"
  elif report=$(check_dll "$bundle/$dll" "$arch"); then
    check_result[$dll]=ok
    pass
  else
    check_result[$dll]=FAIL
    fail "$dll ($arch)"
    echo "$report"
  fi
done <"$linux_deliverables"
for dll in "${!dll_arch[@]}"; do
  if [ -z "${linux_so[$dll]:-}" ]; then
    check_result[$dll]="not a deliverable of the Linux bundle"
    deliverables+=("$dll")
    fail "$dll (${dll_arch[$dll]}): in the Windows bundle but not a deliverable of the Linux bundle"
  fi
done

# The i386 code does its floating-point arithmetic in SSE, as the x86-64
# code does, so both round alike: no x87 arithmetic in the project's own
# objects (x87 loads and stores remain where the i386 convention returns
# floats in st(0)).
x87=$(find "$root/${build_dir[i386]}" -name '*.obj' -print0 | xargs -0 -r i686-w64-mingw32-objdump -d --no-show-raw-insn |
  awk '/^.*:     file format/ {file=$1} $0 ~ /\tf(add|sub|subr|mul|div|divr|sqrt|sin|cos|prem|prem1|scale|rndint|patan|ptan|yl2x|2xm1)p?( |$)/ {print file}' |
  sort -u)
if [ -n "$x87" ]; then
  fail "x87 arithmetic in the i386 build:"
  echo "$x87" | sed 's/^/    /'
else
  pass
fi

# The check must refuse a DLL of the other architecture, whose names differ too.
for arch in x86-64 i386; do
  other=$([ "$arch" = i386 ] && echo x86-64 || echo i386)
  sample=$(head -n 1 "${manifest[$other]}")
  [ -n "$sample" ] || continue
  if check_dll "$bundle/$sample" "$arch" >/dev/null; then
    fail "the check takes $sample ($other) for a $arch deliverable"
  else
    pass
  fi
done

# Under Wine, each architecture in a prefix of its own, with its own build
# of the check programs. The Linux render uses the same program and signal.
# The two C libraries' maths functions differ in the last bits, and filters
# carry that on: differences up to 1e-4 (-80 dB) are allowed; most effects
# come out identical, the rest within a few 1e-6.
declare -A editor_drag=([SkarnCompressorType1.dll]="357 160 3" [MerrowCompressor2.dll]="277 217 10"
  [K-Compressor.dll]="131 150 3" [PollardWarmth.dll]="85 114 2" [SkarnCompressorType2.dll]="263 100 2"
  [PollardMultiband.dll]="85 114 2")
declare -A wine_loader=([x86-64]="$(command -v wine64 || command -v /usr/lib/wine/wine64 || true)"
  [i386]="$(command -v /usr/lib/wine/wine || command -v wine || true)")
declare -A wine_arch=([x86-64]=win64 [i386]=win32)
declare -A wine_package=([x86-64]=wine64 [i386]=wine32:i386)
server=$(command -v wineserver || command -v /usr/lib/wine/wineserver || true)
for arch in x86-64 i386; do
  wine=${wine_loader[$arch]}
  if [ -z "$wine" ]; then
    fail "${wine_package[$arch]} is not installed (scripts/packages.txt): the $arch DLLs cannot be run"
    for dll in "${!dll_arch[@]}"; do
      [ "${dll_arch[$dll]}" != "$arch" ] || render_result[$dll]="not run: no Wine for $arch"
      [ "${dll_arch[$dll]}" != "$arch" ] || editor_result[$dll]="not run"
    done
    continue
  fi
  dir="$root/${build_dir[$arch]}"
  export WINEPREFIX="$dir/wine-prefix" WINEARCH=${wine_arch[$arch]} WINEDEBUG=-all
  # Windows without a screen: the dialog checks need no X display. The
  # first run makes the prefix; the server is waited for so that both that
  # and the setting are done before the checks start.
  timeout 300 "$wine" reg add 'HKCU\Software\Wine\Drivers' /v Graphics /d null /f >/dev/null 2>&1
  [ -z "$server" ] || timeout 300 "$server" -w
  win_tools="$dir/tests/windows"
  if timeout 300 "$wine" "$win_tools/tarnwell-os-check.exe" | sed "s/^/$arch /"; then
    pass
  else
    fail "the OS layer's Windows forms ($arch)"
  fi
  # Wine maps the Linux root to drive Z:.
  if timeout 300 "$wine" "$win_tools/tarnwell-kit-resource-check.exe" \
    "Z:$win_tools/tarnwell_kit_resource_check-skin" | sed "s/^/$arch /"; then
    pass
  else
    fail "the kit's pictures from the program's resources ($arch)"
  fi
  renders="$dir/renders"
  mkdir -p "$renders"
  while read -r dll; do
    [ -n "$dll" ] || continue
    name=${dll%.dll}
    so=${linux_so[$dll]:-}
    result=
    if [ -z "$so" ] || [ ! -f "$so" ]; then
      result="no Linux build to compare with"
    elif ! linux=$("$linux_render_check" render "$so" "$renders/$name.linux.raw" 2>&1); then
      result="the Linux render fails: $linux"
    elif ! wine_run=$(timeout 300 "$wine" "$win_tools/tarnwell-render-check.exe" render "$bundle/$dll" \
      "$renders/$name.wine.raw" 2>&1); then
      result="the render under Wine fails: ${wine_run:-no output}"
    elif ! compared=$("$linux_render_check" compare "$renders/$name.linux.raw" "$renders/$name.wine.raw" 1e-4); then
      result="differs from the Linux render: $compared"
    fi
    if [ -z "$result" ]; then
      render_result[$dll]="ok: $compared; $wine_run"
      pass
    else
      render_result[$dll]="FAIL $(tr '\n' ' ' <<<"$result")"
      fail "$dll under Wine ($arch): $result"
    fi
  done <"${manifest[$arch]}"
  # Each editor in a window of the test host: the pixels against the Linux
  # headless render in the built-in font the Windows builds draw with, and
  # for the deliverables listed a drag on a control (editor x, y and the
  # parameter it moves) that the host must see automated.
  editors="$dir/editors"
  mkdir -p "$editors"
  while read -r dll; do
    [ -n "$dll" ] || continue
    name=${dll%.dll}
    so=${linux_so[$dll]:-}
    png="$editors/$name.png"
    report=
    # shellcheck disable=SC2086 # the drag is three numbers
    if [ -n "$so" ] && [ -f "$so" ] &&
      TARNWELL_GUI_NO_FONT_FILES=1 "$linux_host" editor "$so" --png "$png" >/dev/null &&
      report=$(timeout 300 "$wine" "$win_tools/tarnwell-editor-check.exe" "$bundle/$dll" "Z:$png" \
        ${editor_drag[$dll]:-} 2>&1); then
      editor_result[$dll]=ok
      pass
    else
      editor_result[$dll]=FAIL
      fail "$dll ($arch) editor under Wine: ${report:-no headless render from ${so:-a Linux build}}"
    fi
  done <"${manifest[$arch]}"
done

echo "Windows bundle, $(find "$bundle" -name '*.dll' | wc -l) DLLs in $bundle:"
for dll in "${deliverables[@]}"; do
  printf '  %-26s %-6s  checks %s; editor %s; render %s\n' "$dll" "${dll_arch[$dll]:--}" "${check_result[$dll]}" \
    "${editor_result[$dll]:-not run}" "${render_result[$dll]:-not run}"
done
echo "cross-build took $SECONDS s"
echo "cross-build: $passed passed, $failed failed"
[ "$failed" -eq 0 ]
