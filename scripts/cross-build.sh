#!/usr/bin/env bash
# Cross-builds every deliverable for Windows with mingw-w64, each for its own
# architecture (x86-64 or i386, as its tarnwell_add_plugin says), gathers the
# DLLs in one Windows bundle folder and checks each one: its architecture,
# its export table (main and the seven AAX entry points, decorated in i386;
# VSTPluginMain besides and nothing else), that it needs no DLL beyond the
# system's, and that it carries the preset name dialog resource; and that the
# i386 code does its floating-point arithmetic in SSE. Then, under
# Wine (wine64): the OS layer's Windows forms against the real system, the
# kit's pictures from the resources windres compiled in, each x86-64 DLL's
# render of a test signal against the Linux build's, and each DLL's editor in
# a real window of a small test host against the Linux headless render (the
# i386 ones when the 32-bit Wine, wine32, is installed).
# Only the deliverables, what they stand on and these checks are built: no
# tests, no benchmarks, no host.
#
#   WINDOWS_BUNDLE_DIR  where the DLLs go (default build-windows-bundle)
#   LINUX_BUILD_DIR     a configured Linux build with tests to take the skin
#                       generator and the Linux deliverables from (default:
#                       one made in build-win64/native-tools)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
bundle=${WINDOWS_BUNDLE_DIR:-$root/build-windows-bundle}
jobs=$(nproc)

# Linux side first: the skin generator the cross builds paint with, and the
# render check with the Linux deliverables it compares against.
tools=${LINUX_BUILD_DIR:-$root/build-win64/native-tools}
if [ -z "${LINUX_BUILD_DIR:-}" ]; then
  cmake -S "$root" -B "$tools" -DCMAKE_BUILD_TYPE=Release -DTARNWELL_TESTS=ON -DTARNWELL_BENCH=OFF >/dev/null
fi
cmake --build "$tools" -j"$jobs" --target tarnwell_skingen tarnwell_render_check tarnwell_bundle tarnwell-host \
  >/dev/null
skingen="$tools/resources/skingen/tarnwell-skingen"

declare -A toolchain=([x86-64]=mingw-x86_64 [i386]=mingw-i686)
declare -A build_dir=([x86-64]=build-win64 [i386]=build-win32)
declare -A objdump_tool=([x86-64]=x86_64-w64-mingw32-objdump [i386]=i686-w64-mingw32-objdump)
declare -A pe_format=([x86-64]=pei-x86-64 [i386]=pei-i386)
declare -A manifest
declare -A skin_script

rm -rf "$bundle"
mkdir -p "$bundle"
for arch in x86-64 i386; do
  dir="$root/${build_dir[$arch]}"
  cmake -S "$root" -B "$dir" -DCMAKE_TOOLCHAIN_FILE="$root/cmake/toolchains/${toolchain[$arch]}.cmake" \
    -DCMAKE_BUILD_TYPE=Release -DTARNWELL_TESTS=OFF -DTARNWELL_BENCH=OFF -DTARNWELL_SKINGEN="$skingen" >/dev/null
  cmake --build "$dir" -j"$jobs" --target tarnwell_bundle >/dev/null
  if [ "$arch" = x86-64 ]; then
    cmake --build "$dir" -j"$jobs" --target tarnwell_os_check tarnwell_kit_resource_check tarnwell_render_check \
      >/dev/null
  fi
  cmake --build "$dir" -j"$jobs" --target tarnwell_editor_check >/dev/null
  manifest[$arch]="$dir/windows-deliverables.txt"
  while read -r dll script; do
    if [ -n "$dll" ] && grep -qxF "$dll" "${manifest[$arch]}"; then skin_script[$dll]=$script; fi
  done <"$dir/windows-skins.txt"
  while read -r dll; do
    [ -n "$dll" ] && cp "$dir/bundle/$dll" "$bundle/"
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
  dump=$("$objdump" -p "$dll" 2>/dev/null) || { echo "  not a PE file"; return 1; }
  if ! "$objdump" -f "$dll" | grep -q "file format ${pe_format[$arch]}\$"; then
    echo "  not a ${pe_format[$arch]} file"
    problems=1
  fi
  exports=$(sed -n '/^\[Ordinal\/Name Pointer\] Table/,/^$/p' <<<"$dump" | sed -n 's/^\s*\[ *[0-9]*\] //p' | LC_ALL=C sort)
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
  resources=$(x86_64-w64-mingw32-windres -i "$dll" -O rc 2>/dev/null)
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
for arch in x86-64 i386; do
  while read -r dll; do
    [ -n "$dll" ] || continue
    if [ ! -f "$bundle/$dll" ]; then
      echo "FAIL $dll ($arch): missing from the bundle"
      failed=$((failed + 1))
    elif report=$(check_dll "$bundle/$dll" "$arch"); then
      echo "ok   $dll ($arch)"
      passed=$((passed + 1))
    else
      echo "FAIL $dll ($arch)"
      echo "$report"
      failed=$((failed + 1))
    fi
  done <"${manifest[$arch]}"
