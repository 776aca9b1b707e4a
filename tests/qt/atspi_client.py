#!/usr/bin/python3
"""A screen reader's view of the running reader over AT-SPI, as Orca has it.

Finds the reader among the desktop's applications, walks its tree to the two
panes, reads each pane's text and caret, then presses keys (xdotool) and
waits for the events a screen reader speaks from: the caret moving after
Page Down, the focus going to the lower pane after F6, the note that came to
the lower pane's top shown as a notification, a selection made with Shift+End,
the index's rows and its groups opening and closing, Copy's note and a search
hit spoken as notifications, the search field's Hebrew as it is typed, and
"Not Found!" as an alert.
Prints one line per check; exit 0 when all hold, 1 otherwise.
"""
import subprocess
import sys
import time

import pyatspi
from gi.repository import GLib

NAME = "Tamrivel (Oskendal)"
failures = []


def check(ok, what):
    print(("ok   " if ok else "FAIL ") + what, flush=True)
    if not ok:
        failures.append(what)


def find_reader(limit=30.0):
    end = time.monotonic() + limit
    while time.monotonic() < end:
        desktop = pyatspi.Registry.getDesktop(0)
        for app in desktop:
            if app is None:
                continue
            for child in app:
                if child is not None and child.name == NAME:
                    return app, child
        time.sleep(0.2)
    return None, None


def walk(node, depth=0, out=None):
    out = [] if out is None else out
    out.append(node)
    if depth < 8:
        for child in node:
            if child is not None:
                walk(child, depth + 1, out)
    return out


def panes_of(frame):
    return {n.name: n for n in walk(frame) if n.getRole() == pyatspi.ROLE_DOCUMENT_FRAME or
            n.name in ("Upper pane", "Lower pane")}


events = []


def on_event(event):
    try:
        role = event.source.getRole() if event.source else None
        events.append((event.type, event.source.name if event.source else "", event.detail1, role))
    except Exception:  # an object gone meanwhile
        pass


def pump(seconds):
    context = GLib.MainContext.default()
    end = time.monotonic() + seconds
    while time.monotonic() < end:
        while context.pending():
            context.iteration(False)
        time.sleep(0.02)


def wait_for(kind, name, seconds=10.0):
    end = time.monotonic() + seconds
    while time.monotonic() < end:
        pump(0.1)
        for e in events:
            if e[0].startswith(kind) and e[1] == name:
                return e
    return None


def key(window, keysym):
    subprocess.run(["xdotool", "key", "--window", window, keysym], check=False)


def keyboard_window():
    """The X window with the keyboard: a dialog while one is open."""
    out = subprocess.run(["xdotool", "getwindowfocus"], capture_output=True, text=True).stdout.strip()
    return out or "0"


def named_window(title, seconds=5.0):
    """The X window with this title, as soon as it is there."""
    end = time.monotonic() + seconds
    while time.monotonic() < end:
        out = subprocess.run(["xdotool", "search", "--name", "^%s$" % title], capture_output=True, text=True).stdout.split()
        if out:
            return out[-1]
        time.sleep(0.1)
    return keyboard_window()


def type_text(window, text):
    subprocess.run(["xdotool", "type", "--window", window, "--delay", "60", text], check=False)


