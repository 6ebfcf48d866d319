#!/usr/bin/python3
# A client of the accessibility bus, as a screen reader is one: pyatspi
# under Debian's own Python, in the private session the test gives it. It
# takes one command a line on its standard input and answers in lines that
# end with "end"; the events it hears come as "event" lines whenever they
# come. It ends at the end of its input, or when it has waited too long.
#
#   ready <session bus address>     once it is listening
#   app <name>                      waits until the program is on the desktop
#   tree                            node <depth> <role>|<name>|<states>, each object below the program
#   items                           item <name>|<states>, each line of the list
#   press <role>|<name>             does the first action of that object
#   text <role>|<name>              text <its text>
#   settext <role>|<name>|<text>    sets an entry field's text
#   select <line>                   selects a line of the list
#   bad <path>                      asks an object path that names nothing
#   raw <role>|<name>|<interface>|<method>|<arguments>
#                                   calls a method of that object over D-Bus
#                                   itself, the arguments in GVariant text
import os
import sys
import time

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Gio, GLib  # noqa: E402

import pyatspi  # noqa: E402

# Longest the program may take to show, and the reader to live.
APPEAR_SECONDS = 30
LIFE_SECONDS = 170

EVENTS = [
    "object:state-changed",
    "object:property-change:accessible-name",
    "object:children-changed",
    "object:text-changed",
    "object:active-descendant-changed",
    "object:selection-changed",
    "object:announcement",
    "window:create",
    "window:activate",
    "focus:",
]

program = None


def say(line):
    sys.stdout.write(line + "\n")
    sys.stdout.flush()


def states_of(obj):
    states = obj.getState().getStates()
    return ",".join(sorted(pyatspi.stateToString(s) for s in states))


def describe(obj):
    return "%s|%s|%s" % (obj.getRoleName(), obj.name, states_of(obj))


def walk(obj, depth=0):
    yield depth, obj
    if obj.getRole() == pyatspi.ROLE_LIST:
        return
    for child in obj:
        if child is not None:
            yield from walk(child, depth + 1)


def find(role, name):
    for _, obj in walk(program):
        if obj.getRoleName() == role and obj.name == name:
            return obj
    return None


def the_list():
    for _, obj in walk(program):
        if obj.getRole() == pyatspi.ROLE_LIST:
            return obj
    return None


def await_program(name):
    global program
    deadline = time.monotonic() + APPEAR_SECONDS
    while time.monotonic() < deadline:
        desktop = pyatspi.Registry.getDesktop(0)
        for app in desktop:
            if app is not None and app.name == name and app.childCount > 0:
                program = app
                return "app " + name
        time.sleep(0.05)
    return "noapp"


def heard(event):
    try:
        source = "%s|%s" % (event.source.getRoleName(), event.source.name)
    except Exception:  # the source went meanwhile
        source = "gone|"
    data = event.any_data
    if hasattr(data, "getRoleName"):
        data = "%s|%s" % (data.getRoleName(), data.name)
    say("event %s %s|%s|%s" % (event.type, source, event.detail1, data))


def run(command, argument):
    if command == "app":
        return [await_program(argument)]
    if command == "tree":
        return ["node %d %s" % (depth, describe(obj)) for depth, obj in walk(program)]
    if command == "items":
        return ["item %s|%s" % (line.name, states_of(line)) for line in the_list()]
    if command == "select":
        return ["selected %s" % the_list().querySelection().selectChild(int(argument))]
    if command == "bad":
        return [ask_bad_path(argument)]
    if command == "raw":
        return [call_raw(*argument.split("|", 4))]
    role, name, *rest = argument.split("|")
    obj = find(role, name)
    if obj is None:
        return ["missing " + argument]
    if command == "press":
        return ["pressed %s" % obj.queryAction().doAction(0)]
    if command == "text":
        text = obj.queryText()
        return ["text " + text.getText(0, text.characterCount)]
    if command == "settext":
        return ["set %s" % obj.queryEditableText().setTextContents(rest[0])]
    return ["unknown " + command]