done

# The i386 code does its floating-point arithmetic in SSE, as the x86-64
# code does, so both round alike: no x87 arithmetic in the project's own
# objects (x87 loads and stores remain where the i386 convention returns
# floats in st(0)).
x87=$(find "$root/${build_dir[i386]}" -name '*.obj' -print0 | xargs -0 -r i686-w64-mingw32-objdump -d --no-show-raw-insn |
  awk '/^.*:     file format/ {file=$1} $0 ~ /\tf(add|sub|subr|mul|div|divr|sqrt|sin|cos|prem|prem1|scale|rndint|patan|ptan|yl2x|2xm1)p?( |$)/ {print file}' |
  sort -u)
if [ -n "$x87" ]; then
  echo "FAIL x87 arithmetic in the i386 build:"
  echo "$x87" | sed 's/^/    /'
  failed=$((failed + 1))
else
  passed=$((passed + 1))
fi

# The check must refuse a DLL of the other architecture, whose names differ too.
for arch in x86-64 i386; do
  other=$([ "$arch" = i386 ] && echo x86-64 || echo i386)
  sample=$(head -n 1 "${manifest[$other]}")
  [ -n "$sample" ] || continue
  if check_dll "$bundle/$sample" "$arch" >/dev/null; then
    echo "FAIL the check takes $sample ($other) for a $arch deliverable"
    failed=$((failed + 1))
  else
    passed=$((passed + 1))
  fi
done

# Under Wine. The Linux render uses the same program and signal. The two C
# libraries' maths functions differ in the last bits, and filters carry
# that on: differences up to 1e-4 (-80 dB) are allowed; most effects come
# out identical, the rest within a few 1e-6.
wine=$(command -v wine64 || command -v /usr/lib/wine/wine64 || true)
if [ -z "$wine" ]; then
  echo "FAIL wine64 is not installed (scripts/packages.txt)"
  failed=$((failed + 1))
