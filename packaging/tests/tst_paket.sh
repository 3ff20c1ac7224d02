#!/usr/bin/env bash
# The Debian package as a shop gets it: built with cpack, checked by lintian
# (no errors), desktop-file-validate and appstreamcli, unpacked into a
# temporary root and started there as a normal user (nobody) on the offscreen
# platform with an empty data folder. The first start must lay out the user's
# program folder, create the database and show the login window with the
# administrator; the second start must find it all and say nothing; the
# installed kelvasa-denetle must find that database intact.
#
#   tst_paket.sh BUILD_DIR        (ctest runs it; exit 77 = skipped)
set -uo pipefail
build=$(cd "${1:?usage: tst_paket.sh BUILD_DIR}" && pwd)

fail() {
  echo "FAIL: $*" >&2
  exit 1
}
for arac in cpack dpkg-deb dpkg-shlibdeps lintian desktop-file-validate appstreamcli setpriv; do
  command -v "$arac" > /dev/null || { echo "SKIP: $arac is not installed"; exit 77; }
done
[ "$(id -u)" = 0 ] || { echo "SKIP: starting the program as another user needs root"; exit 77; }

tmp=$(mktemp -d /tmp/kelvasa-paket.XXXXXX)
trap 'rm -rf "$tmp"' EXIT
chmod 755 "$tmp"

# 1. The package.
timeout 600 cpack -G DEB --config "$build/CPackConfig.cmake" -B "$tmp/out" > "$tmp/cpack.log" 2>&1 \
  || { cat "$tmp/cpack.log"; fail "cpack"; }
deb=$(ls "$tmp"/out/kelvasa_*_amd64.deb 2>/dev/null | head -n1)
[ -n "$deb" ] || fail "no kelvasa_<version>_amd64.deb"
echo "package: $(basename "$deb")"

# What it depends on at run time, and nothing it needs only to build.
depends=$(dpkg-deb -f "$deb" Depends)
echo "Depends: $depends"
for p in libqt6widgets6 libqt6charts6 libfbclient2 firebird3.0-server-core qt6-translations-l10n fonts-dejavu-core; do
  grep -q "\b$p\b" <<< "$depends" || fail "Depends lacks $p"
done
grep -Eq -- '-dev\b|cmake|g\+\+|clang' <<< "$depends" && fail "Depends names a build tool: $depends"

# 2. Its checks.
timeout 300 lintian --tag-display-limit 0 "$deb" > "$tmp/lintian.log" 2>&1
cat "$tmp/lintian.log"
grep -q '^E: ' "$tmp/lintian.log" && fail "lintian reports errors"

root="$tmp/kok"
timeout 120 dpkg-deb -x "$deb" "$root" || fail "dpkg-deb -x"
for f in usr/lib/kelvasa/Kelvasa usr/lib/kelvasa/KelvasaGecis usr/bin/kelvasa usr/bin/kelvasa-gecis \
  usr/bin/kelvasa-denetle usr/share/man/man1/kelvasa-denetle.1.gz \
  usr/share/kelvasa/schema.sql usr/share/kelvasa/Raporlar/msenet.fr3 \
  usr/share/applications/tr.com.nervio.kelvasa.desktop \
  usr/share/metainfo/tr.com.nervio.kelvasa.metainfo.xml \
  usr/share/icons/hicolor/scalable/apps/tr.com.nervio.kelvasa.svg \
  usr/share/icons/hicolor/48x48/apps/tr.com.nervio.kelvasa.png usr/share/doc/kelvasa/copyright; do
  [ -e "$root/$f" ] || fail "the package lacks /$f"
done
timeout 60 desktop-file-validate "$root/usr/share/applications/tr.com.nervio.kelvasa.desktop" \
  || fail "desktop-file-validate"
timeout 120 appstreamcli validate --no-net "$root/usr/share/metainfo/tr.com.nervio.kelvasa.metainfo.xml" \
  || fail "appstreamcli validate"
# The metainfo with the desktop entry and icon it names, as installed.
timeout 120 appstreamcli validate-tree --no-net "$root" || fail "appstreamcli validate-tree"

