#!/usr/bin/env bash
# The rooms' includes point one way: each folder below includes only itself and the folders
# before it in this list, so that no arrow runs back up and there is no circle. The core (with
# exact/, the exact answer) and files/ never include Widgets, nor the core Qt at all; cli/ never
# includes Widgets or Gui.
# Usage: check_includes.sh SOURCE_DIR
set -euo pipefail

cd "${1:?usage: check_includes.sh SOURCE_DIR}"
rooms=(solver dialogue exact files cli app/texts app/desktop app/boxes app/window app/speech app/help
    app/table app/batch_entry app)

fail=0
complain() {
    echo "FAIL: $*" >&2
    fail=1
}

# The room an include path lies in: the longest listed folder that holds it.
room_of() {
    local best=""
    for room in "${rooms[@]}"; do
        if [[ "$1" == "$room/"* && ${#room} -gt ${#best} ]]; then
            best=$room
        fi
    done
    echo "$best"
}

rank_of() {
    for i in "${!rooms[@]}"; do
        [ "${rooms[$i]}" != "$1" ] || { echo "$i"; return; }
    done
    echo -1
}

while IFS= read -r file; do
    room=$(room_of "$file")
    [ -n "$room" ] || continue
    rank=$(rank_of "$room")
    while IFS= read -r included; do
        target=$(room_of "$included")
        [ -n "$target" ] || continue
        [ "$(rank_of "$target")" -le "$rank" ] || complain "$file includes $included: $target is above $room"
    done < <(sed -n 's/^#include "\([^"]*\)".*/\1/p' "$file")
    case $room in
    solver | dialogue | exact)
        ! grep -qE '^#include <Q' "$file" || complain "$file includes Qt" ;;
    files | cli)
        ! grep -qE '^#include <(QtWidgets/|QtGui/)?Q(Widget|Application|Gui|Dialog|MessageBox|Label|Font|Painter|Icon|Pixmap|Screen|Window)' "$file" \
            || complain "$file includes more of Qt than Core" ;;
    esac
done < <(find solver dialogue exact files cli app -name '*.cpp' -o -name '*.h' -o -name '*.h.in' | sort)

# Above app/'s rooms only main.cpp and the main window itself.
for file in $(find app -name '*.cpp' -o -name '*.h' | sort); do
    case $file in
    app/*/*) ;;
    app/main.cpp | app/tfm_example.cpp | app/tfm_example.h) ;;
    *) complain "$file is on top of app/, where only main.cpp and TfmExample live" ;;
    esac
done
[ "$fail" -eq 0 ] && echo "PASS: includes point one way"
exit "$fail"
