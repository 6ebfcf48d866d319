/*
 * Climbs the window tree from the window under the pointer towards the root and stops at the first
 * window that announces a usable protocol version. That window is returned with the address for
 * its messages, which is a proxy if a valid one is named, and with the version to speak. Nothing
 * is cached: each lookup asks the X server again.
 */
#include "xdnd_target.h"

#include <algorithm>
#include <optional>

#include "display.h"

namespace {

// One item of a format-32 property of the given type; nullopt when the
// window lacks it (or is gone).
std::optional<unsigned long> first_item(XWindow xid, const char *property, Atom type)
{
    Atom actual = None;
    int format = 0;
    unsigned long items = 0, after = 0;
    unsigned char *data = nullptr;
    std::optional<unsigned long> value;
    // Xlib hands back format-32 items as longs, even where a long has 64 bits, so the value is
    // read through a long pointer. If the property has another type, the call still succeeds but
    // returns no items.
    if (XGetWindowProperty(x_display(), xid, x_atom(property), 0, 1, False, type, &actual, &format, &items, &after,
                           &data) == Success &&
        actual == type && format == 32 && items >= 1)
        value = static_cast<unsigned long>(*reinterpret_cast<const long *>(data));
    if (data != nullptr) XFree(data);
    return value;
}

bool has_property(XWindow xid, const char *property)
{
    Atom actual = None;
    int format = 0;
    unsigned long items = 0, after = 0;
    unsigned char *data = nullptr;
    // A length of 0 fetches no data: the actual type alone tells, as it stays None when the
    // property is missing.
    bool has = XGetWindowProperty(x_display(), xid, x_atom(property), 0, 0, False, AnyPropertyType, &actual, &format,
                                  &items, &after, &data) == Success &&
               actual != None;
    if (data != nullptr) XFree(data);
    return has;
}

XWindow parent_of(XWindow xid)
{
    XWindow root = None, parent = None;
    XWindow *children = nullptr;
    unsigned count = 0;
    // None on failure ends the caller's climb.
    if (!XQueryTree(x_display(), xid, &root, &parent, &children, &count)) return None;
    if (children != nullptr) XFree(children);
    return parent;
}

// A proxy counts only when it names itself as its own proxy, so that a
// stale property left by a program that ended leads nowhere.
XWindow delivery_window(XWindow target)
{
    std::optional<unsigned long> proxy = first_item(target, "XdndProxy", XA_WINDOW);
    if (!proxy) return target;
    auto through = static_cast<XWindow>(*proxy);
    x_trap_errors();
    std::optional<unsigned long> itself = first_item(through, "XdndProxy", XA_WINDOW);
    bool failed = x_untrap_errors();
    // An empty answer never equals the proxy's id, so a missing property also falls back to the
    // target.
    return !failed && itself == *proxy ? through : target;
}

XdndTarget target_at(XWindow xid)
{
    std::optional<unsigned long> version = first_item(xid, "XdndAware", XA_ATOM);
    if (!version || static_cast<long>(*version) < XDND_OLDEST) return XdndTarget{};
    // The lower version wins: a target at 4 gets 4, one at 6 gets 5.
    return XdndTarget{xid, delivery_window(xid), std::min(static_cast<long>(*version), XDND_VERSION)};
}

} // namespace

XdndTarget find_xdnd_target(XWindow under)
{
    XWindow root = x_host().root;
    for (XWindow at = under; at != None && at != root;) {
        if (XdndTarget target = target_at(at); target.window != None) return target;
        XWindow parent = parent_of(at);
        // Tested after the window itself, so a top-level client can be the target but the frame
        // around it cannot.
        if (parent == root || has_property(at, "WM_STATE")) break;
        at = parent;
    }
    return XdndTarget{};
}
