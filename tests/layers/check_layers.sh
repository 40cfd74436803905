#!/usr/bin/env bash
# Every #include in the core points down the layer order, in either form ("…" or <…>), and
# no core file includes a platform header. Usage: check_layers.sh SOURCE_DIR
set -euo pipefail
cd "$1"

# Each layer and the folders its files may include, itself among them.
declare -A MAY_INCLUDE=(
    [seam]="seam"
    [view]="seam view"
    [game]="seam view game res"
    [scores]="seam scores res texts"
    [program]="seam view game scores program res texts"
    [replay]="seam view game scores program replay res"
    [res]="seam res"
    [texts]="texts"
    [journal]="seam view game scores program replay res texts journal"
)
# res/ holds the resource ids that every layer shares and the embedded resources; of it
# only these headers are at the bottom of the stack.
RES_SHARED="res/resource.h res/options.h"
# The replay layer's scripted window draws with the sheet and sounds compiled in.
RES_REPLAY="res/embedded.h"
# The tree's own top folders: an angle include naming one of them is the project's, any
# other is the system's.
PROJECT_FOLDERS=" seam view game scores program replay texts res app tools tests bench "
INCLUDE='^[[:space:]]*#[[:space:]]*include[[:space:]]*'

status=0
for layer in "${!MAY_INCLUDE[@]}"; do
    for file in "$layer"/*.h "$layer"/*.cpp; do
        [ -e "$file" ] || continue
        while IFS= read -r line; do
            form=${line#*include}
            form=${form#"${form%%[\"<]*}"}
            target=${form:1}
            target=${target%%[\">]*}
            folder=${target%%/*}
            if [ "${form:0:1}" = "<" ] && [[ "$PROJECT_FOLDERS" != *" $folder "* ]] &&
                [[ "$target" != ..* ]]; then
                continue
            fi
            allowed=no
            for ok in ${MAY_INCLUDE[$layer]}; do
                [ "$folder" = "$ok" ] && allowed=yes
            done
            if [ "$folder" = res ] && [ "$layer" != res ] && [[ " $RES_SHARED " != *" $target "* ]] &&
                ! { [ "$layer" = replay ] && [ "$target" = "$RES_REPLAY" ]; }; then
                allowed=no
            fi
            if [ $allowed = no ]; then
                echo "$file includes $target, which is not below $layer/"
                status=1
            fi
        done < <(grep -E "$INCLUDE[\"<]" "$file" || true)
        if grep -nE "$INCLUDE<(windows|windowsx|mmsystem|Q[A-Za-z]+|SDL|emscripten|unistd|fcntl|sys/)" "$file"; then
            echo "$file includes a platform header"
            status=1
        fi
    done
done
# The front ends play replays through the replay layer, never through the simulator's files.
if [ -d app ] && grep -rnE "$INCLUDE[\"<]app/sim/" app --include='*.h' --include='*.cpp' | grep -v '^app/sim/'; then
    echo "a front end includes app/sim/: replays come from replay/"
    status=1
fi
[ $status -eq 0 ] && echo "layers: every include points down"
exit $status
