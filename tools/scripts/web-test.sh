#!/usr/bin/env bash
# Builds the web site from the test build's assets and plays it in Debian's Chromium.
set -euo pipefail
cd "$(dirname "$0")/../.."
if ! tools/scripts/need-packages.sh chromium; then
  echo "Browser tests skipped: Chromium cannot be installed here (see the apt-get line above)." >&2
  exit 0
fi
if ! command -v npm >/dev/null; then
  tools/scripts/need-packages.sh npm
fi
tools/scripts/web-build.sh build-test
wanted=$(node -p "require('./tests/web/package-lock.json').packages['node_modules/playwright-core'].version")
installed=$(node -p "try { require('./tests/web/node_modules/playwright-core/package.json').version } catch (e) { '' }")
if [ "$wanted" != "$installed" ]; then
  npm ci --prefix tests/web --no-audit --no-fund --loglevel=error
fi
chromium_path=${QUILMORE_CHROMIUM:-/usr/bin/chromium}
echo "Browser tests with Node $(node --version) ($(command -v node)) and $("$chromium_path" --version 2>/dev/null | head -n 1) ($chromium_path)"
QUILMORE_SIM=build-test/tools/sim/quilmore-sim node --test tests/web/
