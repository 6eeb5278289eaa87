#!/usr/bin/env bash
# Runs a cross-built program under Wine in the test prefix (made on first use).
# tools/test.sh makes one throwaway prefix per run and exports WINEPREFIX.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
source "$here/wine-env.sh"
wine_prefix_ready
exec wine "$@"
