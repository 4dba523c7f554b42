"""Plays Cylindra by keyboard while Orca listens, and checks what Orca says.

Orca runs with its debug log, where every string it sends to speech is a line with
"SPEECH OUTPUT: '...'". Each step presses keys through XTest (xdotool key, as a
keyboard does), waits until Orca has said its piece and has been quiet for a moment,
and keeps what it said. The checks compare what was said with what a sighted player
sees at that moment; the board's letters follow from the puzzle's rules.

Usage: orca_player.py <program> <close_window> <Orca debug log> <game|opening>
  game:    a whole game by keyboard, the search, and the trial log's name;
  opening: the first few moves only.
Prints the transcript and the checks. Exit status 0 when every check passed, 1 when a
check failed, 2 when the game could not be played (no window, no speech, ...).
"""

import re
import subprocess
import sys
import time

ROWS, COLS = 4, 5
DEFAULT_PUZZLE = ["AREWD", "CIGNE", "DLRAM", "FAOON"]
SOLUTION = ["ALGAE", "CAROM", "DROWN", "FIEND"]
CELL, BORDER, GRID_LEFT, GRID_TOP = 36, 1, 48, 288
QUIET_AFTER = 0.8  # seconds without new speech that end a step
STEP_TIMEOUT = 8.0
SPEECH = "SPEECH OUTPUT: '"


class Broken(Exception):
    """The game could not be played at all."""


# ---------------------------------------------------------------- what Orca said

def spoken_text(line):
    """The string of one speech line. Orca writes it in quotes, followed by the voice
    in various forms that differ between versions; the quote that closes the string is
    the last one after which nothing but such a tail follows."""
    rest = line.split(SPEECH, 1)[1].rstrip("\r\n")
    for end in range(len(rest) - 1, -1, -1):
        if rest[end] != "'":
            continue
        tail = rest[end + 1:].strip()
        if not tail or tail[0] in "{(<[" or tail == "None" or tail.startswith(("voice", "ACSS", "acss")):
            return rest[:end].strip()
    return rest.strip()


class SpeechLog:
    def __init__(self, path):
        self.path = path
        self.offset = 0

    def new_lines(self):
        with open(self.path, "rb") as log:
            log.seek(self.offset)
            data = log.read()
        complete = data.rfind(b"\n") + 1
        self.offset += complete
        lines = data[:complete].decode("utf-8", "replace").splitlines()
        return [spoken_text(line) for line in lines if SPEECH in line]

    def skip(self):
        self.new_lines()

    def collect(self, until_quiet=QUIET_AFTER, timeout=STEP_TIMEOUT):
        """What Orca says from now until it has been quiet for until_quiet seconds."""
        said, start, last = [], time.monotonic(), None
        while True:
            lines = self.new_lines()
            now = time.monotonic()
            if lines:
                said += lines
                last = now
            if last is not None and now - last >= until_quiet:
                return said
            if now - start >= timeout:
                return said
            time.sleep(0.05)

    def collect_until(self, text, timeout=STEP_TIMEOUT):
        """What Orca says until it has said text and then been quiet, or until timeout
        seconds have passed: all of it either way."""
        said, deadline = [], time.monotonic() + timeout
        while time.monotonic() < deadline and text not in " | ".join(said):
            said += self.collect(timeout=max(0.0, deadline - time.monotonic()))
        return said

    def wait_for(self, pattern, timeout):
        """What Orca says until it has said pattern and then been quiet; None if it
        does not say pattern within timeout seconds."""
        said, deadline = [], time.monotonic() + timeout
        while time.monotonic() < deadline:
            said += self.new_lines()
            if any(re.search(pattern, text) for text in said):
                return said + self.collect()
            time.sleep(0.1)
        return None


# ---------------------------------------------------------------- the board's rules

