#include "underlined_rows.h"

#include <cstdlib>

namespace {

// What one SGR sequence's parameters do to the underline. The colours that
// take further parameters (38, 48, 58: 5;n or 2;r;g;b) carry numbers that
// mean nothing alone, so they are passed over.
bool underline_after(const std::string &params, bool underlined)
{
    if (params.empty()) return false;
    std::vector<std::string> parts;
    for (size_t at = 0;;) {
        const size_t semi = params.find(';', at);
        parts.push_back(params.substr(at, semi - at));
        if (semi == std::string::npos) break;
        at = semi + 1;
    }
    for (size_t k = 0; k < parts.size(); ++k) {
        const std::string &p = parts[k];
        const int number = std::atoi(p.c_str());
        if (p.empty() || number == 0)
            underlined = false;
        else if (number == 4)
            underlined = p.size() < 3 || p.compare(0, 3, "4:0") != 0; // 4:0 is "no underline"
        else if (number == 24)
            underlined = false;
        else if ((number == 38 || number == 48 || number == 58) && k + 1 < parts.size())
            k += parts[k + 1] == "5" ? 2 : parts[k + 1] == "2" ? 4 : 0;
    }
    return underlined;
}

} // namespace

std::vector<int> underlined_rows(const std::string &styled_capture)
{
    std::vector<int> rows;
    bool underlined = false;
    int row = 0;
    for (size_t at = 0; at < styled_capture.size(); ++at) {
        const auto c = static_cast<unsigned char>(styled_capture[at]);
        if (c == '\033' && at + 1 < styled_capture.size() && styled_capture[at + 1] == '[') {
            size_t end = at + 2;
            while (end < styled_capture.size() && (styled_capture[end] < 0x40 || styled_capture[end] > 0x7e))
                ++end;
            if (end < styled_capture.size() && styled_capture[end] == 'm')
                underlined = underline_after(styled_capture.substr(at + 2, end - at - 2), underlined);
            at = end;
        } else if (c == '\n') {
            ++row;
        } else if (c >= 0x20 && (c < 0x80 || c >= 0xC0) && underlined && (rows.empty() || rows.back() != row)) {
            // A character's first byte: a cell of this row.
            rows.push_back(row);
        }
    }
    return rows;
}
