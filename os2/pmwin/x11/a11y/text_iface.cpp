// org.a11y.atspi.Text: the text of an entry field or a static text, its
// caret and its selection.
#include <cctype>

#include "entry.h"
#include "interfaces.h"
#include "objects.h"
#include "reply.h"
#include "shown_text.h"

namespace {

// AT-SPI's TextGranularity, and the old TextBoundaryType's word starts.
constexpr uint32_t GRANULARITY_CHAR = 0, GRANULARITY_WORD = 1;
constexpr uint32_t BOUNDARY_CHAR = 0, BOUNDARY_WORD_START = 1, BOUNDARY_WORD_END = 2;

// Offsets in characters, with end just past the last one. Equal ends mean an empty range.
struct Range {
    LONG start = 0, end = 0;
};

// The core keeps the cursor as a byte offset, so it is converted to characters for the bus. A
// window without an entry field, such as a static text, answers 0.
LONG caret_of(HWND hwnd, const ShownText &text)
{
    const EntryField *field = entry_of(hwnd);
    return field == nullptr ? 0 : text.character_at_byte(field->cursor);
}

// The test for 0x80 comes first because isalnum is defined only for values an unsigned char can
// hold. Everything outside ASCII thus counts as part of a word.
bool is_word_character(char32_t c) { return c >= 0x80 || std::isalnum(static_cast<int>(c)) || c == '_'; }

// The word the offset lies in, with the blanks that follow it; the whole
// line for any coarser granularity. The text is one line.
Range unit_at(const ShownText &text, LONG offset, bool by_character, bool by_word)
{
    offset = text.clamp(offset);
    // At the end of the text there is no character to give, so the range is empty there instead of
    // reaching past the end.
    if (by_character) return offset < text.length() ? Range{offset, offset + 1} : Range{offset, offset};
    if (!by_word) return Range{0, text.length()};
    const auto word = [&](LONG k) { return is_word_character(text.characters[static_cast<size_t>(k)]); };
    LONG start = offset, end = offset;
    // In "ab cd", offset 1 goes back to 0, then forward over the word to 2 and over the blank to
    // 3, giving 0 to 3. Offset 4 gives 3 to 5.
    while (start > 0 && word(start - 1))
        --start;
    while (end < text.length() && word(end))
        ++end;
    while (end < text.length() && !word(end))
        ++end;
    return Range{start, end};
}

// The shared answer of the two methods that return a unit of text: the text itself, then its start
// and end, so that a client can ask for the next unit from the end.
int reply_range(sd_bus_message *call, const ShownText &text, Range range)
{
    return sd_bus_reply_method_return(call, "sii", text.utf8(range.start, range.end).c_str(), range.start, range.end);
}

int get_count(sd_bus *, const char *, const char *, const char *, sd_bus_message *reply, void *userdata, sd_bus_error *)
{
    // The text is read anew for each question, so the count is that of the moment and nothing has
    // to be kept up to date.
    return sd_bus_message_append(reply, "i", shown_text(node_of(userdata).hwnd).length());
}

int get_caret(sd_bus *, const char *, const char *, const char *, sd_bus_message *reply, void *userdata, sd_bus_error *)
{
    HWND hwnd = node_of(userdata).hwnd;
    return sd_bus_message_append(reply, "i", caret_of(hwnd, shown_text(hwnd)));
}

int text(sd_bus_message *call, void *userdata, sd_bus_error *)
{
    int32_t start = 0, end = 0;
    int r = sd_bus_message_read(call, "ii", &start, &end);
    if (r < 0) return r;
    // The client's offsets are passed on as they come, an end of -1 included; tell_text in the
    // watcher uses the same form for a whole text.
    return sd_bus_reply_method_return(call, "s", shown_text(node_of(userdata).hwnd).utf8(start, end).c_str());
}

int string_at(sd_bus_message *call, void *userdata, sd_bus_error *)
{
    int32_t offset = 0;
    uint32_t granularity = 0;
    int r = sd_bus_message_read(call, "iu", &offset, &granularity);
    if (r < 0) return r;
    const ShownText shown = shown_text(node_of(userdata).hwnd);
    return reply_range(call, shown,
                       unit_at(shown, offset, granularity == GRANULARITY_CHAR, granularity == GRANULARITY_WORD));
}

int text_at(sd_bus_message *call, void *userdata, sd_bus_error *)
{
    int32_t offset = 0;
    uint32_t boundary = 0;
    int r = sd_bus_message_read(call, "iu", &offset, &boundary);
    if (r < 0) return r;
    const ShownText shown = shown_text(node_of(userdata).hwnd);
    // Word starts and word ends get the same unit, a word with the blanks after it.
    const bool word = boundary == BOUNDARY_WORD_START || boundary == BOUNDARY_WORD_END;
    return reply_range(call, shown, unit_at(shown, offset, boundary == BOUNDARY_CHAR, word));
}

int character_at(sd_bus_message *call, void *userdata, sd_bus_error *)
{
    int32_t offset = 0;
    int r = sd_bus_message_read(call, "i", &offset);
    if (r < 0) return r;
    const ShownText shown = shown_text(node_of(userdata).hwnd);
    // Checked before the index is used; outside the text the answer is the character 0, not an
    // error.
    const bool inside = offset >= 0 && offset < shown.length();
    return sd_bus_reply_method_return(call, "i", inside ? static_cast<int32_t>(shown.characters[offset]) : 0);
}

// The caret goes where a click would put it.
int set_caret(sd_bus_message *call, void *userdata, sd_bus_error *)
{
    int32_t offset = 0;
    int r = sd_bus_message_read(call, "i", &offset);
    if (r < 0) return r;
    HWND hwnd = node_of(userdata).hwnd;
    const ShownText shown = shown_text(hwnd);
    // A static text has no caret to move, and an offset outside the text is refused, not clamped.
    // The length itself is allowed, as the place behind the last character.
    if (entry_of(hwnd) == nullptr || offset < 0 || offset > shown.length())
        return sd_bus_reply_method_return(call, "b", false);
    // EM_SETSEL counts bytes, so the character offset is looked up: in the bytes 61 C3 A9 62,
    // offset 2 is byte 3. As the offset may equal the length, byte_at needs an entry for the end
    // too.
    const auto byte = static_cast<USHORT>(shown.byte_at[static_cast<size_t>(offset)]);
    WinSendMsg(hwnd, EM_SETSEL, MPFROM2SHORT(byte, byte), MPVOID());
    return sd_bus_reply_method_return(call, "b", true);
}

// The anchor can lie on either side of the cursor, so the ends are put in order: anchor 5 and
// cursor 2 in plain ASCII give 2 to 5. Without an entry field, or with both at one place, the
// range is empty.
Range selection_of(HWND hwnd, const ShownText &text)
{
    const EntryField *field = entry_of(hwnd);
    if (field == nullptr || field->anchor == field->cursor) return Range{};
    LONG a = text.character_at_byte(field->anchor), b = text.character_at_byte(field->cursor);
    return a < b ? Range{a, b} : Range{b, a};
}

// An entry field has one selection at most, and a bare caret counts as none.
int selection_count(sd_bus_message *call, void *userdata, sd_bus_error *)
{
    HWND hwnd = node_of(userdata).hwnd;
    const Range range = selection_of(hwnd, shown_text(hwnd));
    return sd_bus_reply_method_return(call, "i", range.start != range.end ? 1 : 0);
}

int selection(sd_bus_message *call, void *userdata, sd_bus_error *)
{
    int32_t index = 0;
    int r = sd_bus_message_read(call, "i", &index);
    if (r < 0) return r;
    HWND hwnd = node_of(userdata).hwnd;
    // Only index 0 can name a selection; any other index answers 0 and 0, the same as when nothing
    // is selected.
    const Range range = index == 0 ? selection_of(hwnd, shown_text(hwnd)) : Range{};
    return sd_bus_reply_method_return(call, "ii", range.start, range.end);
}

// The text has no attributes of its own: one run over all of it.
int attributes(sd_bus_message *call, void *userdata, sd_bus_error *)
{
    int32_t offset = 0;
    int r = sd_bus_message_read(call, "i", &offset);
    if (r < 0) return r;
    // The first 0 is the number of entries in the dictionary, so no strings follow it; the other
    // two values are the run's start and end.
    return sd_bus_reply_method_return(call, "a{ss}ii", 0, 0, shown_text(node_of(userdata).hwnd).length());
}

int default_attributes(sd_bus_message *call, void *, sd_bus_error *)
{
    return sd_bus_reply_method_return(call, "a{ss}", 0);
}

// The signatures must agree with what each handler reads and appends, since sd-bus works from
// these strings. The properties' offset of 0 hands their getters userdata unshifted, as node_of
// expects it.
const sd_bus_vtable TEXT[] = {
    SD_BUS_VTABLE_START(0),
    SD_BUS_PROPERTY("CharacterCount", "i", get_count, 0, 0),
    SD_BUS_PROPERTY("CaretOffset", "i", get_caret, 0, 0),
    SD_BUS_METHOD("GetText", "ii", "s", text, 0),
    SD_BUS_METHOD("GetStringAtOffset", "iu", "sii", string_at, 0),
    SD_BUS_METHOD("GetTextAtOffset", "iu", "sii", text_at, 0),
    SD_BUS_METHOD("GetCharacterAtOffset", "i", "i", character_at, 0),
    SD_BUS_METHOD("SetCaretOffset", "i", "b", set_caret, 0),
    SD_BUS_METHOD("GetNSelections", "", "i", selection_count, 0),
    SD_BUS_METHOD("GetSelection", "i", "ii", selection, 0),
    SD_BUS_METHOD("GetAttributes", "i", "a{ss}ii", attributes, 0),
    SD_BUS_METHOD("GetDefaultAttributes", "", "a{ss}", default_attributes, 0),
    SD_BUS_VTABLE_END,
};

// Decides which nodes offer this interface. The handlers above rely on it for a node that stands
// for a window. A group box is a static window too, but is left out by its style.
bool has_text(const Node &node)
{
    if (node.kind != NodeKind::Window) return false;
    const Window *window = find_window(node.hwnd);
    return window->kind == WindowKind::EntryField ||
           (window->kind == WindowKind::Static && !(window->style & SS_GROUPBOX));
}

} // namespace

const Interface text_interface{"org.a11y.atspi.Text", TEXT, has_text};
