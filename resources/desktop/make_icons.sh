#!/usr/bin/env bash
# Renders the drawn SVG icons into the PNG sizes of the hicolor theme, beside
# this script in icons/hicolor/. Run it again after changing a drawing; the
# PNGs are committed, so a build needs no SVG renderer.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
source "$here/../../scripts/common.sh"
install_packages "${ICON_TOOLS[@]}"

render() {  # render SVG CONTEXT NAME
  local svg="$1" context="$2" name="$3"
  for size in 16 32 48 64 128 256; do
    local dir="$here/icons/hicolor/${size}x${size}/$context"
    mkdir -p "$dir"
    rsvg-convert --width "$size" --height "$size" "$svg" --output "$dir/$name.png"
  done
}

render "$here/icons/org.glintweave.Glintweave.svg" apps org.glintweave.Glintweave
for t in pattern palette; do
  render "$here/icons/application-x-glintweave-$t.svg" mimetypes "application-x-glintweave-$t"
done
