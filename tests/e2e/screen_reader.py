#!/usr/bin/python3
"""A screen reader's view of the window, through AT-SPI (pyatspi).

  screen_reader.py read          prints the work list's column headers in their order (a line
                                 "columns<TAB>" + the captions, tab apart), then its rows, one a
                                 line: the path cell, the new-name cell (empty without that
                                 column) and the description, tab apart, a line break in a text
                                 written as \n; after a line "summary<TAB>" + RenameButton's
                                 accessible description
  screen_reader.py listen SECS   prints the work list's table events for SECS seconds
  screen_reader.py hear SECS     prints every name or description that changes, as
                                 event type<TAB>the new text, for SECS seconds
  screen_reader.py status        prints the window's status line as a screen reader finds it:
                                 the label on screen with the status line's size (240 x 24),
                                 as "status<TAB>" + its name
  screen_reader.py act GO NAME...  finds the buttons of these names, prints "ready", and once
                                 the file GO exists does each one's action (press, toggle), as
                                 a screen reader's user would, printing "acted NAME ACTION"
"""
import os
import sys
import time

import pyatspi


def application():
    desktop = pyatspi.Registry.getDesktop(0)
    for app in desktop:
        if app is not None and "antorel" in (app.name or ""):
            return app
    return None


def joined_application():
    """The program, once it has joined the accessibility bus (a moment after its window shows)."""
    deadline = time.time() + 20
    app = application()
    while app is None and time.time() < deadline:
        time.sleep(0.2)
        app = application()
    if app is None:
        sys.exit("no application named Vantorel on the accessibility bus")
    return app


def find(node, predicate, depth=0):
    if node is None or depth > 12:
        return None
    if predicate(node):
        return node
    for child in node:
        found = find(child, predicate, depth + 1)
        if found is not None:
            return found
    return None


def table_of(app):
    return find(app, lambda n: n.getRole() == pyatspi.ROLE_TABLE)


def read():
    app = application()
    if app is None:
        sys.exit("no application named Vantorel on the accessibility bus")
    button = find(app, lambda n: n.getRole() == pyatspi.ROLE_PUSH_BUTTON and
                  ("一键" in (n.name or "") or (n.name or "").startswith("Rename")))
    table = table_of(app)
    if button is None or table is None:
        sys.exit("no RenameButton or no work list on the accessibility bus")
    print("list\t" + (table.name or ""))
    print("summary\t" + (button.description or ""))
    cells = table.queryTable()
    captions = [cells.getColumnDescription(column) or "" for column in range(cells.nColumns)]
    print("columns\t" + "\t".join(captions))
    path_column = captions.index("文件路径" if "文件路径" in captions else "Path")
    new_name = [c for c in ("新文件名", "New name") if c in captions]
    new_name_column = captions.index(new_name[0]) if new_name else None

    def text(value):
        return (value or "").replace("\n", "\\n")

    for row in range(cells.nRows):
        cell = cells.getAccessibleAt(row, path_column)
        new_name = ("" if new_name_column is None
                    else cells.getAccessibleAt(row, new_name_column).name)
        print(text(cell.name) + "\t" + text(new_name) + "\t" + text(cell.description))


def listen(seconds):
    app = application()
    if app is None:
        sys.exit("no application named Vantorel on the accessibility bus")

    def heard(event):
        try:
            role = event.source.getRole()
        except Exception:
            role = None
        print(event.type + "\t" + ("table" if role == pyatspi.ROLE_TABLE else str(role)), flush=True)

    pyatspi.Registry.registerEventListener(heard, "object:")
    print("listening", flush=True)
    from gi.repository import GLib
    GLib.timeout_add(int(seconds * 1000), lambda: pyatspi.Registry.stop())
    pyatspi.Registry.start()


def hear(seconds):
    app = joined_application()
    def heard(event):
        text = event.any_data if isinstance(event.any_data, str) else None
        if not text:
            try:
                text = (event.source.description if "description" in event.type
                        else event.source.name) or ""
            except Exception:
                text = ""
        print(event.type + "\t" + text, flush=True)
    pyatspi.Registry.registerEventListener(heard, "object:property-change:accessible-name",
                                           "object:property-change:accessible-description")
    print("listening", flush=True)
    from gi.repository import GLib
    GLib.timeout_add(int(seconds * 1000), lambda: pyatspi.Registry.stop())
    pyatspi.Registry.start()


def status():
    app = application()
    if app is None:
        sys.exit("no application named Vantorel on the accessibility bus")

    def status_line(node):
        if node.getRole() != pyatspi.ROLE_LABEL:
            return False
        extents = node.queryComponent().getExtents(pyatspi.WINDOW_COORDS)
        return (extents.width, extents.height) == (240, 24)

    label = find(app, status_line)
    if label is None:
        sys.exit("no label of the status line's size on the accessibility bus")
    print("status\t" + (label.name or "").replace("\n", "\\n"))


def control(node, name, depth=0):
    """The button called name, found without walking into the work list's cells."""
    if node is None or depth > 12:
        return None
    role = node.getRole()
    if role in (pyatspi.ROLE_PUSH_BUTTON, pyatspi.ROLE_RADIO_BUTTON) and node.name == name:
        return node
    if role == pyatspi.ROLE_TABLE:
        return None
    for child in node:
        found = control(child, name, depth + 1)
        if found is not None:
            return found
    return None


def act(go, names):
    app = joined_application()
    buttons = []
    for name in names:
        button = control(app, name)
        if button is None:
            sys.exit("no button named " + name)
        buttons.append((name, button.queryAction()))
    print("ready", flush=True)
    while not os.path.exists(go):
        time.sleep(0.02)
    for name, actions in buttons:
        action = actions.getName(0)
        actions.doAction(0)
        print("acted\t" + name + "\t" + action, flush=True)


if __name__ == "__main__":
    if sys.argv[1] == "read":
        read()
    elif sys.argv[1] == "status":
        status()
    elif sys.argv[1] == "act":
        act(sys.argv[2], sys.argv[3:])
    elif sys.argv[1] == "hear":
        hear(float(sys.argv[2]))
    else:
        listen(float(sys.argv[2]))
