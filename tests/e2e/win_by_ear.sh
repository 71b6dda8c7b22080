#!/usr/bin/env bash
# A level of each difficulty won by ear, in the real program headless: the solver's optimal
# turns are played by keys alone (the arrows walk the cursor to the turn's tile, E or Q turns),
# and every change is checked by what the game announced: the level's name and board size, the
# tile each arrow lands on (by its row and place, and what stands there until the first turn),
# each turn's tile and way, the win with the moves against the fewest, and the win pop-up with
# its focused button. One level is played in French and one in German, the language chosen in
# the settings beforehand. The Starter level is played in a window on a virtual X display, at
# the real clock's pace, the others headless.
#
# The cursor's walk is worked out here from the level file, the way the game steps it across
# the screen: Left and Right keep to the row, Up and Down take the upper or lower neighbour on
# the side the last such step did not take, and past a hole the tile most nearly straight on.
# Usage: win_by_ear.sh BRENVIK BRENVIK_LEVELS LEVELS_DIR WORK_DIR
set -euo pipefail
brenvik=$1 levels=$2 levels_dir=$3 work=$4

# Level index, the language it is played in, and where.
played="
5 English window
14 English headless
26 French headless
38 English headless
50 German headless
"

rm -rf "$work"
mkdir -p "$work"
source "$(dirname "$0")/xvfb.sh"
trap stop_xvfb EXIT