def main():
    window = sys.argv[1]
    app, frame = find_reader()
    check(frame is not None, "the reader's window is on the AT-SPI desktop")
    if frame is None:
        return 1
    panes = panes_of(frame)
    check("Upper pane" in panes and "Lower pane" in panes, "both panes are in the tree: %s" % sorted(panes))
    if failures:
        return 1
    for name in ("Upper pane", "Lower pane"):
        text = panes[name].queryText()
        content = text.getText(0, -1)
        check(text.characterCount > 1000, "%s has the lesson's text (%d characters)" % (name, text.characterCount))
        check(any(0x05D0 <= ord(c) <= 0x05EA for c in content), "%s reads as Hebrew letters" % name)
        check(not any(0xFB1D <= ord(c) <= 0xFB4F for c in content), "%s has no presentation forms" % name)
        check(any(0x05B0 <= ord(c) <= 0x05C7 for c in content), "%s keeps its points as marks" % name)
        check(text.caretOffset == 0, "%s starts with its caret at the top (%d)" % (name, text.caretOffset))
        attributes = text.getAttributes(0)[0] or ""
        check("language:he" in attributes, "%s says its language is Hebrew (%r)" % (name, attributes))
        line, start, end = text.getTextAtOffset(0, pyatspi.TEXT_BOUNDARY_LINE_START)
        check(len(line.strip()) > 0 and start == 0, "%s gives its first line (%r)" % (name, line[:30]))
        # Where the first letters are drawn: inside the pane, on its top line,
        # the first letter's marks in its box, the next letter left of it
        # (Hebrew reads from the right).
        px, py, pw, ph = panes[name].queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
        first = text.getCharacterExtents(0, pyatspi.DESKTOP_COORDS)
        x0, y0, w0, h0 = first
        check(w0 > 0 and h0 > 0 and px <= x0 and x0 + w0 <= px + pw and py <= y0 and y0 + h0 <= py + ph // 4,
              "%s's first letter has its box on the top line (%s in %s)" % (name, first, (px, py, pw, ph)))
        letter = next(i for i in range(1, len(content)) if not 0x0591 <= ord(content[i]) <= 0x05C7)
        marks = [text.getCharacterExtents(i, pyatspi.DESKTOP_COORDS) for i in range(1, letter)]
        check(all(tuple(m) == tuple(first) for m in marks), "%s's first letter's marks share its box (%d)" % (name, len(marks)))
        x1, y1, w1, h1 = text.getCharacterExtents(letter, pyatspi.DESKTOP_COORDS)
        check(y1 == y0 and x1 + w1 <= x0, "%s's next letter stands left of the first (%s)" % (name, (x1, y1, w1, h1)))

    listener = pyatspi.Registry
    for kind in ("object:text-caret-moved", "focus:", "object:state-changed:focused",
                 "object:state-changed:expanded", "object:state-changed:showing",
                 "object:text-changed", "window:activate"):
        listener.registerEventListener(on_event, kind)
    pump(0.5)

    # Page Down: the caret of the upper pane moves to the new top line.
    key(window, "Next")
    caret = wait_for("object:text-caret-moved", "Upper pane")
    check(caret is not None and caret[2] > 0, "Page Down moves the upper pane's caret: %s" % (caret,))
    upper = panes["Upper pane"].queryText()
    check(0 < upper.caretOffset < upper.characterCount // 2,
          "the upper pane's caret is on the second page (%d of %d)" % (upper.caretOffset, upper.characterCount))
    line, start, end = upper.getTextAtOffset(upper.caretOffset, pyatspi.TEXT_BOUNDARY_LINE_START)
    check(start == upper.caretOffset and line.strip(), "the line at the caret is the new top line (%r)" % line[:30])
    # Flat review finds what is on the screen by the units' heights: those
    # before the screen stand above the pane, those after it below.
    px, py, pw, ph = panes["Upper pane"].queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    before = upper.getCharacterExtents(upper.caretOffset - 1, pyatspi.DESKTOP_COORDS)
    after = upper.getCharacterExtents(upper.characterCount - 1, pyatspi.DESKTOP_COORDS)
    check(before[1] < py and after[1] >= py + ph,
          "the units off the screen stand above and below the pane (%s, %s; pane %s)" % (before, after, (px, py, pw, ph)))

    # Following the text, the lower pane brings the note of the upper pane's
    # top; the note that came to its top is shown as a notification, named by
    # the note's first line, after the caret event of the same step. (Past
    # the chapter's opening, whose commentary's opening has no note, a page
    # or two on.)
    shown = None
    for _ in range(3):
        end = time.monotonic() + 3.0
        while shown is None and time.monotonic() < end:
            pump(0.1)
            shown = next((e for e in events if e[0].startswith("object:state-changed:showing") and e[2] == 1 and
                          e[3] == pyatspi.ROLE_NOTIFICATION), None)
        if shown is not None:
            break
        events.clear()
        key(window, "Next")
    check(shown is not None, "a note that came to the lower pane's top is shown: %s" % (events[-4:],))
    if shown is not None:
        notes = [n for n in walk(frame) if n.getRole() == pyatspi.ROLE_NOTIFICATION]
        check(len(notes) == 1 and notes[0].name == shown[1], "the window's notification names it: %r" % [n.name for n in notes])
        lower = panes["Lower pane"].queryText()
        line, start, end = lower.getTextAtOffset(lower.caretOffset, pyatspi.TEXT_BOUNDARY_LINE_START)
        check(line.strip() == shown[1], "it is the lower pane's top line (%r, %r)" % (shown[1][:30], line[:30]))
        check(shown[1][:1].isdigit(), "the note's number first (%r)" % shown[1][:10])
        at = events.index(shown)
        check(any(e[0].startswith("object:text-caret-moved") and e[1] == "Upper pane" for e in events[:at]),
              "it comes after the upper pane's caret event")

    # F6: the lower pane becomes the focus, and only it claims the focus.
    events.clear()
    key(window, "F6")
    focus = wait_for("focus:", "Lower pane") or wait_for("object:state-changed:focused", "Lower pane")
    check(focus is not None, "F6 sends the focus to the lower pane: %s" % (events[-3:],))
    pump(0.3)
    focused = [n.name for n in walk(frame) if n.getState().contains(pyatspi.STATE_FOCUSED)]
    check(focused == ["Lower pane"], "only the lower pane claims the focus: %s" % focused)
    check(not any(e[0].startswith("focus:") and e[1] == NAME for e in events),
          "no focus event names the window frame")

    # Page Down again moves the lower pane's caret now.
    events.clear()
    key(window, "Next")
    caret = wait_for("object:text-caret-moved", "Lower pane")
    check(caret is not None, "Page Down after F6 moves the lower pane's caret: %s" % (caret,))
    pump(0.5)
    check(not any(e[0].startswith("object:state-changed:showing") and e[3] == pyatspi.ROLE_NOTIFICATION for e in events),
          "a page of the lower pane by hand announces no note")

    # Shift+End in the active (lower) pane selects its top line from where it
    # is read: the text interface reports that one selection, a stretch of
    # Hebrew, and none once Escape ends it.
    listener.registerEventListener(on_event, "object:text-selection-changed")
    events.clear()
    key(window, "shift+End")
    changed = wait_for("object:text-selection-changed", "Lower pane")
    check(changed is not None, "Shift+End tells a selection in the lower pane: %s" % (events[-3:],))
    lower = panes["Lower pane"].queryText()
    count = lower.getNSelections()
    start, end = lower.getSelection(0) if count else (0, 0)
    selected = lower.getText(start, end)
    check(count == 1 and end > start, "the lower pane reports one selection (%d: %d..%d)" % (count, start, end))
    check(any(0x05D0 <= ord(c) <= 0x05EA for c in selected) and "\n" not in selected.strip(),
          "the selection is a stretch of one line's Hebrew (%r)" % selected[:30])
    events.clear()
    key(window, "Escape")
    wait_for("object:text-selection-changed", "Lower pane", 5.0)
    check(lower.getNSelections() == 0, "Escape ends it (%d left)" % lower.getNSelections())

    # The index (Ctrl+D): a list of the sections by their titles, the
    # highlighted one selected; Down moves the selection and the focus.
    events.clear()
    key(window, "ctrl+d")
    sections = None
    end = time.monotonic() + 15
    while sections is None and time.monotonic() < end:
        pump(0.2)
        for top in app:
            if top is None:
                continue
            for node in walk(top):
                if node.getRole() == pyatspi.ROLE_LIST and node.name == "Sections":
                    sections = node
    check(sections is not None, "the index is a list named Sections")
    if sections is None:
        return 1
    names = [row.name for row in sections]
    check(len(names) > 3 and all(names), "each shown section is a row with its title (%d rows: %r ...)" % (len(names), names[:3]))
    check(any(any(0x05D0 <= ord(c) <= 0x05EA for c in n) for n in names), "the titles read as Hebrew letters")
    selected = [i for i, row in enumerate(sections) if row.getState().contains(pyatspi.STATE_SELECTED)]
    check(len(selected) == 1, "one row is selected, the highlighted one: %s" % selected)
    key(window, "Down")
    pump(1.0)
    after = [i for i, row in enumerate(sections) if row.getState().contains(pyatspi.STATE_SELECTED)]
    check(len(after) == 1 and after != selected, "Down selects the next row: %s -> %s" % (selected, after))
    check_groups(window, sections)
    key(keyboard_window(), "Escape")
    pump(0.5)

    check_announcements(window, app)
    return 1 if failures else 0


