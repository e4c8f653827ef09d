#!/usr/bin/env python3
"""Every performance figure of the game in one run, each beside its goal with met or missed.

  scripts/bench-all.py [--base DIR] [--repeat N] [--sizes 50,100,...] [--long N] [--start-only]

DIR (and build/release of this tree) hold `spinward` and `bench_battle`; with --base the two
builds are measured side by side, alternating, so that both see the same machine load. The
machine load (uptime) is printed with the table. --long N adds the peak RSS of an N-battle sim
(memory that grows with the battles played shows there, not in 30).
"""
import argparse
import ctypes
import json
import math
import os
import pathlib
import re
import select
import statistics
import struct
import subprocess
import sys
import tempfile
import time

ROOT = pathlib.Path(__file__).resolve().parent.parent
DATA = ROOT / "data"


def run(cmd, env=None, timeout=1800, cwd=ROOT):
    full_env = dict(os.environ, **(env or {}))
    return subprocess.run(cmd, capture_output=True, text=True, env=full_env, timeout=timeout, cwd=cwd)


def battle_speed(build):
    out = run([f"{build}/spinward", "--data-dir", str(DATA), "bench", "battle"]).stdout
    m = re.search(r"speed: ([\d.]+) game seconds", out)
    return float(m.group(1)) if m else math.nan


def battle_frame(build, units):
    # The benchmark finds the content from where it was built, relative to its build folder.
    out = run(["./bench_battle", "--benchmark_format=json"], env={"SPINWARD_BENCH_UNITS": str(units)}, cwd=build)
    try:
        b = json.loads(out.stdout)["benchmarks"][0]
    except (ValueError, KeyError, IndexError):
        return math.nan, math.nan
    # Frames in which a unit is built allocate its objects; the goal is for the others.
    return b["real_time"], b.get("allocs_per_quiet_frame", b.get("allocs_per_frame", math.nan))


def render(build, units=500):
    out = run([f"{build}/spinward", "--data-dir", str(DATA), "bench", "render", "--units", str(units)],
              env={"SDL_VIDEODRIVER": "offscreen"}).stdout
    m = re.search(r"mean ([\d.]+) ms, median [\d.]+ ms, p95 ([\d.]+) ms", out)
    return (float(m.group(1)), float(m.group(2))) if m else (math.nan, math.nan)


IN_CLOSE_WRITE = 0x8


def closed_files(directory):
    """An inotify descriptor that reports the files closed after writing in `directory`."""
    libc = ctypes.CDLL(None, use_errno=True)
    fd = libc.inotify_init1(os.O_CLOEXEC)
    if fd < 0 or libc.inotify_add_watch(fd, os.fsencode(directory), IN_CLOSE_WRITE) < 0:
        raise OSError(ctypes.get_errno(), "inotify")
    return fd


def wait_for_close(fd, name, proc):
    """Waits until `name` is closed after writing (or the process ends); the moment, or None."""
    while True:
        ready, _, _ = select.select([fd], [], [], 0.05)
        if ready:
            data = os.read(fd, 4096)
            at = time.perf_counter()
            while data:
                _, _, _, length = struct.unpack_from("iIII", data)
                if data[16:16 + length].rstrip(b"\0").decode() == name:
                    return at
                data = data[16 + length:]
        elif proc.poll() is not None:
            return None


def startup(build):
    # Process start to the first frame drawn and its picture written: what a player waits for. The
    # process then tears its GL context down, which a player does not wait for (the window is on
    # screen), so its exit is measured apart.
    with tempfile.TemporaryDirectory() as tmp:
        shots = f"{tmp}/shots"
        os.mkdir(shots)
        fd = closed_files(shots)
        try:
            t0 = time.perf_counter()
            proc = subprocess.Popen([f"{build}/spinward", "--data-dir", str(DATA), "--save-dir", tmp, "--screenshot",
                                     f"{shots}/first.png", "--frames", "1"], stdout=subprocess.DEVNULL,
                                    stderr=subprocess.DEVNULL, env=dict(os.environ, SDL_VIDEODRIVER="offscreen"))
            written = wait_for_close(fd, "first.png", proc)
            proc.wait()
            t1 = time.perf_counter()
        finally:
            os.close(fd)
        return ((written - t0) * 1000 if written else math.nan), (t1 - t0) * 1000


def sim_rss(build, json_path, battles=30):
    out = run(["/usr/bin/time", "-f", "%M", f"{build}/spinward", "--data-dir", str(DATA), "sim", "--battles",
               str(battles), "--seed", "7", "--json", json_path], timeout=7200)
    lines = out.stderr.strip().splitlines()
    return int(lines[-1]) / 1024 if lines and lines[-1].isdigit() else math.nan


def same_report(a, b):
    def strip(o):
        if isinstance(o, dict):
            return {k: strip(v) for k, v in o.items() if k != "wallSeconds"}
        if isinstance(o, list):
            return [strip(v) for v in o]
        return o
    return strip(json.load(open(a))) == strip(json.load(open(b)))