# Reads "tile X Y TYPE", "finish X Y", "move X Y cw|ccw" lines; writes the script's body.
cat > "$work/walk.awk" <<'AWK'
# French sets a no-break space before "!", written here as its UTF-8 bytes.
function words(language) {
    if (language == "French") {
        split("nénuphar|libellule|créature affamée|nénuphar verrouillé|nénuphar lié|nénuphar enchaîné|nid", kinds, "|")
        glowing = "%s sur le nénuphar lumineux"; place = "rangée %d, case %d"; tileSaid = "%s : %s."; tilePlace = "%s :"
        turned["cw"] = "Tourné dans le sens horaire autour de %s. La libellule"
        turned["ccw"] = "Tourné dans le sens antihoraire autour de %s. La libellule"
        start = "%s, niveau %d : %d cases en %d rangées."
        won = "La libellule est sur le nénuphar lumineux. Coups : %d, minimum : %d. Gagné\302\240!"
        completed = "Bravo\302\240! Niveau %s %d terminé\302\240!"; nextButton = "Niveau suivant"
        split("Débutant|Junior|Expert|Maître|Magicien", difficulties, "|")
    } else if (language == "German") {
        split("Seerosenblatt|Libelle|hungriges Tier|gesperrtes Blatt|verbundenes Blatt|verkettetes Blatt|Nest", kinds, "|")
        glowing = "%s auf dem leuchtenden Blatt"; place = "Reihe %d, Feld %d"; tileSaid = "%s: %s."; tilePlace = "%s:"
        turned["cw"] = "Im Uhrzeigersinn gedreht um %s. Die Libelle"
        turned["ccw"] = "Gegen den Uhrzeigersinn gedreht um %s. Die Libelle"
        start = "%s, Level %d: %d Felder in %d Reihen."
        won = "Die Libelle ist auf dem leuchtenden Blatt. Züge: %d, wenigste: %d. Gewonnen!"
        completed = "Du hast Level %s %d geschafft!"; nextButton = "Nächstes Level"
        split("Einsteiger|Junior|Experte|Meister|Zauberer", difficulties, "|")
    } else {
        split("lily pad|dragonfly|hungry creature|locked pad|linked pad|chained pad|nest", kinds, "|")
        glowing = "%s on the glowing pad"; place = "row %d, tile %d"; tileSaid = "%s: %s."; tilePlace = "%s:"
        turned["cw"] = "Turned clockwise around %s. The dragonfly"
        turned["ccw"] = "Turned anticlockwise around %s. The dragonfly"
        start = "%s, level %d: %d tiles in %d rows."
        won = "The dragonfly is on the glowing pad. Moves: %d, fewest: %d. You won!"
        completed = "You completed %s %d with flying colours!"; nextButton = "Next level"
        split("Starter|Junior|Expert|Master|Wizard", difficulties, "|")
    }
}
function sx(i) { return tx[i] + ty[i] / 2 }
function sy(i) { return ty[i] * sqrt(3) / 2 }
function abs(v) { return v < 0 ? -v : v }
function better(side, chosenSide, lean) { return lean > 0 ? side < chosenSide : side > chosenSide }
# The tile the cursor moves to from tile `from` by key d (U D L R), or 0 at the edge; the lean
# it leaves is put in stepLean.
function step(from, d, lean,    ax, ay, j, dx, dy, dist, spacing, nc, c, cj, cdist, calong, cside, chosen, cost, best) {
    ax = d == "L" ? -1 : d == "R" ? 1 : 0
    ay = d == "U" ? 1 : d == "D" ? -1 : 0
    spacing = 1e9; nc = 0
    for (j = 1; j <= n; j++) {
        dx = sx(j) - sx(from); dy = sy(j) - sy(from); dist = sqrt(dx * dx + dy * dy)
        if (j == from || dist <= 0) continue
        if (dist < spacing) spacing = dist
        if (dx * ax + dy * ay < cone * dist) continue
        nc++; cj[nc] = j; cdist[nc] = dist; calong[nc] = dx * ax + dy * ay; cside[nc] = ay != 0 ? dx : dy
    }
    chosen = 0
    for (c = 1; c <= nc; c++) {
        if (cdist[c] > spacing * 1.02) continue
        if (chosen == 0 || better(cside[c], cside[chosen], lean)) chosen = c
    }
    if (chosen == 0) {
        for (c = 1; c <= nc; c++) {
            cost = calong[c] + 2 * abs(cside[c])
            if (chosen == 0 || cost < best - 1e-3 || (abs(cost - best) <= 1e-3 && better(cside[c], cside[chosen], lean))) {
                chosen = c; best = cost
            }
        }
    }
    if (chosen == 0) return 0
    stepLean = ay == 0 ? 0 : cside[chosen] > 0 ? 1 : cside[chosen] < 0 ? -1 : 0
    return cj[chosen]
}
function placeOf(i,    r, y, t, j) {
    r = 0
    for (y = maxY; y >= minY; y--) if (y in rowSize) { r++; if (y == ty[i]) break }
    t = 1
    for (j = 1; j <= n; j++) if (ty[j] == ty[i] && tx[j] < tx[i]) t++
    return sprintf(place, r, t)
}
function capital(s) { return toupper(substr(s, 1, 1)) substr(s, 2) }
function kindOf(i,    k) {
    k = kinds[kind[i] + 1]
    return tx[i] == fx && ty[i] == fy ? sprintf(glowing, k) : k
}
# Walks the cursor to tile `to` by the fewest keys, saying where each lands.
function walk(to,    head, tail, qs, qp, qk, seen, s, p, l, k, nxt, ns, path, m, i) {
    head = 1; tail = 1; qs[1] = at * 3 + lean + 1; seen[qs[1]] = 1
    while (head <= tail && int(qs[head] / 3) != to) {
        s = qs[head++]; p = int(s / 3); l = s % 3 - 1
        for (k = 1; k <= 4; k++) {
            nxt = step(p, substr("LRUD", k, 1), l)
            if (nxt == 0) continue
            ns = nxt * 3 + stepLean + 1
            if (ns in seen) continue
            seen[ns] = 1; qs[++tail] = ns; qp[ns] = s; qk[ns] = k
        }
    }
    if (head > tail) { print "no way to tile " to > "/dev/stderr"; exit 1 }
    m = 0
    for (s = qs[head]; s != at * 3 + lean + 1; s = qp[s]) path[++m] = s
    for (i = m; i >= 1; i--) {
        s = path[i]
        print "key " keyName[qk[s]]
        said(int(s / 3))
    }
    at = int(qs[head] / 3); lean = qs[head] % 3 - 1
}
function said(i) {
    # What stands on a tile is known from the level file until the first turn moves things.
    print "expect said " (turns == 0 ? sprintf(tileSaid, capital(placeOf(i)), kindOf(i)) : sprintf(tilePlace, capital(placeOf(i))))
}
BEGIN { cone = cos(59 * 3.14159265358979 / 180); split("left|right|up|down", keyName, "|"); minY = 1e9; maxY = -1e9 }
$1 == "tile" {
    n++; tx[n] = $2; ty[n] = $3; kind[n] = $4; index_[$2 " " $3] = n; rowSize[$3]++
    if ($3 < minY) minY = $3
    if ($3 > maxY) maxY = $3
}
$1 == "finish" { fx = $2; fy = $3 }
$1 == "move" { moves++; mq[moves] = $2; mr[moves] = $3; mway[moves] = $4 }
END {
    words(language)
    rows = 0
    for (y in rowSize) rows++
    print "expect said " sprintf(start, difficulties[int(level / 12) + 1], level % 12 + 1, n, rows)
    # Keys pressed while the loading cover is still up go unheard; the moves in play show the
    # board has taken over.
    print "expect text MovesInPlay \"0 / " moves "\""
    print "wait 2"
    # The first arrow only shows where the cursor starts: the tile at (0, 0).
    at = index_["0 0"]; lean = 0
    print "key left"
    said(at)
    for (m = 1; m <= moves; m++) {
        walk(index_[mq[m] " " mr[m]])
        print "key " (mway[m] == "cw" ? "e" : "q")
        turns++
        print "expect said " (m < moves ? sprintf(turned[mway[m]], placeOf(at)) : sprintf(won, moves, moves))
        print "frames 60"
    }
    print "expect state won"
    print "expect said " sprintf(completed, difficulties[int(level / 12) + 1], level % 12 + 1)
    print "expect said " nextButton
}
AWK