# 3. The first start, as a normal user of a Turkish desktop, with an empty data folder.
uid=$(id -u nobody)
gid=$(id -g nobody)
ev="$tmp/ev"
mkdir -p "$ev"
chown "$uid:$gid" "$ev"
# A sanitized build (scripts/test --sanitize) starts with the run's sanitizer
# settings, the suppressions of the libraries' own allocations among them.
sanitizer=()
for v in ASAN_OPTIONS LSAN_OPTIONS UBSAN_OPTIONS; do
  [ -n "${!v:-}" ] && sanitizer+=("$v=${!v}")
done
baslat() {
  timeout -k 5 120 setpriv --reuid="$uid" --regid="$gid" --clear-groups \
    env -i PATH=/usr/bin:/bin HOME="$ev" XDG_DATA_HOME="$ev/veri" XDG_CONFIG_HOME="$ev/ayar" \
    XDG_CACHE_HOME="$ev/onbellek" XDG_RUNTIME_DIR="$ev/calisma" LANG=tr_TR.UTF-8 \
    QT_QPA_PLATFORM=offscreen KELVASA_GIRIS_DENEMESI=1 "${sanitizer[@]}" "$root/usr/bin/kelvasa"
}
cikti=$(baslat 2> "$tmp/stderr1")
rc=$?
echo "first start (exit $rc):"
echo "$cikti"
[ $rc = 0 ] || { cat "$tmp/stderr1"; fail "the first start ended with $rc"; }
klasor="$ev/veri/Kelvasa/"
grep -qxF "program klasörü: $klasor" <<< "$cikti" || fail "program folder is not $klasor"
grep -q '^mesaj: İlk açılış: yeni ve boş bir veritabanı oluşturuldu' <<< "$cikti" \
  || fail "no first-start message"
[ "$(grep -c '^mesaj: ' <<< "$cikti")" = 1 ] || fail "more than one message"
grep -qx 'giris: SERVER NERVIO' <<< "$cikti" || fail "the login window did not offer NERVIO"

# The folder as laid out: the user's alone, the templates copied and his to edit.
[ "$(stat -c '%U %a' "$klasor")" = "nobody 700" ] || fail "folder rights: $(stat -c '%U %a' "$klasor")"
db="$klasor/NVData/Kelvasa.Fdb"
[ "$(stat -c '%U %a' "$db")" = "nobody 600" ] || fail "database rights: $(stat -c '%U %a' "$db")"
[ "$(stat -c '%a' "$klasor/NVData")" = 700 ] || fail "NVData rights"
[ -d "$klasor/IniFile" ] || fail "no IniFile/"
n=$(ls "$klasor"/Raporlar/*.fr3 | wc -l)
[ "$n" = "$(ls "$root"/usr/share/kelvasa/Raporlar/*.fr3 | wc -l)" ] || fail "templates copied: $n"
[ "$(stat -c '%U %a' "$klasor/Raporlar/msenet.fr3")" = "nobody 600" ] || fail "template rights"
# The engine locked the database in the user's own lock folder.
[ -n "$(ls -A "$klasor/.firebird/kilit")" ] || fail "the engine's lock folder was not used"

# 4. The second start: the same folder, nothing made again, an edited
# template kept.
echo "düzenlendi" >> "$klasor/Raporlar/msenet.fr3"
cikti=$(baslat 2> "$tmp/stderr2")
rc=$?
echo "second start (exit $rc):"
echo "$cikti"
[ $rc = 0 ] || { cat "$tmp/stderr2"; fail "the second start ended with $rc"; }
grep -q '^mesaj: ' <<< "$cikti" && fail "the second start said something"
grep -qx 'giris: SERVER NERVIO' <<< "$cikti" || fail "no login window at the second start"
tail -n1 "$klasor/Raporlar/msenet.fr3" | grep -qx 'düzenlendi' || fail "an edited template was replaced"

# 5. The installed check, as the same user, on his database: it locks it in
# his own lock folder and finds it intact.
denetim=$(timeout -k 5 120 setpriv --reuid="$uid" --regid="$gid" --clear-groups \
  env -i PATH=/usr/bin:/bin HOME="$ev" LANG=tr_TR.UTF-8 "${sanitizer[@]}" \
  "$root/usr/bin/kelvasa-denetle" "$db" 2>&1)
rc=$?
echo "kelvasa-denetle (exit $rc):"
echo "$denetim"
[ $rc = 0 ] || fail "kelvasa-denetle ended with $rc"
tail -n1 <<< "$denetim" | grep -q '^SAĞLAM: ' || fail "kelvasa-denetle did not find the database intact"

echo "PASS"
