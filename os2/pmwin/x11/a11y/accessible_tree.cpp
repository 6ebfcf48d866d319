/*
 * Works out the accessibility tree afresh from the core's windows at each question, so no child
 * list is kept between calls. A node is a plain value that may outlive what it names: exists tells
 * whether it still holds, and is to be asked first, since parent_of answers by kind without
 * checking. Parents and children agree because controls_in keeps the visible controls for which
 * container_of, which parent_of also uses, gives that container. index_in_parent and child_at
 * follow the order of children_of, with shortcuts for list lines.
 */
#include "accessible_tree.h"

#include <algorithm>

#include "button.h"
#include "dialog.h"
#include "frame.h"
#include "listbox.h"
#include "list_watch.h"
#include "message_boxes.h"

namespace {

bool is_group_box(const Window &window) { return window.kind == WindowKind::Static && (window.style & SS_GROUPBOX); }

// A static without text is no label, so it neither names a control nor cuts an earlier label off
// from one.
bool is_label(const Window &window)
{
    return window.kind == WindowKind::Static && !(window.style & SS_GROUPBOX) && !window.text.empty();
}

// Both rectangles must be in the same parent's coordinates. Touching edges count as inside: a box
// at 10,10 of 100 by 50 reaches 110,60 and still encloses a control at 20,20 of 90 by 40.
bool encloses(const Window &outer, const Window &inner)
{
    return inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.cx <= outer.x + outer.cx &&
           inner.y + inner.cy <= outer.y + outer.cy;
}

// The innermost group box of its frame that the control lies in, else the frame.
HWND container_of(HWND control)
{
    const Window *window = find_window(control);
    HWND frame = dialog_frame_of(control);
    HWND best = frame;
    LONG best_area = 0;
    for (HWND other : dialog_controls(frame)) {
        const Window *box = find_window(other);
        // A group box encloses itself, so without the first test it would become its own parent.
        if (other == control || box == nullptr || !is_group_box(*box) || !encloses(*box, *window)) continue;
        const LONG area = box->cx * box->cy;
        // While best is still the frame no box has been found, and best_area's 0 means nothing
        // yet. With enclosing boxes of area 20000 and then 6000, the second wins; of equal areas
        // the first stays.
        if (best == frame || area < best_area) best = other, best_area = area;
    }
    return best;
}

std::vector<Node> controls_in(HWND container)
{
    std::vector<Node> out;
    // A group box is a sibling of the controls it surrounds, not their parent window, so its
    // frame's controls are searched for either kind of container.
    HWND frame = is_shown_frame(container) ? container : dialog_frame_of(container);
    for (HWND control : dialog_controls(frame))
        if (is_control(control) && WinIsWindowVisible(control) && container_of(control) == container)
            out.push_back(Node{NodeKind::Window, control});
    return out;
}

std::vector<Node> program_children()
{
    std::vector<Node> out;
    const Window *desktop = find_window(HWND_DESKTOP);
    if (desktop != nullptr) {
        // Bottom first, as they were opened.
        for (auto it = desktop->children.rbegin(); it != desktop->children.rend(); ++it)
            if (is_shown_frame(*it)) out.push_back(Node{NodeKind::Window, *it});
    }
    // The message box has no window handle; its serial stands in the node's number, and its place
    // is after the frames.
    if (const ShownMessageBox *box = shown_message_box()) out.push_back(Node{NodeKind::MessageBox, 0, box->serial});
    return out;
}

std::vector<Node> lines_of(HWND list)
{
    std::vector<Node> out;
    const ListBox *box = listbox_of(list);
    if (box == nullptr) return out;
    const ULONG generation = list_generation(list);
    out.reserve(box->lines.size());
    for (ULONG k = 0; k < box->lines.size(); ++k)
        out.push_back(Node{NodeKind::ListItem, list, k, generation});
    return out;
}

} // namespace

bool is_shown_frame(HWND hwnd)
{
    const Window *window = find_window(hwnd);
    return window != nullptr && window->kind == WindowKind::Frame && window->parent == HWND_DESKTOP &&
           WinIsWindowVisible(hwnd);
}

// Visibility is not asked here, neither the control's nor its frame's: a hidden control still
// passes, and controls_in is what leaves it out of the tree.
bool is_control(HWND hwnd)
{
    const Window *window = find_window(hwnd);
    if (window == nullptr || is_frame_control(*window)) return false;
    const Window *parent = find_window(window->parent);
    // Only direct children of a top-level frame count, which is why dialog_frame_of can take the
    // parent as the frame.
    if (parent == nullptr || parent->kind != WindowKind::Frame || parent->parent != HWND_DESKTOP) return false;
    switch (window->kind) {
    case WindowKind::Static:
    case WindowKind::Button:
    case WindowKind::EntryField:
    case WindowKind::ListBox:
        return true;
    default:
        return false;
    }
}

HWND frame_or_self(HWND hwnd) { return is_shown_frame(hwnd) ? hwnd : dialog_frame_of(hwnd); }

HWND dialog_frame_of(HWND control)
{
    const Window *window = find_window(control);
    return window == nullptr ? NULLHANDLE : window->parent;
}

