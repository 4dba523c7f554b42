"""Reads the running Cylindra over AT-SPI the way a screen reader does.

Names are read through libatspi inside its own main loop, where libatspi keeps every
name it has read and renews one only when a name-change event for it arrives, so a
cell that changes its letter without telling reads its old letter here. The script
plays moves with xdotool and checks the board's cells, the roles of the window's
parts, the board's context menu with its entries and shortcuts, the footer link's
action, the board after a search and the search's trial log.

Usage: a11y_reader.py <window id> <file the stand-in xdg-open writes>
Exit status 0 when every check passed.
"""

import os
import subprocess
import sys
import time
import warnings

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi, Gio, GLib  # noqa: E402

Role = Atspi.Role
ROWS, COLS = 4, 5
DEFAULT_PUZZLE = ["AREWD", "CIGNE", "DLRAM", "FAOON"]
CELL, BORDER, GRID_LEFT, GRID_TOP = 36, 1, 48, 288
SEARCH_BUTTON = (280 + 96, 328 + 12)
RELOAD_BUTTON = (280 + 96, 288 + 12)
DEBUG_BOX = (280 + 8, 384 + 24)
STEP_TIMEOUT = 10.0
NAME_CHANGE_EVENT = "object:property-change:accessible-name"


class Failure(Exception):
    pass


def check(condition, message):
    if not condition:
        raise Failure(message)


# ---------------------------------------------------------------- the board's rules

def revolve_up(board, col, steps=1):
    letters = [row[col] for row in board]
    for _ in range(steps):
        letters = letters[1:] + letters[:1]
    return [row[:col] + letters[r] + row[col + 1:] for r, row in enumerate(board)]


def revolve_down(board, col):
    return revolve_up(board, col, ROWS - 1)


# ---------------------------------------------------------------- the accessible tree

def descendants(accessible):
    for index in range(accessible.get_child_count()):
        child = accessible.get_child_at_index(index)
        if child is None:
            continue
        yield child
        yield from descendants(child)


def find(root, role, name=None):
    for accessible in descendants(root):
        if accessible.get_role() == role and (name is None or accessible.get_name() == name):
            return accessible
    raise Failure(f"no {Atspi.role_get_name(role)} named {name!r}")


def normal_event_name(event):
    """The registry writes "Object:PropertyChange:AccessibleName" for "object:property-change:accessible-name"."""
    return event.replace("-", "").lower()


def registered_events():
    """The event types that the AT-SPI registry has listeners for, asked over the a11y bus."""
    session = Gio.bus_get_sync(Gio.BusType.SESSION, None)
    address = session.call_sync("org.a11y.Bus", "/org/a11y/bus", "org.a11y.Bus", "GetAddress", None,
                                GLib.VariantType.new("(s)"), Gio.DBusCallFlags.NONE, -1, None).unpack()[0]
    bus = Gio.DBusConnection.new_for_address_sync(
        address, Gio.DBusConnectionFlags.AUTHENTICATION_CLIENT | Gio.DBusConnectionFlags.MESSAGE_BUS_CONNECTION,
        None, None)
    try:
        reply = bus.call_sync("org.a11y.atspi.Registry", "/org/a11y/atspi/registry", "org.a11y.atspi.Registry",
                              "GetRegisteredEvents", None, None, Gio.DBusCallFlags.NONE, -1, None)
        return {normal_event_name(event) for _, event in reply.unpack()[0]}
    finally:
        bus.close_sync(None)


def find_application():
    desktop = Atspi.get_desktop(0)
    for index in range(desktop.get_child_count()):
        application = desktop.get_child_at_index(index)
        if application is not None and application.get_name() == "Cylindra":
            return application
    return None


# ---------------------------------------------------------------- X input

class Screen:
    def __init__(self, window):
        self.window = window

    def click(self, x, y):
        subprocess.run(["xdotool", "mousemove", "--window", self.window, str(x), str(y), "click", "1"], check=True)

    def click_cell(self, col, row):
        self.click(GRID_LEFT + BORDER + CELL * col + CELL // 2, GRID_TOP + BORDER + CELL * row + CELL // 2)

    def key(self, name):
        subprocess.run(["xdotool", "key", name], check=True)

    def box_count(self):
        found = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", "^Cylindra$"],
                               capture_output=True, text=True)
        return len(found.stdout.split()) - 1

    # A message box is up and has the keyboard, so that Enter goes to it.
    def box_ready(self):
        focus = subprocess.run(["xdotool", "getwindowfocus"], capture_output=True, text=True).stdout.strip()
        return self.box_count() == 1 and focus not in ("", self.window)


