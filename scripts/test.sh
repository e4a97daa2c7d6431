#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test on Qt's offscreen platform.
# Arguments go to cmake, e.g. BUILD_DIR=build-release ./scripts/test.sh -DCMAKE_BUILD_TYPE=Release
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"
install_packages
build_project "$@"
export QT_QPA_PLATFORM=offscreen
ctest --test-dir "$BUILD_DIR" --output-on-failure -j"$(nproc)"
