#!/usr/bin/python3
"""A file manager's context menu, as a screen reader sees it (AT-SPI, pyatspi).

  file_manager.py place APP NAME  prints "X Y", the middle on the screen of the shown object
                                  named NAME (a file's icon) in the application APP
  file_manager.py menu APP ITEM   waits for a shown menu of the application APP, prints its
                                  items one a line, and activates the item named ITEM; ends
                                  with 1 when the menu has no such item
  file_manager.py choose APP ITEM activates the item named ITEM of the application's menu bar
"""
import sys
import time

import pyatspi


def find_all(node, predicate, found, depth=0):
    if node is None or depth > 25:
        return found
    try:
        if predicate(node):
            found.append(node)
        for child in node:
            find_all(child, predicate, found, depth + 1)
    except Exception:  # a menu closing under us
        pass
    return found


def shown(app_name, predicate):
    for app in pyatspi.Registry.getDesktop(0):
        if app is None or app.name != app_name:
            continue
        return find_all(app, lambda n: predicate(n) and
                        n.getState().contains(pyatspi.STATE_SHOWING), [])
    return []


def shown_items(app_name):
    return shown(app_name, lambda n: n.getRole() == pyatspi.ROLE_MENU_ITEM)


def place(app_name, name):
    deadline = time.time() + 20
    found = shown(app_name, lambda n: n.name == name)
    while not found and time.time() < deadline:
        time.sleep(0.2)
        found = shown(app_name, lambda n: n.name == name)
    if not found:
        return 1
    box = found[0].queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    print(box.x + box.width // 2, box.y + box.height // 2)
    return 0


def menu(app_name, wanted):
    deadline = time.time() + 20
    items = shown_items(app_name)
    while not items and time.time() < deadline:
        time.sleep(0.2)
        items = shown_items(app_name)
    for item in items:
        print(item.name, flush=True)
    for item in items:
        if item.name == wanted:
            item.queryAction().doAction(0)
            return 0
    return 1


def choose(app_name, wanted):
    for app in pyatspi.Registry.getDesktop(0):
        if app is None or app.name != app_name:
            continue
        items = find_all(app, lambda n: n.name == wanted and n.getRole() in (
            pyatspi.ROLE_MENU_ITEM, pyatspi.ROLE_CHECK_MENU_ITEM, pyatspi.ROLE_RADIO_MENU_ITEM), [])
        if items:
            items[0].queryAction().doAction(0)
            return 0
    return 1


if __name__ == "__main__":
    if sys.argv[1] == "menu":
        sys.exit(menu(sys.argv[2], sys.argv[3]))
    if sys.argv[1] == "choose":
        sys.exit(choose(sys.argv[2], sys.argv[3]))
    if sys.argv[1] == "place":
        sys.exit(place(sys.argv[2], sys.argv[3]))
    sys.exit("usage: file_manager.py place APP NAME | menu APP ITEM | choose APP ITEM")