class Board:
    def __init__(self):
        self.rows = list(DEFAULT_PUZZLE)
        self.col, self.row = 0, 0

    def revolve(self, col, up):
        letters = [row[col] for row in self.rows]
        letters = letters[1:] + letters[:1] if up else letters[-1:] + letters[:-1]
        self.rows = [row[:col] + letters[r] + row[col + 1:] for r, row in enumerate(self.rows)]

    def move_to(self, col, row):
        """The current cell moves; returns the words of a revolve it makes, if any."""
        moved = (col, row) != (self.col, self.row)
        self.col, self.row = col, row
        return self.click() if moved else None

    def click(self):
        if self.col == 0 or self.row not in (0, ROWS - 1):
            return None
        up = self.row == 0
        self.revolve(self.col, up)
        return f"Column {self.col + 1} {'up' if up else 'down'}. {self.row_words()}"

    def row_words(self, row=None):
        row = self.row if row is None else row
        return f"Row {row + 1} reads {self.rows[row]}."

    def cell_words(self):
        return f"{self.rows[self.row][self.col]}, row {self.row + 1}, column {self.col + 1}."

    def board_words(self):
        return "The board reads " + ", ".join(self.rows) + "."


# ---------------------------------------------------------------- the program

class Program:
    def __init__(self, path, closer):
        self.closer = closer
        with open(path + ".log", "w") as log:
            self.process = subprocess.Popen([path], stdout=log, stderr=subprocess.STDOUT)
        self.window = None
        found = subprocess.run(["timeout", "20", "xdotool", "search", "--sync", "--onlyvisible", "--name", "^Cylindra$"],
                               capture_output=True, text=True)
        if not found.stdout.split():
            self.process.kill()
            raise Broken("no window titled Cylindra")
        self.window = found.stdout.split()[0]

    def activate(self):
        subprocess.run(["xdotool", "windowactivate", "--sync", self.window], check=False)

    def key(self, name):
        subprocess.run(["xdotool", "key", name], check=True)

    def click_cell(self, col, row):
        x = GRID_LEFT + BORDER + CELL * col + CELL // 2
        y = GRID_TOP + BORDER + CELL * row + CELL // 2
        subprocess.run(["xdotool", "mousemove", "--window", self.window, str(x), str(y), "click", "1"], check=True)

    def box_count(self):
        found = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", "^Cylindra$"],
                               capture_output=True, text=True)
        return len(found.stdout.split()) - 1

    def close(self):
        subprocess.run([self.closer, self.window], check=False)
        try:
            self.process.wait(15)
        except subprocess.TimeoutExpired:
            self.process.kill()
            raise Broken("the program did not end when its window was closed")


# ---------------------------------------------------------------- the game

