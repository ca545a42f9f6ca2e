#!/bin/sh
# Rebuilds the examples' input files from their member texts with the builder of the
# tests (tests/tools/make_input.cpp). Run from the repository root after a build:
#   examples/build-inputs.sh [BUILD-FOLDER]        (default: build)
set -e
build=${1:-build}
for example in rc-beam pretensioned-beam; do
    "$build/tests/tools/kova_make_input" "examples/$example" "examples/$example.inp"
done