else
  export WINEPREFIX="$root/build-win64/wine-prefix" WINEDEBUG=-all
  # Windows without a screen: the dialog checks need no X display. The
  # first run makes the prefix; the server is waited for so that both that
  # and the setting are done before the checks start.
  timeout 300 "$wine" reg add 'HKCU\Software\Wine\Drivers' /v Graphics /d null /f >/dev/null 2>&1
  server=$(command -v wineserver || command -v /usr/lib/wine/wineserver || true)
  [ -z "$server" ] || timeout 300 "$server" -w
  win_tools="$root/build-win64/tests/windows"
  if timeout 300 "$wine" "$win_tools/tarnwell-os-check.exe"; then
    passed=$((passed + 1))
  else
    echo "FAIL the OS layer's Windows forms"
    failed=$((failed + 1))
  fi
  # Wine maps the Linux root to drive Z:.
  if timeout 300 "$wine" "$win_tools/tarnwell-kit-resource-check.exe" \
    "Z:$win_tools/tarnwell_kit_resource_check-skin"; then
    passed=$((passed + 1))
  else
    echo "FAIL the kit's pictures from the program's resources"
    failed=$((failed + 1))
  fi
  renders="$root/build-win64/renders"
  mkdir -p "$renders"
  while read -r dll; do
    [ -n "$dll" ] || continue
    name=${dll%.dll}
    linux_so="$tools/bundle/$name.so"
    if [ ! -f "$linux_so" ]; then
      echo "FAIL $dll: no Linux build $linux_so to compare with"
      failed=$((failed + 1))
      continue
    fi
    if "$tools/tests/windows/tarnwell-render-check" render "$linux_so" "$renders/$name.linux.raw" &&
      timeout 300 "$wine" "$win_tools/tarnwell-render-check.exe" render "$bundle/$dll" "$renders/$name.wine.raw" &&
      result=$("$tools/tests/windows/tarnwell-render-check" compare "$renders/$name.linux.raw" \
        "$renders/$name.wine.raw" 1e-4); then
      echo "ok   $dll under Wine: $result"
      passed=$((passed + 1))
    else
      echo "FAIL $dll under Wine: ${result:-no render}"
      failed=$((failed + 1))
    fi
    result=
  done <"${manifest[x86-64]}"
fi

# Each editor in a window of the test host: the pixels against the Linux
# headless render in the built-in font the Windows builds draw with, and for
# the deliverables listed a drag on a control (editor x, y and the parameter
# it moves) that the host must see automated.
declare -A editor_drag=([SkarnCompressorType1.dll]="357 160 3" [MerrowCompressor2.dll]="277 217 10"
  [K-Compressor.dll]="131 150 3" [PollardWarmth.dll]="85 114 2" [SkarnCompressorType2.dll]="263 100 2"
  [PollardMultiband.dll]="85 114 2")
declare -A editor_wine=([x86-64]="$wine")
# wine32 brings the 32-bit loader beside wine64's; the 64-bit prefix runs both.
wine32=$(command -v /usr/lib/wine/wine || true)
[ -n "$wine32" ] && editor_wine[i386]=$wine32
editors="$root/build-win64/editors"
mkdir -p "$editors"
for arch in x86-64 i386; do
  runner=${editor_wine[$arch]:-}
  if [ -z "$runner" ]; then
    if [ "$arch" = i386 ]; then
      echo "skip the i386 editors under Wine: the 32-bit Wine (wine32) is not installed"
    else
      echo "FAIL the x86-64 editors under Wine: wine64 is not installed"
      failed=$((failed + 1))
    fi
    continue
  fi
  check_exe="$root/${build_dir[$arch]}/tests/windows/tarnwell-editor-check.exe"
  while read -r dll; do
    [ -n "$dll" ] || continue
    name=${dll%.dll}
    linux_so="$tools/bundle/$name.so"
    png="$editors/$name.png"
    # shellcheck disable=SC2086 # the drag is three numbers
    if [ -f "$linux_so" ] &&
      TARNWELL_GUI_NO_FONT_FILES=1 "$tools/host/tarnwell-host" editor "$linux_so" --png "$png" >/dev/null &&
      report=$(timeout 300 "$runner" "$check_exe" "$bundle/$dll" "Z:$png" ${editor_drag[$dll]:-} 2>&1); then
      echo "ok   $dll ($arch) editor under Wine"
      passed=$((passed + 1))
    else
      echo "FAIL $dll ($arch) editor under Wine: ${report:-no headless render from $linux_so}"
      failed=$((failed + 1))
    fi
    report=
  done <"${manifest[$arch]}"
done

count=$(find "$bundle" -name '*.dll' | wc -l)
echo "Windows bundle: $count DLLs in $bundle"
echo "cross-build: $passed passed, $failed failed"
[ "$failed" -eq 0 ]
