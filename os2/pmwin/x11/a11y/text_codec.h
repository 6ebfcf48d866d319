// Texts between the window core and the accessibility bus. The core's texts
// are bytes that the driver shows as UTF-8 where they are UTF-8 and as
// Latin-1 elsewhere; the bus carries UTF-8 only, and counts offsets in
// characters.
#pragma once

#include <string>
#include <string_view>
#include <vector>

// The characters of the core's bytes as the driver shows them, and where
// each begins among the bytes.
std::u32string characters_of(std::string_view bytes, std::vector<long> *starts = nullptr);
std::string utf8_of(std::u32string_view characters);
inline std::string utf8_of_bytes(std::string_view bytes) { return utf8_of(characters_of(bytes)); }
// The core's bytes for a text from the bus, as typed: Latin-1 characters
// are the keyboard's bytes, any other character becomes '?'. Text that is
// not UTF-8 gives nothing.
bool bytes_of_utf8(std::string_view utf8, std::string &bytes);