# A path the program never gave out is asked for directly over D-Bus, as a
# hostile client would: the answer must be an error, and the program must
# answer again afterwards.
def ask_bad_path(path):
    bus, name = accessibility_bus()
    try:
        call(bus, name, path, "org.a11y.atspi.Accessible", "GetRole")
        answer = "answered"
    except GLib.Error as error:
        answer = "error " + Gio.DBusError.get_remote_error(error)
    role = call(bus, name, "/org/a11y/atspi/accessible/root", "org.a11y.atspi.Accessible", "GetRole")[0]
    return "%s, then role %d" % (answer, role)


def call(bus, name, path, interface, method, arguments=None):
    return bus.call_sync(name, path, interface, method, arguments, None, Gio.DBusCallFlags.NONE, 2000, None).unpack()


# A method called as a hostile client would, with arguments of its own.
def call_raw(role, name, interface, method, arguments):
    bus, program_name = accessibility_bus()
    path = find_path(bus, program_name, "/org/a11y/atspi/accessible/root", role, name)
    if path is None:
        return "missing"
    try:
        reply = call(bus, program_name, path, interface, method, GLib.Variant.parse(None, arguments, None, None))
        answer = "reply " + str(reply)
    except GLib.Error as error:
        answer = "error " + str(Gio.DBusError.get_remote_error(error))
    root = "/org/a11y/atspi/accessible/root"
    return "%s, then role %d" % (answer, call(bus, program_name, root, "org.a11y.atspi.Accessible", "GetRole")[0])


def find_path(bus, name, path, role, wanted):
    accessible = "org.a11y.atspi.Accessible"
    arguments = GLib.Variant("(ss)", (accessible, "Name"))
    if call(bus, name, path, accessible, "GetRoleName")[0] == role and \
            call(bus, name, path, "org.freedesktop.DBus.Properties", "Get", arguments)[0] == wanted:
        return path
    if call(bus, name, path, accessible, "GetRole")[0] == pyatspi.ROLE_LIST:
        return None
    for _, child in call(bus, name, path, accessible, "GetChildren")[0]:
        found = find_path(bus, name, child, role, wanted)
        if found is not None:
            return found
    return None


def accessibility_bus():
    session = Gio.bus_get_sync(Gio.BusType.SESSION, None)
    address = call(session, "org.a11y.Bus", "/org/a11y/bus", "org.a11y.Bus", "GetAddress")[0]
    flags = Gio.DBusConnectionFlags.AUTHENTICATION_CLIENT | Gio.DBusConnectionFlags.MESSAGE_BUS_CONNECTION
    bus = Gio.DBusConnection.new_for_address_sync(address, flags, None, None)
    return bus, program_bus_name(bus)


def program_bus_name(bus):
    registry = "org.a11y.atspi.Registry"
    root = "/org/a11y/atspi/accessible/root"
    for name, path in call(bus, registry, root, "org.a11y.atspi.Accessible", "GetChildren")[0]:
        arguments = GLib.Variant("(ss)", ("org.a11y.atspi.Accessible", "Name"))
        if call(bus, name, path, "org.freedesktop.DBus.Properties", "Get", arguments)[0] == program.name:
            return name
    raise LookupError("the program is not on the desktop")


def command_came(channel, condition):
    line = channel.readline()
    if not line:
        loop.quit()
        return False
    command, _, argument = line.rstrip("\n").partition(" ")
    try:
        for answer in run(command, argument):
            say(answer)
    except Exception as error:  # told to the test, which fails on it
        say("failed %s: %s" % (type(error).__name__, error))
    say("end")
    return True


for kind in EVENTS:
    pyatspi.Registry.registerEventListener(heard, kind)
loop = GLib.MainLoop()
GLib.io_add_watch(GLib.IOChannel.unix_new(0), GLib.IO_IN | GLib.IO_HUP, command_came)
GLib.timeout_add_seconds(LIFE_SECONDS, loop.quit)
say("ready " + os.environ.get("DBUS_SESSION_BUS_ADDRESS", ""))
loop.run()
