#!/bin/sh
# Installs what building, running and testing the game needs on Debian 12
# (as root). Already-installed packages are left as they are.
set -e
export DEBIAN_FRONTEND=noninteractive
PKGS="cmake make clang libclang-rt-14-dev g++ pkg-config git ca-certificates
  libbox2d-dev libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev libsdl2-mixer-dev
  libsqlite3-dev nlohmann-json3-dev libcurl4-openssl-dev
  libgtest-dev libgmock-dev libbenchmark-dev fonts-dejavu-core fonts-wqy-microhei
  xvfb xauth tiled"
missing=""
for p in $PKGS; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing="$missing $p"
done
if [ -n "$missing" ]; then
  apt-get update -q
  apt-get install -y -q --no-install-recommends $missing
fi
