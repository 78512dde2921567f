#!/usr/bin/env bash
# Serves the browser build (build-web/, from scripts/build-web.sh) on http://127.0.0.1:PORT/ the
# way a real host should: compressed copies, a year's caching for hashed names (web/serve.mjs).
# Usage: scripts/serve-web.sh [PORT] (8000 by default).
set -euo pipefail
cd "$(dirname "$0")/.."
exec node web/serve.mjs build-web "${1:-8000}"
