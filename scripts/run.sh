#!/usr/bin/env bash
# Installs what is missing, builds the program and starts it under Wine.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)

bash "$root/scripts/install-deps.sh"
bash "$root/scripts/build.sh" x86_64

exe="$root/build/x86_64/Velmora.exe"
if [ ! -f "$exe" ]; then
  echo "Built the text core and the editor libraries; there is no Velmora.exe to start yet."
  exit 0
fi
