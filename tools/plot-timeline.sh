#!/usr/bin/env bash
# Draws a balance timeline (the CSV that `orbsmash --timeline FILE` writes) as a PNG: the level and the ball
# types unlocked on top, the balls' damage per second below on a log scale, against minutes of game time.
# (The credits column swings with every purchase, so it is left out of the picture.) Installs gnuplot from Debian when it is missing.
#
#   tools/plot-timeline.sh timeline.csv [out.png]     (default: the CSV's name with .png)
set -euo pipefail

if [ $# -lt 1 ] || [ $# -gt 2 ]; then
  echo "usage: $0 TIMELINE.csv [OUT.png]" >&2
  exit 2
fi
csv=$1
png=${2:-${csv%.csv}.png}
if [ ! -r "$csv" ]; then
  echo "$0: can't read $csv" >&2
  exit 2
fi
if [ "$(head -n 1 "$csv")" != "game_seconds,level,credits,income,dps_total,balls_unlocked" ]; then
  echo "$0: $csv is not a balance timeline (unexpected header)" >&2
  exit 2
fi

if ! command -v gnuplot > /dev/null; then
  sudo=""
  if [ "$(id -u)" -ne 0 ]; then
    sudo="sudo"
  fi
  export DEBIAN_FRONTEND=noninteractive
  # A fresh machine may have no package lists yet; an install from stale lists is retried after an update.
  if ! $sudo apt-get install -y -q --no-install-recommends gnuplot-nox; then
    $sudo apt-get update -q
    $sudo apt-get install -y -q --no-install-recommends gnuplot-nox
  fi
fi

gnuplot <<GNUPLOT
set terminal pngcairo size 1000,900 font "DejaVu Sans,11"
set output "$png"
set datafile separator ","
set key autotitle columnhead
set grid
set multiplot layout 2,1 title "Orbsmash balance: $(basename "$csv")"

set xlabel "minutes of game time"
set ylabel "level"
set y2label "ball types unlocked"
set ytics nomirror
set y2tics 1
set y2range [0:*]
set key top left
plot "$csv" using (\$1/60):2 with linespoints pointtype 7 pointsize 0.6 linewidth 2 title "level", \
     "" using (\$1/60):6 axes x1y2 with linespoints pointtype 5 pointsize 0.6 linewidth 2 title "ball types unlocked"

unset y2label
unset y2tics
set ytics mirror
set ylabel "damage per second"
set logscale y
set format y "10^{%L}"
plot "$csv" using (\$1/60):(\$5 > 0 ? \$5 : 1/0) with linespoints pointtype 7 pointsize 0.5 linewidth 2 \
     title "damage per second of the balls"
unset multiplot
GNUPLOT
echo "$png"
