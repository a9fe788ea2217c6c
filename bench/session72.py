#!/usr/bin/env python3
"""A scripted session of the whole game, all 72 stages, through the automation mode.

    bench/session72.py build-test/sowar [--data DIR] [--assets DIR] > session.txt

The same session every time: a fixed seed and clock, and every choice of the script made from
what the game answers. It plays each stage to its end with wrong words given back, letter helps,
rewarded videos, interstitials closed with Back, the back button and the Back key in the middle
of a stage, the selector's arrows, the rating dialog, going to the background, and relaunches
(a day later, so the daily bonus comes). After each step it prints the step's name, then the
game's `state` answer and its `disk` answer, each as the game wrote it. Two runs of the same
game give the same bytes; a change that alters what the game does or stores shows as a diff.
"""

import argparse
import json
import os
import shutil
import subprocess
import sys
import tempfile

SEED = "7"
DAYS = ["2026-12-24T08:00:00Z", "2026-12-25T09:00:00Z", "2026-12-26T07:30:00Z", "2026-12-27T20:00:00Z",
        "2026-12-28T10:00:00Z", "2026-12-30T10:00:00Z", "2026-12-31T23:30:00Z"]


class Game:
    def __init__(self, binary, data, assets, utc):
        cmd = [binary, "--automation", "--data", data, "--seed", SEED, "--utc", utc, "--tz", "Europe/Berlin"]
        if assets:
            cmd += ["--assets", assets]
        self.proc = subprocess.Popen(cmd, stdin=subprocess.PIPE, stdout=subprocess.PIPE, text=True,
                                     stderr=subprocess.DEVNULL)
        self.exited = None

    def raw(self, command):
        self.proc.stdin.write(json.dumps(command, ensure_ascii=False) + "\n")
        self.proc.stdin.flush()
        line = self.proc.stdout.readline()
        if not line:
            raise SystemExit("the game ended while answering " + json.dumps(command))
        return line.rstrip("\n")

    def send(self, command):
        answer = json.loads(self.raw(command))
        if answer.get("exited") is not None:
            self.exited = answer["exited"]
        return answer

    def close(self):
        self.proc.stdin.close()
        self.proc.wait()


