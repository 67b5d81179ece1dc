"""Prints names a running program tells a screen reader through the accessibility bus.

Usage: atspi_names.py PID menu TITLE    the items of the menu bar's menu TITLE, separators left
                                        out, opened in the tree (not on the screen)
       atspi_names.py PID labels TITLE  the texts of the labels of the program's window titled
                                        TITLE (a picture's empty label left out)
       atspi_names.py PID all TITLE     every component of the window titled TITLE as
                                        "role: name", in the tree's order
One name a line. The program with process id PID is found among the applications the registry
knows. Exits 1 while the program, the menu or the window is not (yet) on the bus.
"""
import sys

import dbus

ACCESSIBLE = "org.a11y.atspi.Accessible"


class Tree:
    def __init__(self):
        session = dbus.SessionBus()
        address = session.get_object("org.a11y.Bus", "/org/a11y/bus").GetAddress(
            dbus_interface="org.a11y.Bus")
        self.bus = dbus.bus.BusConnection(str(address))

    def children(self, node):
        found = self.bus.get_object(*node).GetChildren(dbus_interface=ACCESSIBLE)
        return [(str(name), str(path)) for name, path in found]

    def name(self, node):
        return str(self.bus.get_object(*node).Get(
            ACCESSIBLE, "Name", dbus_interface="org.freedesktop.DBus.Properties"))

    def role(self, node):
        return str(self.bus.get_object(*node).GetRoleName(dbus_interface=ACCESSIBLE))

    def application(self, pid):
        daemon = self.bus.get_object("org.freedesktop.DBus", "/org/freedesktop/DBus")
        for app in self.children(("org.a11y.atspi.Registry", "/org/a11y/atspi/accessible/root")):
            owner = daemon.GetConnectionUnixProcessID(app[0], dbus_interface="org.freedesktop.DBus")
            if int(owner) == pid:
                return app
        return None

    def find(self, node, wanted, depth=0):
        if wanted(node):
            return node
        if depth > 4:
            return None
        for child in self.children(node):
            hit = self.find(child, wanted, depth + 1)
            if hit:
                return hit
        return None

    def below(self, node, role, depth=0):
        if self.role(node) == role:
            yield node
        if depth < 6:
            for child in self.children(node):
                yield from self.below(child, role, depth + 1)


def main():
    pid, kind, title = int(sys.argv[1]), sys.argv[2], sys.argv[3]
    tree = Tree()
    app = tree.application(pid)
    if not app:
        return 1
    if kind == "menu":
        bar = tree.find(app, lambda node: tree.role(node) == "menu bar")
        for item in tree.children(bar) if bar else []:
            if tree.name(item) == title:
                for menu in tree.children(item):
                    for entry in tree.children(menu):
                        if tree.role(entry) != "separator":
                            print(tree.name(entry))
                return 0
        return 1
    for window in tree.children(app):
        if tree.name(window) == title:
            if kind == "all":
                for component in tree.children(window):
                    print(tree.role(component) + ": " + tree.name(component))
                return 0
            for label in tree.below(window, "label"):
                if tree.name(label):
                    print(tree.name(label))
            return 0
    return 1


if __name__ == "__main__":
    try:
        sys.exit(main())
    except dbus.exceptions.DBusException as error:
        print(error, file=sys.stderr)
        sys.exit(1)
