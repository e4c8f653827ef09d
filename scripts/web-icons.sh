#!/usr/bin/env bash
# Makes the page's icons (web/icons) from the game's own renderer: a battle screenshot by the
# release build, the board around the king cut square and scaled by headless Chromium.
set -euo pipefail
cd "$(dirname "$0")/.."
bin=${SPINWARD_BIN:-build/release/spinward}
[ -x "$bin" ] || { cmake --preset release >/dev/null && cmake --build --preset release; }
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
SDL_VIDEODRIVER=offscreen "$bin" --save-dir "$tmp/save" --seed 3 --scene battle --after 8 --screenshot "$tmp/shot.png" >/dev/null
sandbox=()
[ "$(id -u)" -eq 0 ] && sandbox=(--no-sandbox)
for size in 192 512; do
  # The board's square is 480 pixels from (120, 580) of the 720 x 1280 picture.
  scale=$(awk "BEGIN { print $size / 480 }")
  cat > "$tmp/icon.html" <<HTML
<body style="margin:0;overflow:hidden"><div style="width:${size}px;height:${size}px;overflow:hidden">
<img src="shot.png" style="transform-origin:0 0;transform:scale($scale) translate(-120px,-580px)"></div></body>
HTML
  chromium --headless "${sandbox[@]}" --hide-scrollbars --window-size=$size,$size \
    --screenshot="$PWD/web/icons/icon-$size.png" "file://$tmp/icon.html" 2>/dev/null
done
echo "web/icons/icon-192.png web/icons/icon-512.png"