# ---------------------------------------------------------------- the reader

class Reader:
    """Drives the checks as a generator of wait conditions inside libatspi's main loop."""

    def __init__(self, window, opened_file):
        self.screen = Screen(window)
        self.opened_file = opened_file
        self.name_events = []  # the accessibles whose names changed
        self.focus_events = []  # the accessibles that became focused
        self.log_inserts = 0
        self.memo2 = None
        self.failure = None
        self.listeners = []
        self.event_types = set()
        self.listen(NAME_CHANGE_EVENT, self.on_name_change)
        self.listen("object:text-changed:insert", self.on_text_insert)
        # Heard, so that the states libatspi holds follow the focus, as a reader needs.
        self.listen("object:state-changed:focused", self.on_focus)

    def listen(self, event_type, handler):
        listener = Atspi.EventListener.new(handler)
        listener.register(event_type)
        self.listeners.append(listener)
        self.event_types.add(normal_event_name(event_type))

    def on_focus(self, event):
        if event.detail1:
            self.focus_events.append(event.source)

    def on_name_change(self, event):
        self.name_events.append(event.source)

    def on_text_insert(self, event):
        if self.memo2 is not None and event.source == self.memo2:
            self.log_inserts += 1

    # The board's cells as it lists them now: a cell that has something to say besides
    # its letter becomes a new object, as a reader following the focus finds.
    @property
    def cells(self):
        return [self.table.get_child_at_index(i) for i in range(self.table.get_child_count())]

    # The cells' names as libatspi holds them.
    def board_names(self):
        names = [cell.get_name() for cell in self.cells]
        return ["".join(names[r * COLS:(r + 1) * COLS]) for r in range(ROWS)]

    def board_names_uncached(self):
        for cell in self.cells:
            cell.clear_cache()
        return self.board_names()

    def cell(self, col, row):
        return self.cells[row * COLS + col]

    def run(self):
        steps = self.steps()
        state = {"until": None, "deadline": 0.0, "what": ""}

        def advance():
            try:
                if state["until"] is not None:
                    if not state["until"]():
                        check(time.monotonic() < state["deadline"], f"timed out: {state['what']}")
                        return True
                state["until"], what = next(steps)
                state["what"] = what
                state["deadline"] = time.monotonic() + STEP_TIMEOUT
                return True
            except StopIteration:
                pass
            except Exception as error:  # noqa: BLE001 - any error ends the run as a failure
                self.failure = error
            Atspi.event_quit()
            return False

        GLib.timeout_add(50, advance)
        Atspi.event_main()
        if self.failure is not None:
            raise self.failure

    def wait_board(self, board, what):
        expected = list(board)
        return (lambda: self.board_names() == expected), f"{what}: the cells read {' '.join(expected)}"

    def move(self, board, what, play):
        """Plays a move and waits until the cells read the board after it."""
        self.name_events.clear()
        self.focus_events.clear()
        play()
        return self.wait_board(board, what)

    # A name-change event came for the cell, or the cell came into focus as a new object,
    # and what a reader then reads is the letter.
    def announced(self, col, row, letter):
        cell = self.cell(col, row)
        return (cell in self.name_events or cell in self.focus_events) and cell.get_name() == letter

    def focused_cells(self):
        return [i for i, cell in enumerate(self.cells) if cell.get_state_set().contains(Atspi.StateType.FOCUSED)]

    def wait_focus(self, col, row, what):
        return (lambda: self.focused_cells() == [row * COLS + col]), f"{what}: cell ({col}, {row}) has the focus"

    def steps(self):
        yield (lambda: find_application() is not None), "the application appears on the bus"
        # The program sends only the events that the registry has listeners for, and it
        # learns of new listeners by a signal. Once the registry lists ours, that signal has
        # gone out, and it reaches the program before any call this reader makes from now on.
        yield (lambda: self.event_types <= registered_events()), "the registry lists this reader's listeners"
        application = find_application()
        self.check_roles(application)
        board = list(DEFAULT_PUZZLE)
        yield self.wait_board(board, "the puzzle loaded at the first activation")
        yield from self.check_moves(board)
        yield from self.check_menu(application)
        yield from self.check_link(application)
        yield from self.check_search()
        yield from self.check_trial_log()

    def check_roles(self, application):
        frames = [application.get_child_at_index(i) for i in range(application.get_child_count())]
        check([w.get_role() for w in frames] == [Role.FRAME], "the main window is one frame")
        window = frames[0]
        check(window.get_name() == "Cylindra", "the frame is named Cylindra")
        # The panel that fills the window is its client area, a filler that readers pass
        # over; the debug panel is a panel whose name does not repeat its role.
        find(window, Role.FILLER, "Puzzle")
        find(window, Role.PANEL, "Debugging")
        check(not [a for a in descendants(window) if a.get_role() == Role.FRAME], "no frame inside the window")
        table = find(window, Role.TABLE, "Puzzle board")
        self.table = table
        roles = {Atspi.role_get_name(c.get_role()) for c in self.cells}
        check(len(self.cells) == ROWS * COLS and roles == {"table cell"},
              f"the board has its 20 cells alone, not {len(self.cells)} of {sorted(roles)}")
        self.link = find(window, Role.LINK)
        self.memo2 = find(window, Role.TEXT, "Trial log")
        self.debug_box = find(window, Role.CHECK_BOX)

    def check_moves(self, board):
        self.board_names()  # every name and state read once, so that libatspi holds them all
        self.focused_cells()
        board = revolve_up(board, 1)
        yield self.move(board, "after a click on the top cell of column 1", lambda: self.screen.click_cell(1, 0))
        yield self.wait_focus(1, 0, "after the click")
        check(board == ["AIEWD", "CLGNE", "DARAM", "FROON"], "the board's rule for a top-cell click")
        check(self.announced(1, 0, "I"), "the clicked cell announced its new letter I")
        time.sleep(0.6)  # two clicks on one cell, not a double click
        board = revolve_up(board, 1)
        yield self.move(board, "after a second click on that cell", lambda: self.screen.click_cell(1, 0))
        check(self.announced(1, 0, board[0][1]), "the second click announced the cell's new letter")
        board = revolve_down(board, 4)
        yield self.move(board, "after a click on the bottom cell of column 4", lambda: self.screen.click_cell(4, 3))
        yield self.wait_focus(4, 3, "after the click")
        # From the bottom cell, three Up arrows reach the top cell, which revolves the column.
        board = revolve_up(board, 4)
        yield self.move(board, "after moving to the top cell with the keyboard",
                        lambda: [self.screen.key("Up") for _ in range(3)])
        yield self.wait_focus(4, 0, "after the Up arrows")
        check(self.announced(4, 0, board[0][4]), "the keyboard move announced the current cell's new letter")
        board = list(DEFAULT_PUZZLE)
        yield self.move(board, "after the reload button", lambda: self.screen.click(*RELOAD_BUTTON))

    # The board's context menu, opened by the Menu key as a keyboard sends it, with the
    # names of its entries and their shortcuts as a reader hears them.
    MENU = [("New puzzle", "Ctrl+N"), ("Puzzle of the day", "Ctrl+D"), ("Enter puzzle\u2026", "Ctrl+E"),
            ("Copy puzzle code", "Ctrl+C"), ("Paste puzzle", "Ctrl+V"), ("Restart this puzzle", "Ctrl+R"),
            ("Undo move", "Ctrl+Z"), ("Redo move", "Ctrl+Shift+Z"), ("Choose dictionary\u2026", "")]

    # A popup menu is no child of the application: a reader meets it, as here, through
    # the focus that moves onto its entries.
    def focused_menu_item(self):
        items = [a for a in self.focus_events if a.get_role() in (Role.MENU_ITEM, Role.CHECK_MENU_ITEM)]
        return items[-1] if items else None

    def check_menu(self, application):
        self.screen.click_cell(0, 1)  # the board takes the keyboard; the first column never revolves
        self.focus_events.clear()
        self.screen.key("Menu")
        time.sleep(0.5)
        self.screen.key("Down")
        yield (lambda: self.focused_menu_item() is not None), "the Menu key opens the board's menu, Down enters it"
        menu = self.focused_menu_item().get_parent()
        items = [c for c in (menu.get_child_at_index(i) for i in range(menu.get_child_count()))
                 if c is not None and c.get_role() == Role.MENU_ITEM and c.get_name()]
        with warnings.catch_warnings():
            warnings.simplefilter("ignore", DeprecationWarning)
            heard = [(item.get_name(), Atspi.Action.get_key_binding(item, 0) if Atspi.Action.get_n_actions(item) else "")
                     for item in items]
        names = [name for name, _ in heard]
        check(names == [name for name, _ in self.MENU], f"the menu's entries as heard: {names}")
        for (name, keys), (_, binding) in zip(self.MENU, heard):
            said = binding.replace("<Control>", "Ctrl+").replace("<Primary>", "Ctrl+").replace("<Shift>", "Shift+")
            check(keys.lower() in said.lower() if keys else not binding.strip(";"),
                  f"the entry {name!r} is heard with its shortcut {keys!r}, not {binding!r}")
        check(not items[6].get_state_set().contains(Atspi.StateType.ENABLED), "Undo move is heard greyed before any move")
        self.screen.key("Escape")
        yield (lambda: self.screen.box_count() == 0), "the menu closes on Escape"

    def check_link(self, application):
        with warnings.catch_warnings():  # its successor has no binding of its own
            warnings.simplefilter("ignore", DeprecationWarning)
            names = [Atspi.Action.get_action_name(self.link, i).lower() for i in range(Atspi.Action.get_n_actions(self.link))]
        check("press" in names, f"the footer link's actions {names} include press")
        Atspi.Action.do_action(self.link, names.index("press"))
        yield (lambda: os.path.exists(self.opened_file) and os.path.getsize(self.opened_file) > 0,
               "the footer's press action runs xdg-open")
        with open(self.opened_file) as opened:
            page = opened.read().strip()
        check(page.startswith("http"), f"xdg-open was given a web address, not {page!r}")

    def wait_for_box_then_enter(self, what):
        yield self.screen.box_ready, f"the {what} box appears"
        self.screen.key("Return")
        yield (lambda: self.screen.box_count() == 0), f"the {what} box closes"

    def check_search(self):
        self.board_names()
        self.screen.click(*SEARCH_BUTTON)
        yield from self.wait_for_box_then_enter("Solved!")
        # The letters' name changes reach the reader through its event loop, which a
        # loaded machine may run late.
        yield (lambda: self.board_names() != DEFAULT_PUZZLE), "the search wrote a solution into the board"
        solved = self.board_names()
        check(solved == self.board_names_uncached(),
              f"after the search the cells read the board's letters, not {' '.join(solved)}")

    def log_lines(self):
        try:
            return Atspi.Text.get_text(self.memo2, 0, -1).count("\n") + 1
        except GLib.Error:  # the program answers no calls while the search runs
            return 0

    def debug_box_ticked(self):
        self.debug_box.clear_cache()
        return self.debug_box.get_state_set().contains(Atspi.StateType.CHECKED)

    # With the debug box ticked the search lists all 256 trials, seven lines each, and
    # stops at every solution with a Solved! box; the log reaches a reader as a few
    # text changes, not one per line.
    def check_trial_log(self):
        self.screen.click(*DEBUG_BOX)
        yield self.debug_box_ticked, "the debug box is ticked"
        self.log_inserts = 0
        self.screen.click(*SEARCH_BUTTON)
        solutions = 0
        while True:
            yield (lambda: self.screen.box_ready() or self.log_lines() >= 7 * 256), "the search goes on"
            if not self.screen.box_ready():
                break
            solutions += 1
            self.screen.key("Return")
            yield (lambda: self.screen.box_count() == 0), "the Solved! box closes"
        print(f"trial log: {self.log_lines()} lines in {self.log_inserts} text changes, {solutions} solutions")
        check(self.log_inserts <= 2 * solutions + 4,
              f"the trial log came as {self.log_inserts} text changes for {solutions} solutions")

def main():
    window, opened_file = sys.argv[1], sys.argv[2]
    Atspi.init()
    reader = Reader(window, opened_file)
    try:
        reader.run()
    except Failure as failure:
        print(f"FAIL: {failure}", file=sys.stderr)
        return 1
    print("a11y reader: every check passed")
    return 0


if __name__ == "__main__":
    sys.exit(main())
