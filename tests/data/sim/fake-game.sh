#!/bin/bash
# Stands in for the game's autoplay bot: prints the bot's lines for a fixed story per character.
#   Samurai wins every run and edits at home twice a run; the Ninja clears Disaster 1 and falls to
#   yokai 102 in Disaster 2; the Monk falls to yokai 101 in Disaster 1 until run 6, then wins.
# Asked for Hard, it plays Hard when the data folder holds a save (the simulator writes one with
# Hard open) or after its first Normal win; a fresh folder is empty.
# Test hooks: --log=FILE (start/end of each process with its data folder), --crash-seed=S (dies by
# SIGSEGV after one line), --garble (one unreadable bot line), --hard-closed (plays Normal anyway),
# --hard-loses (on Hard everyone falls in Disaster 1, as the Monk does).
runs=1 seed=0 data="" character="" askedhard="" hardclosed="" log="" crash="" garble="" autoplay="" headless="" hardloses=""
while [ $# -gt 0 ]; do
  case "$1" in
    --autoplay) autoplay=1 ;;
    --headless) headless=1 ;;
    --autoplay-runs) runs=$2; shift ;;
    --seed) seed=$2; shift ;;
    --data-dir) data=$2; shift ;;
    --autoplay-character) character=$2; shift ;;
    --autoplay-hard) askedhard=1 ;;
    --hard-closed) hardclosed=1 ;;
    --hard-loses) hardloses=1 ;;
    --log=*) log=${1#--log=} ;;
    --crash-seed=*) crash=${1#--crash-seed=} ;;
    --garble) garble=1 ;;
    *) echo "fake game: unknown argument $1" >&2; exit 2 ;;
  esac
  shift
done
if [ -z "$autoplay" ] || [ -z "$headless" ]; then echo "fake game: not asked to autoplay headless" >&2; exit 2; fi
if [ ! -d "$data" ]; then echo "autoplay error message=no-data-folder"; exit 1; fi
saves=$(ls -A "$data" | grep -c '\.savedata\.json$')
if [ "$(ls -A "$data" | wc -l)" != "$saves" ]; then
  echo "autoplay error message=data-folder-not-fresh"
  exit 1
fi
hardopen=""
[ "$saves" != 0 ] && hardopen=1
touch "$data/save"
[ -n "$log" ] && echo "start $data" >> "$log"
echo "loading tables"  # not a bot line
[ -n "$garble" ] && echo "autoplay stage run=1 waves=many"
for run in $(seq 1 "$runs"); do
  level=Normal
  [ -n "$askedhard" ] && [ -n "$hardopen" ] && [ -z "$hardclosed" ] && level=Hard
  common="character=$character gameLv=$level"
  s="autoplay stage run=$run $common"
  echo "$s mode=Stage no=1 waves=4 result=won level=5 hp=80 maxHp=100 seconds=200"
  if [ "$seed" = "$crash" ]; then kill -SEGV $$; fi
  story=$character
  [ -n "$hardloses" ] && [ "$level" = Hard ] && story=Monk
  case "$story" in
    Samurai)
      echo "autoplay edit run=$run equipped=1 treeOpened=2 slots=1 picked=Katana"
      echo "autoplay edit run=$run equipped=1 treeOpened=2 builtUp=0"
      echo "$s mode=Stage no=2 waves=4 result=won level=8 hp=60 maxHp=120 seconds=240"
      echo "$s mode=Disaster no=1 waves=6 result=won level=12 hp=10 maxHp=140 seconds=400"
      echo "$s mode=Disaster no=2 waves=7 result=won level=20 hp=10 maxHp=200 seconds=500"
      echo "$s mode=Disaster no=3 waves=8 result=won level=30 hp=10 maxHp=300 seconds=600"
      echo "autoplay run run=$run $common result=won disasters=3 disasterLevels=8,18,28 soul=5000 points=120 seconds=1940 stages=5 killer=-"
      hardopen=1
      ;;
    Ninja)
      echo "$s mode=Stage no=2 waves=3 result=lost level=6 hp=0 maxHp=110 seconds=150 killer=7"
      echo "$s mode=Disaster no=1 waves=6 result=won level=12 hp=5 maxHp=140 seconds=420"
      echo "$s mode=Disaster no=2 waves=2 result=lost level=16 hp=0 maxHp=180 seconds=100 killer=102"
      echo "autoplay run run=$run $common result=lost disasters=1 disasterLevels=7,16 soul=3000 points=30 seconds=870 stages=4 killer=102"
      ;;
    Monk)
      if [ "$run" -ge 6 ]; then
        echo "$s mode=Disaster no=1 waves=6 result=won level=12 hp=10 maxHp=140 seconds=400"
        echo "$s mode=Disaster no=2 waves=7 result=won level=20 hp=10 maxHp=200 seconds=500"
        echo "$s mode=Disaster no=3 waves=8 result=won level=30 hp=10 maxHp=300 seconds=600"
        echo "autoplay run run=$run $common result=won disasters=3 disasterLevels=5,12,20 soul=5000 points=120 seconds=1700 stages=4 killer=-"
        hardopen=1
        continue
      fi
      echo "$s mode=Disaster no=1 waves=1 result=lost level=6 hp=0 maxHp=90 seconds=60 killer=101"
      echo "autoplay run run=$run $common result=lost disasters=0 disasterLevels=6 soul=900 points=10 seconds=260 stages=2 killer=101"
      ;;
  esac
done
sleep 0.2  # long enough for processes to overlap
echo "autoplay summary runs=$runs won=0 seconds=1000 wallSeconds=1 speed=1000"
[ -n "$log" ] && echo "end $data" >> "$log"
exit 0