def measure(builds, repeat, sizes, long_battles, start_only):
    figures = {b: {} for b in builds}
    rounds = {}
    for r in range(repeat):
        for b in builds:  # alternating, so both builds see the same load
            written, exited = startup(b)
            rounds.setdefault((b, "startup"), []).append(written)
            rounds.setdefault((b, "startup_exit"), []).append(exited)
            if start_only:
                continue
            rounds.setdefault((b, "speed"), []).append(battle_speed(b))
            mean, p95 = render(b)
            rounds.setdefault((b, "render_mean"), []).append(mean)
            rounds.setdefault((b, "render_p95"), []).append(p95)
            for n in sizes:
                ms, allocs = battle_frame(b, n)
                rounds.setdefault((b, f"frame{n}"), []).append(ms)
                rounds.setdefault((b, f"allocs{n}"), []).append(allocs)
    for (b, key), values in rounds.items():
        figures[b][key] = statistics.median(values)
        figures[b][key + "_range"] = (min(values), max(values))
    if start_only:
        return figures
    with tempfile.TemporaryDirectory() as tmp:
        for i, b in enumerate(builds):
            figures[b]["rss"] = sim_rss(b, f"{tmp}/{i}.json")
            if long_battles:
                figures[b]["rss_long"] = sim_rss(b, f"{tmp}/long{i}.json", long_battles)
        if len(builds) == 2:
            figures[builds[1]]["same_report"] = same_report(f"{tmp}/0.json", f"{tmp}/1.json")
    return figures


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--base", help="a build to measure beside this tree's build/release")
    ap.add_argument("--build", default=str(ROOT / "build/release"))
    ap.add_argument("--repeat", type=int, default=3)
    ap.add_argument("--sizes", default="50,100,200,500,1000,2000")
    ap.add_argument("--long", type=int, default=0, help="also the peak RSS of a sim of this many battles")
    ap.add_argument("--start-only", action="store_true", help="only the start-up figures")
    args = ap.parse_args()
    sizes = [int(s) for s in args.sizes.split(",")]
    builds = ([args.base] if args.base else []) + [args.build]
    load_before = os.getloadavg()
    sizes = [] if args.start_only else sizes
    figures = measure(builds, args.repeat, sizes, args.long, args.start_only)
    load_after = os.getloadavg()
    after = figures[args.build]
    before = figures[args.base] if args.base else None

    def col(f, key, fmt):
        v = f[key]
        lo, hi = f.get(key + "_range", (v, v))
        return fmt.format(v) + (f" ({fmt.format(lo)}–{fmt.format(hi)})" if args.repeat > 1 and lo != hi else "")

    def exponent(f):
        a, b = f.get("frame1000"), f.get("frame2000")
        return math.log(b / a, 2) if a and b and a > 0 and b > 0 else math.nan

    rows = [
        ("`spinward bench battle` (game s per wall s)", "speed", "{:.0f}", "≥ 3000", lambda v: v >= 3000),
        ("battle frame, 500 units a side (ms)", "frame500", "{:.2f}", "≤ 1 ms", lambda v: v <= 1),
        ("battle frame, 1000 a side (ms)", "frame1000", "{:.2f}", "≤ 2 ms", lambda v: v <= 2),
        ("battle frame, 2000 a side (ms)", "frame2000", "{:.2f}", "≤ 4 ms", lambda v: v <= 4),
        ("allocations per quiet battle frame (no unit built or gone), 500 a side", "allocs500", "{:.1f}", "0", lambda v: v == 0),
        ("`spinward bench render`, 500 units: mean (ms)", "render_mean", "{:.2f}", "≤ 8 ms", lambda v: v <= 8),
        ("`spinward bench render`, 500 units: p95 (ms)", "render_p95", "{:.2f}", "≤ 8 ms", lambda v: v <= 8),
        ("start → first frame written (ms)", "startup", "{:.0f}", "≤ 200 ms", lambda v: v <= 200),
        ("start → the process ended, teardown included (ms)", "startup_exit", "{:.0f}", "", lambda v: True),
        ("peak RSS, 30-battle sim (MiB)", "rss", "{:.1f}", "≤ 16 MB", lambda v: v * 1.048576 <= 16),
        (f"peak RSS, {args.long}-battle sim (MiB)", "rss_long", "{:.1f}", "as for 30",
         lambda v: v <= after["rss"] * 1.05),
    ]
    print(f"load average {load_before[0]:.1f} before, {load_after[0]:.1f} after; {os.cpu_count()} cores; "
          f"median of {args.repeat} (range)")
    head = "| what | " + ("before | " if before else "") + "now | goal | |"
    print(head)
    print("|" + "---|" * (head.count("|") - 1))
    for label, key, fmt, goal, ok in rows:
        if key not in after:
            continue
        v = after[key]
        verdict = "" if not goal else "met" if not math.isnan(v) and ok(v) else "missed"
        print(f"| {label} | " + (col(before, key, fmt) + " | " if before else "") +
              f"{col(after, key, fmt)} | {goal} | {verdict} |")
    if not sizes:
        return 0
    e_after = exponent(after)
    print(f"| growth exponent 1000→2000 | " + (f"{exponent(before):.2f} | " if before else "") +
          f"{e_after:.2f} | 1 (linear) | {'met' if e_after <= 1.1 else 'missed'} |")
    print()
    print("| units a side | " + ("before (ms) | " if before else "") + "now (ms) | allocations a quiet frame now |")
    print("|---|" + ("---|" if before else "") + "---|---|")
    for n in sizes:
        print(f"| {n} | " + (f"{before[f'frame{n}']:.2f} | " if before else "") +
              f"{after[f'frame{n}']:.2f} | {after[f'allocs{n}']:.1f} |")
    if before:
        print()
        same = after.get("same_report")
        print("30-battle sim report, every field but wallSeconds: " + ("identical" if same else "DIFFERENT"))
        return 0 if same else 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