// The nearest label before the control wins, and other controls in between do not end its reach:
// in the order label, button, entry field, the label names both the button and the field.
HWND label_of(HWND control)
{
    HWND label = NULLHANDLE;
    for (HWND other : dialog_controls(dialog_frame_of(control))) {
        if (other == control) return label;
        const Window *window = find_window(other);
        if (window != nullptr && is_label(*window)) label = other;
    }
    // Coming here means the control was not among its frame's controls, so a label seen on the way
    // is not its own.
    return NULLHANDLE;
}

// The reverse of label_of, but only for entry fields and list boxes: buttons and statics without
// text are passed over, and the next label ends the search because what follows belongs to that
// one.
HWND labelled_by(HWND label)
{
    const std::vector<HWND> controls = dialog_controls(dialog_frame_of(label));
    auto it = std::find(controls.begin(), controls.end(), label);
    if (it == controls.end()) return NULLHANDLE;
    for (++it; it != controls.end(); ++it) {
        const Window *window = find_window(*it);
        if (window == nullptr || is_label(*window)) return NULLHANDLE;
        if (window->kind == WindowKind::EntryField || window->kind == WindowKind::ListBox)
            return label_of(*it) == label ? *it : NULLHANDLE;
    }
    return NULLHANDLE;
}

bool exists(const Node &node)
{
    switch (node.kind) {
    case NodeKind::Application:
        return true;
    case NodeKind::Window:
        return is_shown_frame(node.hwnd) || is_control(node.hwnd);
    case NodeKind::ListItem: {
        const ListBox *box = is_control(node.hwnd) ? listbox_of(node.hwnd) : nullptr;
        // A line's node holds only for the generation it was made in, so after that changes an old
        // node is refused even if its number is still in range.
        return box != nullptr && node.generation == list_generation(node.hwnd) && node.number < box->lines.size();
    }
    case NodeKind::MessageBox:
    case NodeKind::MessageText:
    case NodeKind::MessageOk:
        return message_box_numbered(node.number) != nullptr;
    }
    return false;
}

std::vector<Node> children_of(const Node &node)
{
    switch (node.kind) {
    case NodeKind::Application:
        return program_children();
    case NodeKind::Window:
        // A list box's children are its lines, so this test comes before those that look for
        // controls.
        if (listbox_of(node.hwnd) != nullptr) return lines_of(node.hwnd);
        if (is_shown_frame(node.hwnd)) return controls_in(node.hwnd);
        if (const Window *window = find_window(node.hwnd); window != nullptr && is_group_box(*window))
            return controls_in(node.hwnd);
        return {};
    case NodeKind::MessageBox:
        return {Node{NodeKind::MessageText, 0, node.number}, Node{NodeKind::MessageOk, 0, node.number}};
    default:
        return {};
    }
}

std::optional<Node> parent_of(const Node &node)
{
    switch (node.kind) {
    case NodeKind::Application:
        return std::nullopt;
    case NodeKind::Window:
        if (is_shown_frame(node.hwnd)) return Node{NodeKind::Application};
        return Node{NodeKind::Window, container_of(node.hwnd)};
    case NodeKind::ListItem:
        return Node{NodeKind::Window, node.hwnd};
    case NodeKind::MessageBox:
        return Node{NodeKind::Application};
    default:
        // What is left is the message box's text and its OK, which carry the same serial as the
        // box.
        return Node{NodeKind::MessageBox, 0, node.number};
    }
}

LONG index_in_parent(const Node &node)
{
    // The fixed cases are answered without building a list of siblings, which for a line would
    // mean making a node for each line of its list.
    if (node.kind == NodeKind::ListItem) return static_cast<LONG>(node.number);
    if (node.kind == NodeKind::MessageText) return 0;
    if (node.kind == NodeKind::MessageOk) return 1;
    std::optional<Node> parent = parent_of(node);
    if (!parent) return -1;
    const std::vector<Node> siblings = children_of(*parent);
    auto it = std::find(siblings.begin(), siblings.end(), node);
    // The program's root has no parent and gives -1 above; a hidden control gives -1 here, having
    // a parent that does not list it.
    return it == siblings.end() ? -1 : static_cast<LONG>(it - siblings.begin());
}

LONG child_count(const Node &node)
{
    if (node.kind == NodeKind::Window)
        if (const ListBox *box = listbox_of(node.hwnd)) return static_cast<LONG>(box->lines.size());
    return static_cast<LONG>(children_of(node).size());
}

std::optional<Node> child_at(const Node &node, LONG index)
{
    // Checking against child_count keeps the subscript below in range: of three children, 2 is the
    // last index taken, and 3 or -1 gives nothing.
    if (index < 0 || index >= child_count(node)) return std::nullopt;
    if (node.kind == NodeKind::Window && listbox_of(node.hwnd) != nullptr)
        return Node{NodeKind::ListItem, node.hwnd, static_cast<ULONG>(index), list_generation(node.hwnd)};
    return children_of(node)[static_cast<size_t>(index)];
}
