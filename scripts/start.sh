#!/usr/bin/env bash
# Installs what is missing, builds, and starts the program. The database
# "MyDb.db" is created in (and read from) the directory this is run from.
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"
install_packages
build_project
exec "$BUILD_DIR/Velmora"