class Session:
    def __init__(self, binary, data, assets):
        self.binary, self.data, self.assets = binary, data, assets
        self.day = 0
        self.game = None
        self.failures = 0

    def launch(self):
        if self.game:
            self.game.close()
        self.game = Game(self.binary, self.data, self.assets, DAYS[self.day % len(DAYS)])
        self.day += 1

    def record(self, step):
        print("## " + step)
        print(self.game.raw({"do": "state"}))
        print(self.game.raw({"do": "disk"}))
        sys.stdout.flush()

    def do(self, command):
        answer = self.game.send(command)
        if not answer.get("ok"):
            self.failures += 1
            print("!! " + json.dumps(command, ensure_ascii=False) + " -> " + json.dumps(answer, ensure_ascii=False))
        return answer

    def click(self, target):
        return self.do({"do": "click", "target": target})

    def frames(self, n):
        return self.do({"do": "frames", "n": n})

    def key(self, which="back"):
        return self.do({"do": "key", "key": which})

    def ad(self, event):
        return self.do({"do": "ad", "event": event})

    def state(self):
        return self.game.send({"do": "state"})

    def page(self):
        return self.state()["page"]

    # ---- the title, the selector ----
    def to_selector(self):
        self.click("btns_mc/play_btn")
        self.frames(10)
        s = self.state()
        if s["first_msg"] != 1:
            self.click("first_msg")
            self.frames(10)
        if self.state()["shuHelp_mc"] != 1:
            self.record("daily bonus shown")
            self.click("shuHelp_mc")
            self.frames(20)
        if self.state()["selector"]["loadStages_mc"] != 1:
            self.click("sld_mc/loadStages_mc/load_mc/dismiss_btn")
            self.frames(20)
        self.record("selector")

    def to_group(self, group):
        for _ in range(12):
            now = self.state()["selector"]["curGroupNum"]
            if now == group:
                return
            self.click("sld_mc/nextOn_btn" if now < group else "sld_mc/prevOn_btn")
            self.frames(8)
            self.record("selector slid to group %d" % self.state()["selector"]["curGroupNum"])

    def open_stage(self, n):
        self.to_group((n - 1) // 12 + 1)
        self.click("stage:%d" % n)
        self.frames(12)
        self.record("stage %d opened" % n)

    # ---- a stage ----
    @staticmethod
    def first_word_of(words, cell):
        for k, w in enumerate(words):
            if cell in w["cells"]:
                return k
        return -1

    def word_to_fill(self, p):
        """The first unfinished word and a blank cell that selects it (its first word), or None."""
        words, cells = p["words"], p["cells"]
        for w, word in enumerate(words):
            if all(cells[c]["lok"] for c in word["cells"]):
                continue
            for i, c in enumerate(word["cells"]):
                if cells[c]["lok"] or cells[c]["val"]:
                    continue
                if self.first_word_of(words, c) == w:
                    return w, i
        return None

    def tile_with(self, p, letter):
        for t, tile in enumerate(p["tiles"]):
            if tile["shown"] and tile["text"] == letter:
                return t
        return -1

    def wrong_tile(self, p, letters):
        """A tile of a letter the word has nowhere: it cannot be needed elsewhere in it."""
        for t, tile in enumerate(p["tiles"]):
            if tile["shown"] and tile["text"] and tile["text"] not in letters:
                return t
        return -1

    def fill_word(self, n, w, at, wrong=False, helped=False):
        self.click("cell:%d:%d" % (w + 1, at))
        word = self.page()["words"][w]
        if helped:
            self.click("page/help_btn")
            self.frames(2)
            self.record("stage %d word %d: a letter help" % (n, w + 1))
        placed_wrong = None
        for i, c in enumerate(word["cells"]):
            p = self.page()
            if p is None or p["cells"][c]["val"] or p["cells"][c]["lok"]:
                continue
            t = -1
            if wrong and placed_wrong is None:
                t = self.wrong_tile(p, word["letters"])
                if t >= 0:
                    placed_wrong = i
            if t < 0:
                t = self.tile_with(p, word["letters"][i])
            if t < 0:
                self.record("stage %d word %d: no tile offers its letter %d" % (n, w + 1, i))
                return
            self.click("page/let%d" % (t + 1))
        self.frames(6)
        if placed_wrong is not None:
            self.record("stage %d word %d: filled with a wrong letter" % (n, w + 1))
            # The wrong letter goes back to its tile and the right one takes its place.
            self.click("cell:%d:%d" % (w + 1, placed_wrong))
            p = self.page()
            t = self.tile_with(p, word["letters"][placed_wrong])
            if t >= 0:
                self.click("page/let%d" % (t + 1))
            self.frames(6)
        self.record("stage %d word %d" % (n, w + 1))

    def watch_video(self, n, close_with_back=False):
        self.ad("videoReceived")
        self.frames(2)
        p = self.page()
        if p is not None and p["videoVisible"]:
            self.click("page/showVideo1_btn")
            if close_with_back:
                self.key()
            else:
                self.ad("videoRewarded")
                self.ad("videoClosed")
            self.frames(30)
        self.record("stage %d: a video" % n)

    def after_win(self, n):
        self.frames(40)
        s = self.state()
        if s["ads"]["fullScreen"] is None and n % 2 == 0:
            self.ad("interstitialReceived")
            self.frames(2)
            self.record("stage %d: the interstitial" % n)
        if self.state()["ads"]["fullScreen"] is not None:
            self.key()
            self.frames(4)
        s = self.state()
        if s["rate_mc"] == 10:
            self.click("rate_mc/goRate_btn")
            self.frames(12)
            self.record("stage %d: the rating dialog" % n)
            choice = "later_btn" if n < 40 else "no_btn"
            self.click("rate_mc/rateBox/" + choice)
            self.frames(12)
        if s["finalWining_mc"] != 1:
            self.frames(60)
            self.record("stage %d: the final victory" % n)
        self.record("stage %d won" % n)
        if n % 3 != 0 and self.page() is not None and self.page()["next_mc"] == 10:
            self.click("page/next_mc")
        else:
            self.key()
        self.frames(20)
        self.record("stage %d left" % n)

    def play_stage(self, n):
        self.open_stage(n)
        words_done = 0
        interrupted = False
        for _ in range(40):
            p = self.page()
            if p is None or p["numStarsHere"] == 3:
                break
            pick = self.word_to_fill(p)
            if pick is None:
                self.record("stage %d: no word can be selected" % n)
                break
            w, at = pick
            helps = int(p["helps_txt"] or 0)
            self.fill_word(n, w, at, wrong=(n + words_done) % 3 == 0, helped=(n % 4 == 1 and words_done == 1 and helps > 0))
            words_done += 1
            if words_done == 1 and n % 6 == 2:
                self.watch_video(n, close_with_back=n % 12 == 2)
            if words_done == 2 and not interrupted and n % 5 == 0:
                interrupted = True
                self.key()  # Back in the middle of the stage
                self.frames(20)
                self.record("stage %d: Back in the middle" % n)
                self.open_stage(n)
            if words_done == 2 and not interrupted and n % 7 == 0:
                interrupted = True
                self.click("page/back_btn")
                self.frames(20)
                self.record("stage %d: the back button in the middle" % n)
                self.open_stage(n)
            if words_done == 3 and n % 9 == 4:
                self.do({"do": "deactivate"})
                self.do({"do": "activate"})
                self.click("page/zoom_btn")
                self.frames(10)
                self.record("stage %d: background and back, zoom" % n)
                if self.state()["imgOut_mc"]["visible"]:
                    self.click("imgOut_mc")
                    self.frames(10)
        self.after_win(n)

    def run(self):
        self.launch()
        self.record("launched")
        self.to_selector()
        if self.state()["permissionRequests"] > 0:
            self.do({"do": "permission", "granted": False})
            self.record("permission refused")
        for n in range(1, 73):
            self.play_stage(n)
            if n % 12 == 6:
                # Killed and started again a day later (the daily bonus).
                self.launch()
                self.record("relaunched after stage %d" % n)
                self.to_selector()
        # To the title, then Back leaves the game.
        self.click("sld_mc/dismiss_btn")
        self.frames(10)
        self.record("title")
        self.key()
        self.record("Back on the title")
        self.game.close()
        print("## failed commands: %d" % self.failures)


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("binary")
    parser.add_argument("--data", help="data folder (default: a fresh temporary one, removed after)")
    parser.add_argument("--assets")
    args = parser.parse_args()
    data = args.data or tempfile.mkdtemp(prefix="sowar-session-")
    try:
        Session(os.path.abspath(args.binary), data, args.assets).run()
    finally:
        if not args.data:
            shutil.rmtree(data, ignore_errors=True)


if __name__ == "__main__":
    main()
