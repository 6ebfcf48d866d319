// The bytes that a file: URI names, as a desktop application receives the
// URI of a dropped file.
#pragma once

#include <string>

inline std::string file_uri_path(const std::string &uri)
{
    const std::string scheme = "file://";
    if (uri.compare(0, scheme.size(), scheme) != 0) return "not a file URI: " + uri;
    std::string path;
    for (size_t k = scheme.size(); k < uri.size(); ++k) {
        if (uri[k] == '%' && k + 2 < uri.size()) {
            path += static_cast<char>(std::stoi(uri.substr(k + 1, 2), nullptr, 16));
            k += 2;
        } else {
            path += uri[k];
        }
    }
    return path;
}
