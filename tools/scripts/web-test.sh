#!/usr/bin/env bash
# Builds the web site from the test build's assets and plays it in Debian's Chromium, and the
# core of it in Debian's firefox-esr.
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
# The core of them in Debian's firefox-esr too, driven by puppeteer-core over WebDriver BiDi.
firefox_tests=""
if tools/scripts/need-packages.sh firefox-esr; then
  wanted=$(node -p "require('./tests/firefox/package-lock.json').packages['node_modules/puppeteer-core'].version")
  installed=$(node -p "try { require('./tests/firefox/node_modules/puppeteer-core/package.json').version } catch (e) { '' }")
  if [ "$wanted" != "$installed" ]; then
    npm ci --prefix tests/firefox --no-audit --no-fund --loglevel=error
  fi
  firefox_tests=tests/firefox
  echo "Firefox tests with $(firefox-esr --version 2>/dev/null | head -n 1)"
else
  echo "Firefox tests skipped: firefox-esr cannot be installed here (see the apt-get line above)." >&2
fi
chromium_path=${QUILMORE_CHROMIUM:-/usr/bin/chromium}
echo "Browser tests with Node $(node --version) ($(command -v node)) and $("$chromium_path" --version 2>/dev/null | head -n 1) ($chromium_path)"
# The files wait on the game's real-time clock most of the time (one by one they keep a sixth
# of one core busy), so at least three run at once, the largest first; each file's report is
# printed whole once all are done.
export QUILMORE_SIM=build-test/tools/sim/quilmore-sim
at_once=$(( $(nproc) > 4 ? $(nproc) - 1 : 3 ))
reports=$(mktemp -d)
trap 'rm -rf "$reports"' EXIT
# shellcheck disable=SC2016,SC2086
find tests/web $firefox_tests -maxdepth 1 -name '*.test.mjs' -printf '%s %p\n' | sort -rn | cut -d' ' -f2 |
  xargs -P "$at_once" -I {} sh -c '
  name=$(basename "$(dirname "$1")")-$(basename "$1" .test.mjs); started=$(date +%s)
  if node --test "$1" > "$2/$name.log" 2>&1; then result=passed; else result=FAILED; touch "$2/$name.failed"; fi
  echo "$result: $1 ($(( $(date +%s) - started )) s)" >&2' sh {} "$reports"
cat "$reports"/*.log
failed=""
for mark in "$reports"/*.failed; do
  if [ -e "$mark" ]; then failed="$failed $(basename "$mark" .failed)"; fi
done
if [ -n "$failed" ]; then
  echo "Browser tests failed in:$failed" >&2
  exit 1
fi
