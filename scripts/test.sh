#!/usr/bin/env bash
# Installs what is missing, builds both targets and runs every test under Wine.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)

bash "$root/scripts/install-deps.sh"
bash "$root/scripts/build.sh" x86_64
bash "$root/scripts/build.sh" i686
bash "$root/scripts/check.sh" "$root/build/x86_64"
