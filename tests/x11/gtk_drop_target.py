# A desktop application that takes dropped files, made with GTK 3: one
# window at the root's x, y of size cx by cy that prints what a drag does
# to it, one line each:
#   ready XID      the window shows (its X window id in hex)
#   motion         the first position of a drag over it
#   leave          the drag left it
#   drop URI       a dropped URI, one line for each
# Usage: gtk_drop_target.py X Y CX CY
import sys

import gi

gi.require_version("Gtk", "3.0")
gi.require_version("Gdk", "3.0")
gi.require_version("GdkX11", "3.0")
from gi.repository import Gdk, GdkX11, Gtk  # noqa: E402,F401


def say(line):
    print(line, flush=True)


def main():
    x, y, cx, cy = (int(value) for value in sys.argv[1:5])
    window = Gtk.Window(title="drop target")
    window.set_default_size(cx, cy)
    window.move(x, y)
    window.drag_dest_set(Gtk.DestDefaults.ALL, [], Gdk.DragAction.COPY)
    window.drag_dest_add_uri_targets()
    over = {"now": False}

    def on_motion(widget, context, px, py, time):
        if not over["now"]:
            over["now"] = True
            say("motion")
        return False

    def on_leave(widget, context, time):
        if over["now"]:
            over["now"] = False
            say("leave")

    def on_received(widget, context, px, py, data, info, time):
        for uri in data.get_uris():
            say("drop " + uri)

    def on_mapped(widget, event):
        say("ready %x" % widget.get_window().get_xid())
        return False

    window.connect("drag-motion", on_motion)
    window.connect("drag-leave", on_leave)
    window.connect("drag-data-received", on_received)
    window.connect("map-event", on_mapped)
    window.connect("destroy", Gtk.main_quit)
    window.show_all()
    Gtk.main()


main()
