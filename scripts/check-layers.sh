#!/usr/bin/env bash
# Checks that every file under src/ includes only headers of its own folder or
# of a lower layer. The table below is the one place that states the layer
# order; the README's layout table explains it.
#
# A folder is the longest entry of the table that a file's path starts with.
# A file may include a header of its own folder (logic and windows of one
# subsystem share a folder) or of a folder with a lower rank; folders of the
# same rank never include each other. "std" marks folders that use the
# standard library only, so a Qt header there is an error as well.
#
# Exit status 0 when every include is allowed, 1 otherwise.
set -euo pipefail
cd "$(dirname "$0")/.."

read -r -d '' SCHICHTEN <<'EOF' || true
# folder        rank  kind
text            1     std
model           2     std
platform        3     -
kontext         4     -
link            5     -
link/dienste    6     -
link/update     6     -
transfer        6     -
devices         6     -
actions         6     -
clocks          7     -
weather         6     -
app             6     -
inputs4         6     -
tree            7     -
shell           8     -
main.cpp        9     -
programm.h      9     -
programm.cpp    9     -
fenster_registrieren.h    9  -
fenster_registrieren.cpp  9  -
EOF

grep -rnE --include='*.h' --include='*.cpp' '^[[:space:]]*#[[:space:]]*include[[:space:]]*[<"]' src |
awk -v schichten="$SCHICHTEN" '
function ordner(pfad,    best, o) {
    best = ""
    for (o in rang)
        if ((pfad == o || index(pfad, o "/") == 1) && length(o) > length(best)) best = o
    return best
}
BEGIN {
    n = split(schichten, zeilen, "\n")
    for (i = 1; i <= n; ++i) {
        if (zeilen[i] ~ /^[[:space:]]*(#|$)/) continue
        split(zeilen[i], f, /[[:space:]]+/)
        rang[f[1]] = f[2]
        art[f[1]] = f[3]
    }
    fehler = 0
}
{
    # src/<path>:<line>:#include ...
    p = index($0, ":"); datei = substr($0, 1, p - 1); rest = substr($0, p + 1)
    p = index(rest, ":"); zeile = substr(rest, 1, p - 1); text = substr(rest, p + 1)
    pfad = substr(datei, 5)
    von = ordner(pfad)
    if (von == "") {
        if (!(datei in gemeldet)) {
            printf "%s: folder not in the layer table of scripts/check-layers.sh\n", datei
            gemeldet[datei] = 1; fehler = 1
        }
        next
    }
    if (match(text, /<[^>]*>/)) {
        kopf = substr(text, RSTART + 1, RLENGTH - 2)
        if (art[von] == "std" && kopf ~ /^Q/) {
            printf "%s:%s: includes <%s>, but %s uses the standard library only\n", datei, zeile, kopf, von
            fehler = 1
        }
        next
    }
    if (!match(text, /"[^"]*"/)) next
    kopf = substr(text, RSTART + 1, RLENGTH - 2)
    if (index(kopf, "/") == 0) next                # a file next to the includer
    nach = ordner(kopf)
    if (nach == "") {
        printf "%s:%s: includes \"%s\", a folder not in the layer table\n", datei, zeile, kopf
        fehler = 1
    } else if (nach != von && rang[nach] + 0 >= rang[von] + 0) {
        printf "%s:%s: includes \"%s\": %s (layer %s) may not include %s (layer %s)\n", \
               datei, zeile, kopf, von, rang[von], nach, rang[nach]
        fehler = 1
    }
}
END {
    if (fehler) print "Layer check failed: a folder may include only its own headers and those of lower layers." > "/dev/stderr"
    exit fehler
}'