class Game:
    def __init__(self, program, log):
        self.program = program
        self.log = log
        self.board = Board()
        self.transcript = []  # (action, what Orca said)
        self.results = []  # (check, passed)

    def step(self, action, play, awaiting=None):
        """Plays the action and gives what Orca says until it has been quiet; with
        awaiting, until it has said that text (or STEP_TIMEOUT has passed), for an
        action whose words follow a change of the active window, which a loaded
        machine may make later than one quiet spell."""
        self.log.skip()
        play()
        said = self.log.collect_until(awaiting) if awaiting else self.log.collect()
        self.transcript.append((action, said))
        return " | ".join(said)

    def expect(self, check, said, *patterns, absent=()):
        passed = all(p in said for p in patterns) and not any(p in said for p in absent)
        self.results.append((check, passed))

    def keys(self, action, *names):
        return self.step(action, lambda: [self.program.key(name) for name in names])

    def move(self, action, key, col, row, check):
        """A key that moves the current cell; checks the revolve or the row it says."""
        before_row = self.board.row
        revolve = self.board.move_to(col, row)
        said = self.keys(action, key)
        if revolve:
            self.expect(f"{check}: {revolve}", said, revolve)
        elif row != before_row:
            self.expect(f"{check}: {self.board.row_words()}", said, self.board.row_words())
        return said

    def wait_box(self, count):
        deadline = time.monotonic() + STEP_TIMEOUT
        while self.program.box_count() != count:
            if time.monotonic() > deadline:
                raise Broken(f"expected {count} message box(es)")
            time.sleep(0.1)

    def start(self):
        self.program.activate()
        said = self.log.wait_for(r"Instructions", 20)
        if said is None:
            raise Broken("Orca never spoke of the program's first control")
        self.transcript.append(("the program starts; the instructions have the keyboard", said))

    def opening(self):
        self.start()
        said = self.keys("Tab into the board", "Tab")
        self.expect("Tab into the board says the current cell and its place", said, self.board.cell_words())
        self.move("Right into the top row", "Right", 1, 0, "a Right move that revolves")
        self.move("Down", "Down", 1, 1, "an Up or Down move says the row as one string")
        self.move("Up into the top row", "Up", 1, 0, "an Up move that revolves")

    def game(self):
        self.opening()
        self.move("End", "End", 4, 0, "End into the top row revolves")
        self.move("Left", "Left", 3, 0, "Left into the top row revolves")
        self.move("Left", "Left", 2, 0, "Left into the top row revolves")
        self.move("Page Down", "Next", 2, 3, "Page Down into the bottom row revolves")
        self.move("Page Up", "Prior", 2, 0, "Page Up into the top row revolves")
        revolve = self.board.move_to(3, 0)
        said = self.step("Right: the winning move", lambda: (self.program.key("Right"), self.wait_box(1)))
        check(self.board.rows == SOLUTION, "the game as played solves the puzzle")
        self.expect("the winning move says its revolve", said, revolve)
        self.expect("the winner box says its text and the winning rows", said,
                    "We have a winner!", self.board.board_words())

        said = self.step("Enter closes the winner box", lambda: (self.program.key("Return"), self.wait_box(0)),
                         awaiting=self.board.cell_words())
        self.expect("after a box the board says the current cell", said, self.board.cell_words())

        self.keys("Tab to the search button", "Tab")
        self.keys("Tab to the debug box", "Tab")
        self.keys("Tab to the reload button", "Tab")
        said = self.keys("Tab into the trial log", "Tab")
        self.expect("the trial log's panel says its role once", said, "Debugging panel", absent=("panel panel",))
        self.keys("Shift+Tab back to the reload button", "shift+Tab")
        self.keys("Space: reload", "space")
        self.board = Board()
        self.board.col, self.board.row = 3, 0
        self.keys("Shift+Tab back to the debug box", "shift+Tab")
        self.keys("Shift+Tab back to the search button", "shift+Tab")
        said = self.step("Space: search", lambda: (self.program.key("space"), self.wait_box(1)))
        self.board.rows = list(SOLUTION)
        self.expect("the Solved! box says the solved rows", said, "Solved!", self.board.board_words())
        self.step("Enter closes the Solved! box", lambda: (self.program.key("Return"), self.wait_box(0)))

        self.keys("Tab to the debug box", "Tab")
        self.keys("Space ticks it", "space")
        self.keys("Shift+Tab back to the search button", "shift+Tab")
        said = self.step("Space: search with the trial log", lambda: (self.program.key("space"), self.wait_box(1)))
        self.expect("the Solved! box of a logged search says the solved rows", said, self.board.board_words())
        said = self.step("Enter closes it; the search lists every trial",
                         lambda: (self.program.key("Return"), self.wait_box(0)))
        self.expect("the trial log stays quiet while the search runs", said, absent=("Trial:", "valid words"))
        said = self.keys("Shift+Tab back to the board", "shift+Tab")
        self.expect("Shift+Tab into the board says the current cell and its place", said, self.board.cell_words())
        revolve = self.board.click()
        said = self.step("a click on the current top cell", lambda: self.program.click_cell(3, 0))
        self.expect(f"a click that revolves: {revolve}", said, revolve)
        everything = " | ".join(" | ".join(said) for _, said in self.transcript)
        self.expect("the puzzle's client area is never spoken of", everything, absent=("Puzzle panel",))


def check(condition, message):
    if not condition:
        raise Broken(message)


def main():
    program_path, closer, log_path, what = sys.argv[1:5]
    log = SpeechLog(log_path)
    log.skip()
    try:
        program = Program(program_path, closer)
        game = Game(program, log)
        try:
            game.game() if what == "game" else game.opening()
        finally:
            for action, said in game.transcript:
                print(f"  {action:45} -> {' | '.join(s for s in said if s.strip())}")
            program.close()
    except Broken as broken:
        print(f"BROKEN: {broken}", file=sys.stderr)
        return 2
    for name, passed in game.results:
        print(f"  {'pass' if passed else 'FAIL'}: {name}")
    return 0 if all(passed for _, passed in game.results) else 1


if __name__ == "__main__":
    sys.exit(main())
