#!/usr/bin/env bash
# Starts the reader built in $1.
set -euo pipefail
exec "$1/app/tamrivel" "${@:2}"
