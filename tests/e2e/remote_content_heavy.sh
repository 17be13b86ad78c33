#!/usr/bin/env bash
# Heavy remote content from the loopback site: a house-banner document of
# 60,000 entries refreshing every second, and a cross-promotion list of 20
# icons of 4096 x 4096 with two small ones. The house banner keeps the first
# 100 entries and says so, its pictures keep arriving; every big icon is
# refused from its header and logged, its card made with the default icon,
# so the panel gets ready and opens. Frames are fed on the real clock until
# the site has served what the run needs (at most two minutes).
set -euo pipefail
source "$(dirname "$0")/game_run.bash"
start_loopback_site "$work/www" "$work/server.log"
trap 'kill "$loopback_server" 2>/dev/null; rm -rf "$work"' EXIT

write_png "$work/www/huge-icon.png" 4096 4096 142 36 170
python3 - "$work/www/house-banner.xml" "$host" <<'PY'
import sys
path, host = sys.argv[1], sys.argv[2]
with open(path, "w") as out:
    out.write('<banners><refreshTime value="1"/>')
    for n in range(1, 60001):
        out.write(f'<b{n} image="{host}house-banner.png" link="https://maker.example/game/{n}"/>')
    out.write("</banners>")
PY
{
    echo "<config><banner_config><banner image=\"${host}banner.png\" link=\"http://promo.example/\" apk=\"air.promo\"/></banner_config><more_games>"
    for i in $(seq 1 20); do
        echo "<game image=\"${host}huge-icon.png?$i\" name=\"Big $i\" link=\"market://details?id=air.big$i\" apk=\"air.big$i\"/>"
    done
    echo "<game image=\"${host}icon.png\" name=\"Small 1\" link=\"market://details?id=air.s1\" apk=\"air.s1\"/>"
    echo "<game image=\"${host}icon.png?2\" name=\"Small 2\" link=\"market://details?id=air.s2\" apk=\"air.s2\"/>"
    echo "</more_games></config>"
} >"$work/www/moregames/moregames_config_v2.xml"

served() { grep -c "GET /$1" "$work/server.log" || true; }
script() {
    echo "frames 2"
    for _ in $(seq 1200); do
        sleep 0.1
        echo "frames 3"
        [ "$(served 'huge-icon.png')" -ge 20 ] && [ "$(served 'house-banner.png')" -ge 5 ] && break
    done
    # The replies under way are answered and decoded meanwhile.
    for _ in $(seq 20); do
        sleep 0.1
        echo "frames 3"
    done
    echo "back"
    echo "wait 600"
    echo "state"
    echo "screenshot $work/panel.png"
}
out="$(script | game "${online_hosts[@]}" --script -)"

refused="$(grep -cF '##MG# picture refused: picture too large: 4096 x 4096 (at most 2048 a side)' <<<"$out" || true)"
[ "$refused" = 20 ] || { echo "$refused of the 20 big icons refused in the log"; grep -F '##MG#' <<<"$out" | head; exit 1; }
for want in "house ads: 59900 b entries past the first 100 ignored" "[CUSTOM BANNER]: banner number is 100" \
            "[CUSTOM BANNER]: refresh time is 1" "[QUENMoregames] Moregames finished preloading"; do
    grep -qF -- "$want" <<<"$out" || { echo "log lacks: $want"; exit 1; }
done
shown="$(grep -cF '[CUSTOM BANNER]: bannerHeight' <<<"$out" || true)"
[ "$shown" -ge 3 ] || { echo "only $shown house banner pictures shown"; exit 1; }
grep -q '"GAME_STATE":"moreGames"' <<<"$out" || { echo "the panel did not open"; exit 1; }
[ -s "$work/panel.png" ] || { echo "no screenshot"; exit 1; }
grep -q 'XML NOT FOUND' <<<"$out" && { echo "a document was not found"; exit 1; }
echo ok
