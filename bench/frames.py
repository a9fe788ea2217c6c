#!/usr/bin/env python3
"""Per-frame CPU of the game's screens in the window against the empty SDL2 program's frame, the
start-up to the first frame, and the peak memory after opening every stage.

    bench/frames.py BUILD_DIR [--pairs N] [--frames K] [--only WHAT,...]

Needs a display (bench/compare.sh starts Xvfb). Every figure comes from pairs run one after the
other (game, empty program, game, ...), so that a machine whose speed drifts still compares
like with like; min / median / max over the pairs are printed.

- frame cost: CPU time (user + sys, from the kernel's accounting of the finished process) of a
  run that presents K more frames, minus that of the same run without them, over K. The game is
  driven through its automation mode in the window (`--automation --window`), one command per
  presented frame; the empty program presents cleared frames (`--frames`).
- frames with motion at 60 Hz: the puzzle screen's word being filled and the win's celebration
  driven with `--between 2` (a drawing between every two of the game's frames while something
  glides, as on a 60 Hz display), the CPU over the frames the window presented (it logs the
  count).
- start-up: wall time of `sowar --frames 1 --exit` against `bench_empty_sdl --frames 1` (the
  whole process, its exit included), and the time from entering main to the first presented frame
  as each program reports it (the game in its log, the empty program on standard error).
- memory: peak resident size of a window session that opens all 72 stages one after another
  (and of one that opens the first 8), against the empty program's.
"""
import json
import os
import re
import shutil
import statistics
import sys
import tempfile
import time


def measured(argv, stdin_text=None, env=None, stderr_path=None):
    start = time.monotonic()
    pid = os.fork()
    if pid == 0:
        try:
            if stdin_text is not None:
                r, w = os.pipe()
                if os.fork() == 0:
                    os.close(r)
                    os.write(w, stdin_text.encode())
                    os._exit(0)
                os.close(w)
                os.dup2(r, 0)
            else:
                os.dup2(os.open(os.devnull, os.O_RDONLY), 0)
            null = os.open(os.devnull, os.O_WRONLY)
            os.dup2(null, 1)
            os.dup2(os.open(stderr_path, os.O_WRONLY | os.O_CREAT | os.O_TRUNC) if stderr_path else null, 2)
            os.execve(argv[0], argv, env or os.environ)
        finally:
            os._exit(127)
    _, status, usage = os.wait4(pid, 0)
    wall = time.monotonic() - start
    return usage.ru_utime + usage.ru_stime, wall, usage.ru_maxrss


def line(**command):
    return json.dumps(command) + "\n"


def setup(scene):
    s = line(do="permission", granted=True) + line(do="frames", n=10)
    if scene in ("selector", "puzzle"):
        s += line(do="click", target="btns_mc/play_btn") + line(do="frames", n=30)
        s += line(do="click", target="first_msg") + line(do="frames", n=30)
    if scene == "puzzle":
        s += line(do="click", target="stage:1") + line(do="frames", n=30)
    return s


def frames(scene, k):
    """k commands, each presenting one frame."""
    out = []
    if scene == "title":
        out = [line(do="frames", n=1)] * k
    elif scene == "selector":
        # The strip slides to the next shelf and back, over and over.
        while len(out) < k:
            out.append(line(do="click", target="sld_mc/nextOn_btn"))
            out += [line(do="frames", n=1)] * 8
            out.append(line(do="click", target="sld_mc/prevOn_btn"))
            out += [line(do="frames", n=1)] * 8
    elif scene == "puzzle":
        # A word chosen, then filled tile by tile: a wrong word blinks and empties, and again.
        while len(out) < k:
            out.append(line(do="click", target="cell:1:1"))  # the first word, through its second cell (blank on stage 1)
            for tile in range(1, 6):
                out.append(line(do="click", target=f"page/let{tile}"))
                out += [line(do="frames", n=1)] * 3
            out += [line(do="frames", n=1)] * 40
    return "".join(out[:k])


