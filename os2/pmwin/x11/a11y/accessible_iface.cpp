// org.a11y.atspi.Accessible, which every node answers, and
// org.a11y.atspi.Application, which the program's root answers.
#include <string>

#include "accessible_tree.h"
#include "interfaces.h"
#include "node_description.h"
#include "objects.h"
#include "references.h"
#include "reply.h"

namespace {

// AT-SPI's RelationType.
constexpr uint32_t LABEL_FOR = 1, LABELLED_BY = 2;

// Property getters append their value to the reply in the type that the table declares, and return
// sd-bus's result, negative on failure. The node comes from the userdata that sd-bus passes for
// the object asked.
int get_name(sd_bus *, const char *, const char *, const char *, sd_bus_message *reply, void *userdata, sd_bus_error *)
{
    return sd_bus_message_append(reply, "s", name_of(node_of(userdata)).c_str());
}

// No object has a description: a message box's text is its label's, which
// readers read with the box.
int get_description(sd_bus *, const char *, const char *, const char *, sd_bus_message *reply, void *, sd_bus_error *)
{
    return sd_bus_message_append(reply, "s", "");
}

int get_parent(sd_bus *, const char *, const char *, const char *, sd_bus_message *reply, void *userdata,
               sd_bus_error *)
{
    return append_parent(reply, node_of(userdata));
}

int get_child_count(sd_bus *, const char *, const char *, const char *, sd_bus_message *reply, void *userdata,
                    sd_bus_error *)
{
    return sd_bus_message_append(reply, "i", child_count(node_of(userdata)));
}

// Serves two properties of the table: Locale answers "C" and AccessibleId an empty string.
int get_plain(sd_bus *, const char *, const char *, const char *property, sd_bus_message *reply, void *, sd_bus_error *)
{
    // The program's messages are in the C locale's words.
    return sd_bus_message_append(reply, "s", std::string(property) == "Locale" ? "C" : "");
}

int child_at_index(sd_bus_message *call, void *userdata, sd_bus_error *)
{
    int32_t index = 0;
    int r = sd_bus_message_read(call, "i", &index);
    // A negative result goes back to sd-bus, which answers the caller with an error.
    if (r < 0) return r;
    return reply_reference(call, child_at(node_of(userdata), index));
}

int children(sd_bus_message *call, void *userdata, sd_bus_error *)
{
    // The list is taken before the reply is begun, so the array is built from one reading of the
    // tree. A node without children still answers, with an empty array.
    const std::vector<Node> nodes = children_of(node_of(userdata));
    Reply reply(call);
    reply.add([](sd_bus_message *m) { return sd_bus_message_open_container(m, 'a', "(so)"); });
    for (const Node &child : nodes)
        reply.add([&](sd_bus_message *m) { return append_reference(m, child); });
    reply.add(sd_bus_message_close_container);
    return reply.send();
}

int index_in_parent_of(sd_bus_message *call, void *userdata, sd_bus_error *)
{
    return sd_bus_reply_method_return(call, "i", index_in_parent(node_of(userdata)));
}

// An entry field or list box is labelled by the static text before it,
// which is the label for it.
int relation_set(sd_bus_message *call, void *userdata, sd_bus_error *)
{
    // At most one relation is reported. Both type and other are set in one branch through the
    // comma operator, and other staying NULLHANDLE means that there is nothing to tell, whatever
    // type holds.
    const Node &node = node_of(userdata);
    uint32_t type = 0;
    HWND other = NULLHANDLE;
    if (node.kind == NodeKind::Window) {
        const Window *window = find_window(node.hwnd);
        if (window->kind == WindowKind::EntryField || window->kind == WindowKind::ListBox)
            type = LABELLED_BY, other = label_of(node.hwnd);
        else if (window->kind == WindowKind::Static)
            type = LABEL_FOR, other = labelled_by(node.hwnd);
    }
    Reply reply(call);
    // The nesting follows the signature a(ua(so)): an array of structs, each a relation type and
    // an array of targets. Every container opened must be closed again in reverse order, or the
    // message cannot be sent.
    reply.add([](sd_bus_message *m) { return sd_bus_message_open_container(m, 'a', "(ua(so))"); });
    // An entry field with a label gives one struct holding 2 and a single reference to the static
    // text; that text, asked in turn, gives 1 and the field. Without a partner the outer array
    // goes out empty, which is still a valid answer.
    if (other != NULLHANDLE) {
        reply.add([](sd_bus_message *m) { return sd_bus_message_open_container(m, 'r', "ua(so)"); })
            .add([&](sd_bus_message *m) { return sd_bus_message_append(m, "u", type); })
            .add([](sd_bus_message *m) { return sd_bus_message_open_container(m, 'a', "(so)"); })
            .add([&](sd_bus_message *m) {
                return append_reference(m, Node{NodeKind::Window, other});
            })
            .add(sd_bus_message_close_container)
            .add(sd_bus_message_close_container);
    }
    reply.add(sd_bus_message_close_container);
    return reply.send();
}

int role(sd_bus_message *call, void *userdata, sd_bus_error *)
{
    return sd_bus_reply_method_return(call, "u", role_of(node_of(userdata)));
}

int role_name_of(sd_bus_message *call, void *userdata, sd_bus_error *)
{
    // Answers GetRoleName and GetLocalizedRoleName alike, so both give the same untranslated word,
    // derived from the number that GetRole returns.
    return sd_bus_reply_method_return(call, "s", role_name(role_of(node_of(userdata))));
}

int state(sd_bus_message *call, void *userdata, sd_bus_error *)
{
    const StateSet set = states_of(node_of(userdata));
    Reply reply(call);
    // For an array, sd_bus_message_append takes the element count first, hence the 2. AT-SPI
    // splits its states over two 32-bit words, low one first, so state 33 belongs in bit 1 of
    // set[1].
    reply.add([&](sd_bus_message *m) { return sd_bus_message_append(m, "au", 2, set[0], set[1]); });
    return reply.send();
}

int attributes(sd_bus_message *call, void *, sd_bus_error *)
{
    // The 1 is the number of dictionary entries that follow, each a key and a value; another
    // attribute needs it raised.
    return sd_bus_reply_method_return(call, "a{ss}", 1, "toolkit", "pmwin");
}

int application(sd_bus_message *call, void *, sd_bus_error *)
{
    // The answer is the root node whichever object was asked.
    return reply_reference(call, Node{NodeKind::Application});
}

int interfaces(sd_bus_message *call, void *userdata, sd_bus_error *)
{
    Reply reply(call);
    reply.add([](sd_bus_message *m) { return sd_bus_message_open_container(m, 'a', "s"); });
    for (const char *name : interfaces_of(node_of(userdata)))
        reply.add([&](sd_bus_message *m) { return sd_bus_message_append(m, "s", name); });
    reply.add(sd_bus_message_close_container);
    return reply.send();
}

// The signatures here must match what the handlers read and append, since sd-bus checks messages
// against them. sd-bus keeps a pointer to the table instead of copying it, so it has to stay in
// place while it is registered. The zero offsets pass userdata to the getters unchanged.
const sd_bus_vtable ACCESSIBLE[] = {
    SD_BUS_VTABLE_START(0),
    SD_BUS_PROPERTY("Name", "s", get_name, 0, 0),
    SD_BUS_PROPERTY("Description", "s", get_description, 0, 0),
    SD_BUS_PROPERTY("Parent", "(so)", get_parent, 0, 0),
    SD_BUS_PROPERTY("ChildCount", "i", get_child_count, 0, 0),
    SD_BUS_PROPERTY("Locale", "s", get_plain, 0, 0),
    SD_BUS_PROPERTY("AccessibleId", "s", get_plain, 0, 0),
    SD_BUS_METHOD("GetChildAtIndex", "i", "(so)", child_at_index, 0),
    SD_BUS_METHOD("GetChildren", "", "a(so)", children, 0),
    SD_BUS_METHOD("GetIndexInParent", "", "i", index_in_parent_of, 0),
    SD_BUS_METHOD("GetRelationSet", "", "a(ua(so))", relation_set, 0),
    SD_BUS_METHOD("GetRole", "", "u", role, 0),
    SD_BUS_METHOD("GetRoleName", "", "s", role_name_of, 0),
    SD_BUS_METHOD("GetLocalizedRoleName", "", "s", role_name_of, 0),
    SD_BUS_METHOD("GetState", "", "au", state, 0),
    SD_BUS_METHOD("GetAttributes", "", "a{ss}", attributes, 0),
    SD_BUS_METHOD("GetApplication", "", "(so)", application, 0),
    SD_BUS_METHOD("GetInterfaces", "", "as", interfaces, 0),
    SD_BUS_VTABLE_END,
};

// The registry numbers the programs it holds.
int32_t application_id = 0;

int get_toolkit(sd_bus *, const char *, const char *, const char *property, sd_bus_message *reply, void *,
                sd_bus_error *)
{
    const std::string name = property;
    // The property name is made a std::string so that == compares characters and not pointers.
    // Version is what falls through to "1.0".
    return sd_bus_message_append(reply, "s", name == "ToolkitName" ? "pmwin" : name == "AtspiVersion" ? "2.1" : "1.0");
}

int get_id(sd_bus *, const char *, const char *, const char *, sd_bus_message *reply, void *, sd_bus_error *)
{
    // Reads 0 until a client has written the property.
    return sd_bus_message_append(reply, "i", application_id);
}

int set_id(sd_bus *, const char *, const char *, const char *, sd_bus_message *value, void *, sd_bus_error *)
{
    // The new number is read straight into the variable that get_id reports.
    return sd_bus_message_read(value, "i", &application_id);
}

int locale(sd_bus_message *call, void *, sd_bus_error *)
{
    uint32_t category = 0;
    // The category is read only to take the argument off the call; the answer is "C" for each of
    // them.
    int r = sd_bus_message_read(call, "u", &category);
    if (r < 0) return r;
    return sd_bus_reply_method_return(call, "s", "C");
}

// No bus of the program's own: clients talk to it through this one.
int bus_address(sd_bus_message *call, void *, sd_bus_error *) { return sd_bus_reply_method_return(call, "s", ""); }

// The const flag tells clients that they may keep these values, as they do not change while the
// object exists. Id goes without it because set_id can change it at run time.
const sd_bus_vtable APPLICATION[] = {
    SD_BUS_VTABLE_START(0),
    SD_BUS_PROPERTY("ToolkitName", "s", get_toolkit, 0, SD_BUS_VTABLE_PROPERTY_CONST),
    SD_BUS_PROPERTY("Version", "s", get_toolkit, 0, SD_BUS_VTABLE_PROPERTY_CONST),
    SD_BUS_PROPERTY("AtspiVersion", "s", get_toolkit, 0, SD_BUS_VTABLE_PROPERTY_CONST),
    SD_BUS_WRITABLE_PROPERTY("Id", "i", get_id, set_id, 0, 0),
    SD_BUS_METHOD("GetLocale", "u", "s", locale, 0),
    SD_BUS_METHOD("GetApplicationBusAddress", "", "s", bus_address, 0),
    SD_BUS_VTABLE_END,
};

// These two tests decide which nodes an interface applies to: the first accepts whatever it is
// given, the second only the application's root.
bool every_node(const Node &) { return true; }
bool the_program(const Node &node) { return node.kind == NodeKind::Application; }

} // namespace

// Each entry joins the bus name, the table of handlers and the test for the nodes that answer it.
// A handler added to a table needs no change here.
const Interface accessible_interface{"org.a11y.atspi.Accessible", ACCESSIBLE, every_node};
const Interface application_interface{"org.a11y.atspi.Application", APPLICATION, the_program};
