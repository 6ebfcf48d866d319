// A host path as a desktop drop names it in text/uri-list.
#pragma once

#include <string>
#include <string_view>

// "file://" and the absolute path with every byte percent-encoded except
// the unreserved characters (letters, digits, "-", ".", "_", "~") and "/".
std::string file_uri(std::string_view hostPath);
