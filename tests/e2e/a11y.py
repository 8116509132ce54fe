#!/usr/bin/python3
"""Reads the running editor's widget tree through the accessibility bus, as a
screen reader sees it, for the end-to-end sessions.

  a11y.py dump                          every object: role, name, screen extents
  a11y.py center NAME [ROLE] [--in W]   screen centre "x y" of the first showing object
  a11y.py extents NAME [ROLE] [--in W]  its screen extents "x y width height"
  a11y.py text NAME [ROLE] [--in W]     its text (a label: its description, else name)
  a11y.py names ROLE [--in W]           names of every showing object of a role
  a11y.py items NAME [--in W]           names of the showing items of the list NAME

NAME is matched exactly; --in W looks only inside the window or dialog named
W. Exit 1 when nothing matches."""
import sys
import time

import pyatspi

APP = "RU_Ridudo"


def application():
    for _ in range(50):
        desktop = pyatspi.Registry.getDesktop(0)
        for app in desktop:
            if app is not None and app.name == APP:
                return app
        time.sleep(0.1)
    sys.exit("no accessible application " + APP)


def walk(acc, depth=0):
    if acc is None or depth > 40:
        return
    yield acc, depth
    # What is out of sight (a page behind another, a closed panel) is not
    # searched: every object read is a round trip on the bus.
    if depth > 0 and not showing(acc):
        return
    for child in acc:
        yield from walk(child, depth + 1)


def showing(acc):
    try:
        return acc.getState().contains(pyatspi.STATE_SHOWING)
    except Exception:
        return False


def extents(acc):
    try:
        e = acc.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
        return e.x, e.y, e.width, e.height
    except Exception:
        return None


def text_of(acc):
    try:
        t = acc.queryText()
        return t.getText(0, t.characterCount)
    except Exception:
        # A label known by a name of its own tells what it shows in its
        # description.
        return acc.description or acc.name


def matches(acc, name, role):
    return acc.name == name and (role is None or acc.getRoleName() == role) and showing(acc)


def scope(app, window):
    if window is None:
        return app
    for acc, _ in walk(app):
        if acc.name == window and acc.getRoleName() in ("frame", "dialog", "internal frame",
                                                        "alert") \
                and showing(acc):
            return acc
    return None


def main(argv):
    window = None
    if "--in" in argv:
        at = argv.index("--in")
        window = argv[at + 1]
        argv = argv[:at] + argv[at + 2:]
    if len(argv) < 2:
        sys.exit(__doc__)
    app = scope(application(), window)
    if app is None:
        return 1
    command = argv[1]
    if command == "dump":
        for acc, depth in walk(app):
            print("  " * depth + "%s '%s' %s" % (acc.getRoleName(), acc.name, extents(acc)))
        return 0
    if command == "names":
        for acc, _ in walk(app):
            if acc.getRoleName() == argv[2] and showing(acc):
                print(acc.name)
        return 0
    name = argv[2]
    if command == "items":
        for acc, _ in walk(app):
            if matches(acc, name, "list"):
                for item in acc:
                    if item is not None and showing(item):
                        print(item.name)
                return 0
        return 1
    role = argv[3] if len(argv) > 3 else None
    for acc, _ in walk(app):
        if matches(acc, name, role):
            if command == "center":
                x, y, w, h = extents(acc)
                print(x + w // 2, y + h // 2)
            elif command == "extents":
                print(*extents(acc))
            elif command == "text":
                print(text_of(acc))
            return 0
    return 1


if __name__ == "__main__":
    sys.exit(main(sys.argv))
