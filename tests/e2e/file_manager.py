#!/usr/bin/python3
"""A file manager's context menu, as a screen reader sees it (AT-SPI, pyatspi).

  file_manager.py menu APP ITEM   waits for a shown menu of the application APP, prints its
                                  items one a line, and activates the item named ITEM; ends
                                  with 1 when the menu has no such item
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


def shown_items(app_name):
    for app in pyatspi.Registry.getDesktop(0):
        if app is None or app.name != app_name:
            continue
        return find_all(app, lambda n: n.getRole() == pyatspi.ROLE_MENU_ITEM and
                        n.getState().contains(pyatspi.STATE_SHOWING), [])
    return []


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


if __name__ == "__main__":
    if sys.argv[1] == "menu":
        sys.exit(menu(sys.argv[2], sys.argv[3]))
    sys.exit("usage: file_manager.py menu APP ITEM")