def states(row):
    return row.getState()


def check_groups(window, sections):
    """A group is an expandable row, expanded or collapsed; Right opens the
    highlighted group and Left closes it, and each change is an event."""
    rows = list(sections)
    groups = [i for i, row in enumerate(rows) if states(row).contains(pyatspi.STATE_EXPANDABLE)]
    check(len(groups) > 0, "the index has groups, told as expandable rows: %s" % groups)
    if not groups:
        return
    check(all(states(rows[i]).contains(pyatspi.STATE_EXPANDED) != states(rows[i]).contains(pyatspi.STATE_COLLAPSED)
              for i in groups), "each group is either expanded or collapsed")
    check(not any(states(row).contains(pyatspi.STATE_EXPANDABLE) for i, row in enumerate(rows) if i not in groups),
          "no section of its own is expandable")
    group = groups[0]
    name = rows[group].name
    key(keyboard_window(), "Home")
    for _ in range(group):
        key(keyboard_window(), "Down")
    pump(0.5)
    was_open = states(rows[group]).contains(pyatspi.STATE_EXPANDED)
    events.clear()
    key(keyboard_window(), "Left" if was_open else "Right")
    change = wait_for("object:state-changed:expanded", name)
    check(change is not None and change[2] == (0 if was_open else 1),
          "%s the group sends its expanded state: %s" % ("closing" if was_open else "opening", change))
    check(states(list(sections)[group]).contains(pyatspi.STATE_EXPANDED) != was_open,
          "the group's state is the new one")
    events.clear()
    key(keyboard_window(), "Right" if was_open else "Left")
    back = wait_for("object:state-changed:expanded", name)
    check(back is not None and back[2] == (1 if was_open else 0), "and back again: %s" % (back,))


