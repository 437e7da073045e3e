#!/usr/bin/env bash
# Stops the headless game ROUNDS times while it plays and saves, by turns with SIGTERM and with
# SIGKILL, all rounds on one save folder, and checks the save after each stop: it and its backup
# read with the save tool; a SIGTERM exits 0, leaves no temporary file, and every save handed to
# the save writer was written or replaced by a newer one (`--stats`); no start ever had to keep a
# file aside, and the next start loads what the last one left.
# Usage: scripts/save_kill_soak.sh [ROUNDS (default 200)] [BUILD_DIR (default build/release)]
set -uo pipefail
rounds=${1:-200}
build=${2:-build/release}
game=$build/yorunagi
tool=$build/tools/yorunagi-save
[[ -x $game && -x $tool ]] || { echo "save_kill_soak: no game or save tool in $build (build first)"; exit 1; }
folder=$(mktemp -d)
logs=$(mktemp -d)
trap 'rm -rf "$folder" "$logs"' EXIT
failures=0
changed=0
total_handed=0
total_replaced=0
last_sum=
fail() {
  echo "save_kill_soak: round $1: $2"
  failures=$((failures + 1))
}

for ((round = 1; round <= rounds; round++)); do
  signal=TERM
  ((round % 2 == 0)) && signal=KILL
  log=$logs/round-$round.log
  "$game" --headless --autoplay --mute --stats --seed "$round" --data-dir "$folder" >"$log" 2>&1 &
  pid=$!
  # A signal before main() installs the game's handler ends the process as the kernel does, so
  # wait for the handler (bit 15 of SigCgt: SIGTERM); a sanitizer build takes a while to get there.
  for ((tries = 0; tries < 300; tries++)); do
    caught=$(awk '/^SigCgt:/ { print $2 }' "/proc/$pid/status" 2>/dev/null)
    [[ -n $caught ]] && (((16#$caught >> 14) & 1)) && break
    sleep 0.02
  done
  # Then 0.3-1.5 s: past start-up, inside play, where a scene change saves every few frames.
  sleep "0.$((3 + RANDOM % 10))$((RANDOM % 10))"
  kill -s "$signal" "$pid"
  { wait "$pid"; } 2>/dev/null
  status=$?
  save=$(ls "$folder"/*.savedata.json 2>/dev/null | head -n 1)
  if [[ -z $save ]]; then
    fail "$round" "no save file after SIG$signal"
    continue
  fi
  "$tool" dump "$save" >/dev/null 2>"$logs/dump.err" || fail "$round" "the save does not read: $(cat "$logs/dump.err")"
  if [[ -e $save.bak ]]; then
    "$tool" dump "$save.bak" >/dev/null 2>"$logs/dump.err" || fail "$round" "the backup does not read: $(cat "$logs/dump.err")"
  fi
  sum=$(md5sum <"$save")
  [[ $sum != "$last_sum" ]] && changed=$((changed + 1))
  last_sum=$sum
  if compgen -G "$folder/*.unreadable-*" >/dev/null; then fail "$round" "a start kept a file aside"; fi
  if grep -q "could not be written" "$log"; then fail "$round" "a save failed: $(grep -m1 'could not be written' "$log")"; fi
  if [[ $signal == TERM ]]; then
    ((status == 0)) || fail "$round" "SIGTERM: exit status $status"
    compgen -G "$folder/*.tmp" >/dev/null && fail "$round" "SIGTERM left a temporary file"
    read -r handed written replaced unfinished < <(sed -n \
      's/.*saves: \([0-9]*\) handed over, \([0-9]*\) written, \([0-9]*\) replaced.*, \([0-9]*\) unfinished/\1 \2 \3 \4/p' "$log")
    if [[ -z ${handed:-} ]]; then
      fail "$round" "SIGTERM: no save figures at exit"
    elif ((handed != written + replaced || unfinished != 0)); then
      fail "$round" "SIGTERM: $handed saves handed over, $written written, $replaced replaced, $unfinished unfinished"
    else
      total_handed=$((total_handed + handed))
      total_replaced=$((total_replaced + replaced))
    fi
  fi
done
kept=$(grep -l "removed '" "$logs"/round-*.log 2>/dev/null | wc -l)
echo "save_kill_soak: $rounds rounds ($(((rounds + 1) / 2)) SIGTERM, $((rounds / 2)) SIGKILL), $failures failures;" \
  "the save changed in $changed rounds; $kept starts removed a killed save's temporary file;" \
  "the SIGTERM rounds handed over $total_handed saves, $total_replaced of them replaced by a newer one while waiting"
((failures == 0))