def win_script(game, env):
    """Stage 1 with every word but the last solved (the set-up), and the last word's taps (the
    win): found by playing it once and reading the state."""
    import subprocess
    folder = tempfile.mkdtemp()
    p = subprocess.Popen([game, "--automation", "--data", folder, "--seed", "11", "--utc", "2026-12-24T08:00:00Z"],
                         stdin=subprocess.PIPE, stdout=subprocess.PIPE, text=True, env=env)
    sent = []

    def do(**c):
        p.stdin.write(json.dumps(c) + "\n")
        p.stdin.flush()
        sent.append(json.dumps(c) + "\n")
        return json.loads(p.stdout.readline())

    for c in [dict(do="permission", granted=True), dict(do="frames", n=10), dict(do="click", target="btns_mc/play_btn"),
              dict(do="frames", n=30), dict(do="click", target="first_msg"), dict(do="frames", n=30),
              dict(do="click", target="stage:1"), dict(do="frames", n=30)]:
        do(**c)
    words = do(do="state")["page"]["words"]
    sent.pop()
    setup, last = None, []
    for w, word in enumerate(words, 1):
        if w == len(words):
            setup = "".join(sent)
            sent.clear()
        page = do(do="state")["page"]
        sent.pop()
        first = [next(k for k, wd in enumerate(words, 1) if name in wd["cells"]) for name in word["cells"]]
        pick = [i for i, name in enumerate(word["cells"]) if first[i] == w and not page["cells"][name]["val"]]
        if not pick:
            continue
        do(do="click", target=f"cell:{w}:{pick[0]}")
        for i, name in enumerate(word["cells"]):
            page = do(do="state")["page"]
            sent.pop()
            if page["cells"][name]["lok"]:
                continue
            t = next(j for j, tile in enumerate(page["tiles"]) if tile["shown"] and tile["text"] == word["letters"][i]) + 1
            do(do="click", target=f"page/let{t}")
            do(do="frames", n=1)
        do(do="frames", n=40)
    last = "".join(sent[:-1])  # the taps of the last word, without its last 40 frames
    p.stdin.close()
    p.wait()
    shutil.rmtree(folder, ignore_errors=True)
    return setup, last


def presented(folder):
    """The frames a window session presented, as it logged them."""
    try:
        with open(os.path.join(folder, "app", "sowar.log"), errors="replace") as f:
            found = re.findall(r"window: ([0-9]+) frames presented", f.read())
            return int(found[-1]) if found else 0
    except OSError:
        return 0


def summary(values):
    return f"min {min(values):.3f} median {statistics.median(values):.3f} max {max(values):.3f}"


