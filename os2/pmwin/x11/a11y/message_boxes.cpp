#include "message_boxes.h"

#include <vector>

namespace {

// Boxes are modal, and one may come up while another shows: the last is on top.
std::vector<ShownMessageBox> boxes;
ULONG last_serial = 0;

ShownMessageBox *numbered(ULONG serial)
{
    for (ShownMessageBox &box : boxes)
        if (box.serial == serial) return &box;
    return nullptr;
}

} // namespace

const ShownMessageBox *shown_message_box() { return boxes.empty() ? nullptr : &boxes.back(); }

const ShownMessageBox *message_box_numbered(ULONG serial) { return numbered(serial); }

void a11y_message_box_opened(std::string_view caption, std::string_view text)
{
    boxes.push_back(ShownMessageBox{++last_serial, std::string(caption), std::string(text), false});
}

void a11y_message_box_closed()
{
    if (!boxes.empty()) boxes.pop_back();
}

bool a11y_message_box_answered() { return !boxes.empty() && boxes.back().answered; }

bool press_message_box_ok(ULONG serial)
{
    ShownMessageBox *box = numbered(serial);
    // Only the box on top takes input, as with the keyboard and the mouse.
    if (box == nullptr || box != &boxes.back()) return false;
    box->answered = true;
    return true;
}
