/*
 * Turns nodes into object paths and paths back into nodes. The parser works on one string view
 * that its helpers shorten from the front as they recognise pieces, and a form is accepted only
 * when nothing is left over. Writer and parser must change together, or the program refuses the
 * paths it hands out itself.
 */
#include "node.h"

#include <cctype>
#include <charconv>

namespace {

// "w<hwnd>", "i<hwnd>_<generation>_<line>", "m<serial>", "m<serial>_text",
// "m<serial>_ok", each number in hexadecimal.
std::string hex(ULONG value)
{
    char buffer[16];
    auto end = std::to_chars(buffer, buffer + sizeof buffer, value, 16).ptr;
    return std::string(buffer, end);
}

// Reads one number of at most eight hex digits from the front of s.
bool take_number(std::string_view &s, ULONG &value)
{
    // Counting goes on to a ninth digit so that too long a number is refused here. Capitals end
    // the number, since to_chars writes small letters: of "w1A" the 1 is taken and the left-over
    // "A" makes parse_path refuse it.
    size_t digits = 0;
    while (digits < s.size() && digits < 9 && std::isxdigit(static_cast<unsigned char>(s[digits])) &&
           !std::isupper(static_cast<unsigned char>(s[digits])))
        ++digits;
    if (digits == 0 || digits > 8) return false;
    auto [end, error] = std::from_chars(s.data(), s.data() + digits, value, 16);
    if (error != std::errc() || end != s.data() + digits) return false;
    s.remove_prefix(digits);
    return true;
}

bool take(std::string_view &s, std::string_view word)
{
    // On a mismatch s stays as it was, so the caller can try another word. A shorter s is no
    // error, as substr stops at its end.
    if (s.substr(0, word.size()) != word) return false;
    s.remove_prefix(word.size());
    return true;
}

std::optional<Node> parse_message_part(std::string_view s)
{
    Node node{NodeKind::MessageBox};
    if (!take_number(s, node.number)) return std::nullopt;
    if (s.empty()) return node;
    if (s == "_text")
        node.kind = NodeKind::MessageText;
    else if (s == "_ok")
        node.kind = NodeKind::MessageOk;
    else
        return std::nullopt;
    return node;
}

} // namespace

std::string path_of(const Node &node)
{
    const std::string base = std::string(NODE_PREFIX) + "/";
    switch (node.kind) {
    case NodeKind::Application:
        return ROOT_PATH;
    case NodeKind::Window:
        return base + "w" + hex(node.hwnd);
    case NodeKind::ListItem:
        return base + "i" + hex(node.hwnd) + "_" + hex(node.generation) + "_" + hex(node.number);
    case NodeKind::MessageBox:
        return base + "m" + hex(node.number);
    case NodeKind::MessageText:
        return base + "m" + hex(node.number) + "_text";
    case NodeKind::MessageOk:
        return base + "m" + hex(node.number) + "_ok";
    }
    return ROOT_PATH;
}

std::optional<Node> parse_path(std::string_view path)
{
    // The root's path begins with the node prefix too, so it is tested first; below, "root" would
    // match none of the letters.
    if (path == ROOT_PATH) return Node{NodeKind::Application};
    std::string_view s = path;
    if (!take(s, NODE_PREFIX) || !take(s, "/")) return std::nullopt;
    Node node;
    if (take(s, "w")) {
        node.kind = NodeKind::Window;
        if (!take_number(s, node.hwnd) || !s.empty()) return std::nullopt;
        return node;
    }
    if (take(s, "i")) {
        node.kind = NodeKind::ListItem;
        if (!take_number(s, node.hwnd) || !take(s, "_") || !take_number(s, node.generation) || !take(s, "_") ||
            !take_number(s, node.number) || !s.empty())
            return std::nullopt;
        return node;
    }
    if (take(s, "m")) return parse_message_part(s);
    return std::nullopt;
}