def notification(prefix, seconds=10.0):
    """The text of the first notification shown whose text starts with prefix."""
    end = time.monotonic() + seconds
    while time.monotonic() < end:
        pump(0.1)
        for e in events:
            if e[0] == "object:state-changed:showing" and e[2] == 1 and e[3] == pyatspi.ROLE_NOTIFICATION and e[1].startswith(prefix):
                return e[1]
    return None


def hebrew(text):
    return any(0x05D0 <= ord(c) <= 0x05EA for c in text)


def find_role(app, role, name=None, seconds=10.0):
    end = time.monotonic() + seconds
    while time.monotonic() < end:
        pump(0.2)
        for top in app:
            if top is None:
                continue
            for node in walk(top):
                if node.getRole() == role and (name is None or node.name == name):
                    return node
    return None


def find_alert_saying(app, text, seconds=10.0):
    """A shown alert window or dialog with a label holding text."""
    end = time.monotonic() + seconds
    while time.monotonic() < end:
        pump(0.2)
        for top in app:
            if top is None or top.getRole() not in (pyatspi.ROLE_ALERT, pyatspi.ROLE_DIALOG):
                continue
            if not top.getState().contains(pyatspi.STATE_SHOWING):
                continue
            if any(text in (n.name or "") for n in walk(top)):
                return top
    return None


def open_search(window, app):
    """Alt+F3 from the reader's window: the search dialog's pattern field and
    the dialog's X window. Without a window manager the reader's window has
    the keyboard again only when given it, and its first key may go to taking
    it: Alt+F3 is pressed until the dialog is there."""
    subprocess.run(["xdotool", "windowfocus", "--sync", window], check=False)
    for _ in range(3):
        key(window, "alt+F3")
        field = find_role(app, pyatspi.ROLE_TEXT, "Search pattern", 3.0)
        if field is not None:
            return field, named_window("Search")
    return None, None


def check_announcements(window, app):
    """The Copy note, a search hit and "Not Found!" reach the screen reader,
    and the search field reads as the Hebrew typed into it."""
    events.clear()
    key(window, "ctrl+c")
    note = notification("Copied")
    check(note is not None and hebrew(note), "Copy's note is spoken as a notification: %r" % note)

    events.clear()
    field, search = open_search(window, app)
    check(field is not None, "the search dialog has a text field for the pattern")
    if field is None:
        return
    typed = "\u05e9\u05dc\u05d5\u05dd"  # shalom, in reading order
    key(search, "ctrl+a")
    type_text(search, typed)
    pump(1.0)
    text = field.queryText()
    check(text.getText(0, -1) == typed, "the field reads the Hebrew typed, in reading order: %r" % text.getText(0, -1))
    check(text.caretOffset == len(typed), "its caret follows the typing (%d)" % text.caretOffset)
    inserted = [e for e in events if e[0].startswith("object:text-changed:insert") and e[1] == "Search pattern"]
    check(len(inserted) >= len(typed), "each letter typed is a text change (%d)" % len(inserted))
    carets = [e for e in events if e[0] == "object:text-caret-moved" and e[1] == "Search pattern"]
    check(len(carets) >= len(typed), "and a caret move (%d)" % len(carets))
    events.clear()
    key(search, "Return")
    said = notification("")
    check(said is not None and hebrew(said) and ": " in said, "a hit is spoken with its lesson's title and line: %r" % said)

    field, search = open_search(window, app)
    check(field is not None, "the search dialog opens again")
    if field is None:
        return
    key(search, "ctrl+a")
    type_text(search, "\u05e5\u05e5\u05e5\u05e5")  # four final tsadis: found nowhere
    pump(0.5)
    # OK pressed through its action, as a screen reader's user may press it.
    events.clear()
    ok = [n for n in walk(field.parent) if n.getRole() == pyatspi.ROLE_PUSH_BUTTON and n.name == "OK"]
    check(len(ok) == 1, "the dialog has its OK button")
    if not ok:
        return
    ok[0].queryAction().doAction(0)
    box = find_alert_saying(app, "Not Found!")
    check(box is not None, "\"Not Found!\" is an alert")
    activated = wait_for("window:activate", box.name if box else "")
    check(activated is not None and activated[3] == pyatspi.ROLE_ALERT,
          "the alert is activated, which a screen reader reads out: %s" % (activated,))
    focus = [e for e in events if e[0].startswith("focus:")]
    check(bool(focus) and focus[-1][1] == "OK", "and its OK button has the keyboard: %s" % focus)
    key(keyboard_window(), "Return")
    pump(0.5)
    key(search, "Escape")
    pump(0.5)


if __name__ == "__main__":
    sys.exit(main())
