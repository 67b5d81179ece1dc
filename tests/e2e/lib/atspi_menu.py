"""Prints the captions of one menu of a running program as the accessibility bus tells them.

Usage: atspi_menu.py PID TITLE
The program with process id PID is found among the applications the registry knows; the menu bar
item named TITLE is opened in the tree (not on the screen) and the names of its items, separators
left out, are printed one a line. Exits 1 while the program or the menu is not (yet) on the bus.
"""
import sys

import dbus

ACCESSIBLE = "org.a11y.atspi.Accessible"


def main():
    pid, title = int(sys.argv[1]), sys.argv[2]
    session = dbus.SessionBus()
    address = session.get_object("org.a11y.Bus", "/org/a11y/bus").GetAddress(
        dbus_interface="org.a11y.Bus")
    bus = dbus.bus.BusConnection(str(address))
    daemon = bus.get_object("org.freedesktop.DBus", "/org/freedesktop/DBus")

    def children(node):
        found = bus.get_object(*node).GetChildren(dbus_interface=ACCESSIBLE)
        return [(str(name), str(path)) for name, path in found]

    def name(node):
        return str(bus.get_object(*node).Get(ACCESSIBLE, "Name",
                                              dbus_interface="org.freedesktop.DBus.Properties"))

    def role(node):
        return str(bus.get_object(*node).GetRoleName(dbus_interface=ACCESSIBLE))

    def find(node, wanted, depth=0):
        if role(node) == wanted:
            return node
        if depth > 4:
            return None
        for child in children(node):
            hit = find(child, wanted, depth + 1)
            if hit:
                return hit
        return None

    for app in children(("org.a11y.atspi.Registry", "/org/a11y/atspi/accessible/root")):
        owner = daemon.GetConnectionUnixProcessID(app[0], dbus_interface="org.freedesktop.DBus")
        if int(owner) != pid:
            continue
        bar = find(app, "menu bar")
        if not bar:
            return 1
        for title_item in children(bar):
            if name(title_item) != title:
                continue
            for menu in children(title_item):
                for item in children(menu):
                    if role(item) != "separator":
                        print(name(item))
            return 0
    return 1


if __name__ == "__main__":
    try:
        sys.exit(main())
    except dbus.exceptions.DBusException as error:
        print(error, file=sys.stderr)
        sys.exit(1)
