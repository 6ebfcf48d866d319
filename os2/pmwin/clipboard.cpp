/*
 * Keeps the process's clipboard text in step with the driver's medium: reading fetches from it
 * first, setting stores the text and then publishes it.
 */
#include "clipboard.h"

#include <new>

#include "anchor.h"
#include "driver.h"

namespace {

std::string &contents()
{
    static std::string text;
    return text;
}

} // namespace

// The reference is to the shared text itself, so a later fetch or set changes what its holder
// sees.
const std::string &clipboard_text()
{
    // The medium's clipboard may hold what another program copied since.
    const PmDriver *driver = current_driver();
    if (driver != nullptr && driver->clipboard_fetch != nullptr) {
        try {
            std::string fetched;
            if (driver->clipboard_fetch(fetched)) contents() = std::move(fetched);
        } catch (const std::bad_alloc &) {
            // The core's own text stays.
        }
    }
    return contents();
}

bool clipboard_set_text(const std::string &text)
{
    try {
        contents() = text;
    } catch (const std::bad_alloc &) {
        return false;
    }
    // Reached only once the text is stored, so a failed set publishes nothing.
    const PmDriver *driver = current_driver();
    if (driver != nullptr && driver->clipboard_publish != nullptr) driver->clipboard_publish(contents());
    return true;
}
