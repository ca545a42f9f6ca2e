#!/bin/sh
# Rebuilds the examples' input files from their member texts with the builder of the
# tests (tests/tools/make_input.cpp), which refuses a file holding a derived cell that
# differs from what its sheet works out, or a value its sheet refuses or warns about.
# Run from the repository root after a build:
#   examples/build-inputs.sh [BUILD-FOLDER]        (default: build)
set -e
build=${1:-build}
for example in rc-beam pretensioned-beam; do
    "$build/tests/tools/kova_make_input" --check "examples/$example" "examples/$example.inp"
done
