#!/usr/bin/python3
"""Kills the QA driver with SIGKILL at random moments while it plays and saves, and checks
that the store it leaves holds one whole save: exactly the store the same script has between
two of its commands when it runs to its end. A save cut in the middle (a mode's level of the
new save beside the score of the old one) is counted as torn and printed.

    scripts/kill_qa.py [--runs N] [--seed S] [--qa PAIRU_QA]

Each run plays one of the seven modes (small boards, six levels: wins, grants, Next,
Restart, Home) with its own store file. The reference for each mode and seed is the same
script run once to its end with a dump after every command. Uses only Python's standard
library (sqlite3 reads the store, as a player's next start would, log included). Exits 1
when a save was torn or a store failed its integrity check. Not part of CI: 1,000 runs take
a few minutes.
"""

import argparse
import json
import os
import random
import signal
import sqlite3
import subprocess
import sys
import tempfile
import time

MODES = ["ClassicEasy", "ClassicMedium", "ClassicHard", "Gravity", "Explosion", "TimeChallenge", "NoMistake"]
SEEDS = 3
LEVELS = 6


def script(mode, seed, dumps):
    """The run's script; with `dumps`, a dump after every command."""
    lines = [f"seed {seed}", "template matrixSize=Custom rowItems=4 columnItem=4", f"mode {mode}",
             "scene PlayP", "advance 5"]
    for level in range(LEVELS):
        lines += ["autoplay", f"press VideoRewardController.AddHints {1 + level % 3}",
                  f"press VideoRewardController.AddSwaps {1 + level % 2}"]
        lines += ["press GameManager.Restart" if level % 3 == 2 else "press GameManager.Next", "advance 5.2"]
        if level == 3:
            lines += ["press GameManager.Home", "advance 5.2", f"mode {mode}", "scene PlayP", "advance 5"]
    if dumps:
        lines = [part for line in lines for part in (line, "dump")]
    return "\n".join(lines) + "\n"


def remove_store(path):
    for suffix in ("", "-wal", "-shm"):
        if os.path.exists(path + suffix):
            os.remove(path + suffix)


def read_store(path):
    """The store's keys and values; raises when the file fails its integrity check."""
    if not os.path.exists(path):
        return {}
    db = sqlite3.connect(path)
    try:
        verdict = db.execute("PRAGMA integrity_check").fetchone()[0]
        if verdict != "ok":
            raise RuntimeError("integrity check: " + verdict)
        if not db.execute("SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = 'kv'").fetchone():
            return {}  # killed before the store had made its table
        rows = db.execute("SELECT key, int_value, text_value FROM kv")
        return {key: number if number is not None else text for key, number, text in rows}
    finally:
        db.close()


def reference(qa, mode, seed, folder):
    """Every store the script passes through, in order, and how long it ran."""
    path = os.path.join(folder, "reference.db")
    remove_store(path)
    start = time.monotonic()
    out = subprocess.run([qa, "--store", path, "-"], input=script(mode, seed, True), capture_output=True,
                         text=True, check=True).stdout
    took = time.monotonic() - start
    states = [{}]
    for line in out.splitlines():
        store = json.loads(line)["store"]
        if store != states[-1]:
            states.append(store)
    return states, took


def killed_run(qa, mode, seed, path, kill_after):
    """Runs the script without dumps and kills it after `kill_after` seconds; True if killed."""
    remove_store(path)
    proc = subprocess.Popen([qa, "--store", path, "-"], stdin=subprocess.PIPE, stdout=subprocess.DEVNULL,
                            stderr=subprocess.DEVNULL, text=True)
    proc.stdin.write(script(mode, seed, False))
    proc.stdin.close()
    deadline = time.monotonic() + kill_after
    while proc.poll() is None and time.monotonic() < deadline:
        time.sleep(0.002)
    killed = proc.poll() is None
    if killed:
        proc.send_signal(signal.SIGKILL)
    proc.wait()
    return killed


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--runs", type=int, default=1000)
    parser.add_argument("--seed", type=int, default=1, help="seed of the kill moments")
    parser.add_argument("--qa", default=os.path.join(os.path.dirname(__file__), "..", "build", "ci", "pairu-qa"))
    args = parser.parse_args()
    rng = random.Random(args.seed)
    folder = tempfile.mkdtemp(prefix="pairu-kill-")
    references = {}
    killed = torn = damaged = 0
    states_hit = set()
    for run in range(args.runs):
        mode, seed = MODES[run % len(MODES)], 1 + (run // len(MODES)) % SEEDS
        if (mode, seed) not in references:
            references[(mode, seed)] = reference(args.qa, mode, seed, folder)
        states, took = references[(mode, seed)]
        path = os.path.join(folder, "killed.db")
        killed += killed_run(args.qa, mode, seed, path, rng.uniform(0, took))
        try:
            store = read_store(path)
        except (RuntimeError, sqlite3.Error) as error:
            damaged += 1
            print(f"run {run} ({mode}, seed {seed}): {error}", flush=True)
            continue
        if store in states:
            states_hit.add((mode, seed, states.index(store)))
        else:
            torn += 1
            print(f"run {run} ({mode}, seed {seed}): torn save: {json.dumps(store, sort_keys=True)}", flush=True)
        if (run + 1) % 100 == 0:
            print(f"{run + 1} runs: {killed} killed, {torn} torn, {damaged} failed the integrity check", flush=True)
    total = sum(len(states) for states, _ in references.values())
    print(f"{args.runs} runs, {killed} killed mid-run: {torn} torn saves, {damaged} integrity failures; "
          f"{len(states_hit)} of the {total} stores the scripts pass through were found after a kill")
    return 1 if torn or damaged else 0


if __name__ == "__main__":
    sys.exit(main())