def main():
    args = sys.argv[1:]
    build = args[0] if args else "build"
    pairs = int(args[args.index("--pairs") + 1]) if "--pairs" in args else 11
    k = int(args[args.index("--frames") + 1]) if "--frames" in args else 300
    only = args[args.index("--only") + 1].split(",") if "--only" in args else ["frames", "motion", "startup", "memory"]
    game = os.path.join(build, "sowar")
    empty = os.path.join(build, "bench", "bench_empty_sdl")
    env = dict(os.environ, SDL_RENDER_VSYNC="0", SDL_AUDIODRIVER=os.environ.get("SDL_AUDIODRIVER", "dummy"))
    data = tempfile.mkdtemp(prefix="sowar-bench-")
    try:
        def session(stdin_text, unlocked=False, between=1, count=None):
            folder = tempfile.mkdtemp(dir=data)
            if unlocked:  # every stage open, as after playing them all
                stores = os.path.join(folder, "app", "stores", "sowar")
                os.makedirs(stores)
                with open(os.path.join(stores, "zellivo.json"), "w") as f:
                    f.write('{"curStage":73}\n')
            result = measured([game, "--automation", "--window", "--between", str(between), "--data", folder, "--seed", "11",
                               "--utc", "2026-12-24T08:00:00Z"], stdin_text, env)
            if count is not None:
                count.append(presented(folder))
            shutil.rmtree(folder, ignore_errors=True)
            return result

        if "frames" in only:
            ratios = {s: [] for s in ("title", "selector", "puzzle")}
            ms = {s: [] for s in ("title", "selector", "puzzle", "empty")}
            for _ in range(pairs):
                e1 = measured([empty, "--frames", "1"], None, env)[0]
                eK = measured([empty, "--frames", str(k + 1)], None, env)[0]
                e = (eK - e1) / k
                ms["empty"].append(e * 1000)
                for scene in ratios:
                    base = session(setup(scene))[0]
                    more = session(setup(scene) + frames(scene, k))[0]
                    g = (more - base) / k
                    ms[scene].append(g * 1000)
                    ratios[scene].append(g / e if e > 0 else float("inf"))
            print(f"frame CPU, empty program (ms): {summary(ms['empty'])}")
            for scene in ratios:
                print(f"frame CPU, {scene} (ms): {summary(ms[scene])}; against the empty frame: {summary(ratios[scene])}")

        if "motion" in only:
            # Frames drawn at 60 Hz (one drawing between every two of the game's frames while
            # something glides), per presented frame.
            win_setup, win_taps = win_script(game, env)
            scenes = {
                "puzzle word at 60 Hz": (setup("puzzle"), frames("puzzle", k)),
                "win celebration at 60 Hz": (win_setup, win_taps + line(do="frames", n=1) * 150),
            }
            per = {s: [] for s in scenes}
            rat = {s: [] for s in scenes}
            counts = {s: [] for s in scenes}
            empty_ms = []
            for _ in range(pairs):
                e1 = measured([empty, "--frames", "1"], None, env)[0]
                eK = measured([empty, "--frames", str(k + 1)], None, env)[0]
                e = (eK - e1) / k
                empty_ms.append(e * 1000)
                for name, (base_text, more_text) in scenes.items():
                    n0, n1 = [], []
                    base = session(base_text, between=2, count=n0)[0]
                    more = session(base_text + more_text, between=2, count=n1)[0]
                    drawn = n1[0] - n0[0]
                    if drawn <= 0:
                        continue
                    g = (more - base) / drawn
                    counts[name].append(drawn)
                    per[name].append(g * 1000)
                    rat[name].append(g / e if e > 0 else float("inf"))
            print(f"frame CPU, empty program (ms): {summary(empty_ms)}")
            for name in scenes:
                if per[name]:
                    print(f"frame CPU, {name} (ms, {statistics.median(counts[name]):.0f} frames presented): {summary(per[name])}; "
                          f"against the empty frame: {summary(rat[name])}")

        if "startup" in only:
            ratios, g_ms, e_ms = [], [], []
            first_ratios, g_first, e_first = [], [], []
            said = os.path.join(data, "empty.err")
            for _ in range(pairs):
                folder = tempfile.mkdtemp(dir=data)
                g = measured([game, "--data", folder, "--frames", "1", "--exit"], None, env)[1]
                e = measured([empty, "--frames", "1"], None, env, said)[1]
                g_ms.append(g * 1000)
                e_ms.append(e * 1000)
                ratios.append(g / e)
                gf, ef = first_frame_ms(os.path.join(folder, "app", "sowar.log")), first_frame_ms(said)
                if gf and ef:
                    g_first.append(gf)
                    e_first.append(ef)
                    first_ratios.append(gf / ef)
            print(f"start-up to the first frame and exit (wall ms): sowar {summary(g_ms)}, empty {summary(e_ms)}; ratio {summary(ratios)}")
            if first_ratios:
                print(f"main to the first presented frame (ms): sowar {summary(g_first)}, empty {summary(e_first)}; "
                      f"ratio {summary(first_ratios)}")

        if "memory" in only:
            empty_kib, all_kib, first_kib = [], [], []
            for _ in range(pairs):
                empty_kib.append(measured([empty, "--frames", "300"], None, env)[2])
                all_kib.append(session(open_stages(72), True)[2])
                first_kib.append(session(open_stages(8), True)[2])
            mib = lambda v: [x / 1024 for x in v]
            print(f"peak memory (MiB): empty {summary(mib(empty_kib))}; 8 stages opened {summary(mib(first_kib))}; "
                  f"72 stages opened {summary(mib(all_kib))}")
            print(f"peak memory over the empty program (MiB), 72 stages: "
                  f"{summary([a / 1024 - statistics.median(mib(empty_kib)) for a in all_kib])}")
    finally:
        shutil.rmtree(data, ignore_errors=True)


def first_frame_ms(path):
    """The time to the first presented frame a program reported in that file, or None."""
    try:
        with open(path, errors="replace") as f:
            for text in f:
                m = re.search(r"first frame presented ([0-9.]+) ms|first-frame-ms ([0-9.]+)", text)
                if m:
                    return float(m.group(1) or m.group(2))
    except OSError:
        pass
    return None


def open_stages(n):
    """Every stage up to n opened from the selector, looked at for a second and closed."""
    s = line(do="permission", granted=True) + line(do="frames", n=10)
    s += line(do="click", target="btns_mc/play_btn") + line(do="frames", n=30)
    s += line(do="click", target="first_msg") + line(do="frames", n=30)
    for stage in range(1, n + 1):
        # The selector shows the opened stage's shelf; stage 1 of a shelf needs one slide on.
        if stage > 1 and (stage - 1) % 12 == 0:
            s += line(do="click", target="sld_mc/nextOn_btn") + line(do="frames", n=10)
        s += line(do="click", target=f"stage:{stage}") + line(do="frames", n=30)
        s += line(do="click", target="page/zoom_btn") + line(do="frames", n=10)
        s += line(do="click", target="imgOut_mc") + line(do="frames", n=5)
        s += line(do="click", target="page/back_btn") + line(do="frames", n=15)
    return s


if __name__ == "__main__":
    main()