# The settings' language switch, pressed until the language comes up; it is kept in the save.
choose() {
    local clicks=$1 name=$2
    echo "expect scene Titlescreen"
    echo "wait 4"
    echo "click GoToSettings"
    for _ in $(seq "$clicks"); do
        echo "click HandleLanguage"
    done
    echo "expect said $name"
    echo "quit"
}

# Mesa's GL driver leaves allocations behind at exit that are not ours; the game's own code
# is leak-checked by its test programs.
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"
while read -r level language where; do
  [ -n "$level" ] || continue
  file=$(printf '%s/level%02d.json' "$levels_dir" "$level")
  data="$work/$level/data"
  mkdir -p "$data"
  {
    grep -o '"GridPosition":{"x":-\?[0-9]*,"y":-\?[0-9]*},"Type":[0-9]*' "$file" | tr -c -- '-0-9\n' ' ' | awk '{ print "tile", $1, $2, $3 }'
    grep -o '"Finish":{"x":-\?[0-9]*,"y":-\?[0-9]*}' "$file" | tr -c -- '-0-9\n' ' ' | awk '{ print "finish", $1, $2 }'
    "$levels" solve "$file" --script | awk '$1 == "rotate" { print "move", $2, $3, $4 }'
  } > "$work/$level/level.txt"
  awk -v level="$level" -v language="$language" -f "$work/walk.awk" "$work/$level/level.txt" > "$work/$level/ear.txt"
  case $language in
    French) choose 2 "Langue, Français" > "$work/$level/language.txt" ;;
    German) choose 3 "Sprache, Deutsch" > "$work/$level/language.txt" ;;
  esac
  if [ -f "$work/$level/language.txt" ]; then
    "$brenvik" --headless --data-dir "$data" --seed 1 --script "$work/$level/language.txt"
  fi
  if [ "$where" = window ]; then
    # A window stays open for the player after its script unless told to quit.
    echo quit >> "$work/$level/ear.txt"
    start_xvfb "$work" 1280x720
    "$brenvik" --window 1280x720 --data-dir "$data" --level "$level" --seed 1 --script "$work/$level/ear.txt"
    stop_xvfb
  else
    "$brenvik" --headless --data-dir "$data" --level "$level" --seed 1 --script "$work/$level/ear.txt"
  fi
  echo "level $level won by ear in $language ($where)"
done <<< "$played"
