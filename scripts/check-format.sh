#!/usr/bin/env bash
# Fails when a C++ file differs from .clang-format's layout.
set -euo pipefail
cd "$(dirname "$0")/.."
command -v clang-format >/dev/null || { echo "clang-format not installed; style check skipped"; exit 0; }
# The sources are listed by folder, so a checkout without git (or git itself) is checked too.
folders=()
for d in Classes framework desktop tests bench tools web; do [ -d "$d" ] && folders+=("$d"); done
find "${folders[@]}" \( -name '*.cpp' -o -name '*.h' \) -print0 | xargs -0 clang-format --dry-run -Werror
