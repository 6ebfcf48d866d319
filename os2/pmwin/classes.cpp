#include "classes.h"

#include <map>
#include <new>
#include <string>

#include "anchor.h"

namespace {

// Built-in classes carry four bytes of window words, so QWL_USER works on
// every control.
constexpr USHORT BUILTIN_WORDS = 4;

struct Builtin {
    PCSZ name;
    WindowClass cls;
};

// One line per class.
const Builtin builtins[] = {
    {WC_STATIC, {static_window_proc, BUILTIN_WORDS, WindowKind::Static}},
    {WC_LISTBOX, {listbox_window_proc, BUILTIN_WORDS, WindowKind::ListBox}},
    {WC_FRAME, {frame_window_proc, BUILTIN_WORDS, WindowKind::Frame}},
    {WC_TITLEBAR, {titlebar_window_proc, BUILTIN_WORDS, WindowKind::TitleBar}},
    {WC_MENU, {menu_window_proc, BUILTIN_WORDS, WindowKind::Menu}},
    {WC_BUTTON, {button_window_proc, BUILTIN_WORDS, WindowKind::Button}},
    {WC_ENTRYFIELD, {entry_window_proc, BUILTIN_WORDS, WindowKind::EntryField}},
};

// Built-in names are small numbers in the top half of a 32-bit value.
bool is_builtin_name(PCSZ name) { return reinterpret_cast<uintptr_t>(name) >> 16 == 0xFFFF; }

std::map<std::string, WindowClass> registered;

} // namespace

const WindowClass *find_class(PCSZ name)
{
    if (name == nullptr) return nullptr;
    if (is_builtin_name(name)) {
        for (const Builtin &builtin : builtins)
            if (builtin.name == name) return &builtin.cls;
        return nullptr;
    }
    auto found = registered.find(name);
    return found == registered.end() ? nullptr : &found->second;
}

void classes_close() { registered.clear(); }

BOOL WinRegisterClass(HAB hab, PCSZ pszClassName, PFNWP pfnWndProc, ULONG, USHORT cbWindowData)
{
    // Class styles select nothing in this layer; the built-in classes keep
    // their own procedures.
    if (!anchor_is(hab) || pszClassName == nullptr || is_builtin_name(pszClassName) || *pszClassName == '\0' ||
        pfnWndProc == nullptr)
        return FALSE;
    try {
        // Registering a name again replaces the class for windows made later.
        registered[pszClassName] = WindowClass{pfnWndProc, cbWindowData, WindowKind::Plain};
    } catch (const std::bad_alloc &) {
        return FALSE;
    }
    return TRUE;
}
