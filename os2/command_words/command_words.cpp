// Splitting command texts into words and handing them to the shell.

#include "command_words.h"

#include "doscalls.h"
#include "hostpath.h"

namespace crt {

namespace {

bool is_blank(char c) { return c == ' ' || c == '\t'; }

bool is_letter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

// The shell text being written, and as much of the shell's reading of the
// user's own text as decides how a literal text put after it must look.
class ShellWriter {
public:
    explicit ShellWriter(std::string &out) : out_(out) {}

    // Bytes the user typed outside double quotes, for the shell as they are.
    void user(std::string_view text)
    {
        for (char c : text) {
            out_ += c;
            dollar_ = false;
            if (escaped_) {
                escaped_ = false;
            } else if (backquoted_) {
                if (c == '\\') escaped_ = true;
                if (c == '`') backquoted_ = false;
            } else if (single_) {
                if (c == '\'') single_ = false;
            } else if (c == '\\') {
                escaped_ = true;
            } else if (c == '\'') {
                single_ = true;
            } else if (c == '`') {
                backquoted_ = true;
            } else if (c == '$') {
                dollar_ = true;
            }
        }
    }

    // A text that must reach the program as exactly these bytes, whatever
    // the user typed around it. Inside backquotes the shell reads a text
    // twice, so none is put there.
    USHORT literal(std::string_view text)
    {
        if (backquoted_) return ERROR_INVALID_PARAMETER;
        // The user's trailing \ stays a backslash of its own, and a trailing
        // $ a dollar: before a quote they would change how it reads.
        if (escaped_) out_ += '\\';
        if (dollar_) out_.insert(out_.size() - 1, 1, '\\');
        escaped_ = dollar_ = false;
        // Inside the user's '...', out of them and back in.
        if (single_) out_ += '\'';
        out_ += shell_quote(text);
        if (single_) out_ += '\'';
        return NO_ERROR;
    }

    // A drive path as its host path. A path that names no entry on a known
    // drive goes as written, which changes nothing either.
    USHORT host_path(std::string_view drivePath)
    {
        std::string host;
        const USHORT rc = os2_host_path(drivePath, host);
        if (rc == ERROR_INVALID_NAME || rc == ERROR_NOT_THE_FOUND_FILE) return rc;
        return literal(rc == NO_ERROR ? std::string_view(host) : drivePath);
    }

    // Inside the user's '...' a drive path is the user's own text.
    bool in_single_quotes() const { return single_; }

private:
    std::string &out_;
    bool escaped_ = false;    // the last byte was an unescaped backslash
    bool single_ = false;     // inside the user's single quotes
    bool backquoted_ = false; // inside the user's `...`
    bool dollar_ = false;     // the last byte was an unescaped $
};

// Bytes [begin, end) of a word that hold none of the user's operators.
USHORT write_stretch(const CommandWord &word, size_t begin, size_t end, ShellWriter &shell)
{
    const std::string_view text(word.text);
    const std::string_view stretch = text.substr(begin, end - begin);
    if (!shell.in_single_quotes() && is_drive_path(stretch)) return shell.host_path(stretch);
    for (size_t at = begin; at < end;) {
        size_t runEnd = at;
        while (runEnd < end && word.quoted[runEnd] == word.quoted[at])
            ++runEnd;
        const std::string_view run = text.substr(at, runEnd - at);
        USHORT rc = NO_ERROR;
        if (!word.quoted[at])
            shell.user(run);
        else if (is_drive_path(run))
            rc = shell.host_path(run);
        else
            rc = shell.literal(run);
        if (rc != NO_ERROR) return rc;
        at = runEnd;
    }
    return NO_ERROR;
}

USHORT write_word(const CommandWord &word, ShellWriter &shell)
{
    if (word.text.empty()) return shell.literal(""); // "" is an empty argument
    for (size_t at = 0; at < word.text.size();) {
        if (!word.quoted[at] && is_operator(word.text[at])) {
            shell.user(std::string_view(word.text).substr(at++, 1));
            continue;
        }
        size_t end = at;
        while (end < word.text.size() && (word.quoted[end] || !is_operator(word.text[end])))
            ++end;
        if (USHORT rc = write_stretch(word, at, end, shell); rc != NO_ERROR) return rc;
        at = end;
    }
    return NO_ERROR;
}

} // namespace

bool is_operator(char c) { return c == ';' || c == '&' || c == '|' || c == '<' || c == '>' || c == '(' || c == ')'; }

std::vector<CommandWord> split_command(std::string_view command)
{
    std::vector<CommandWord> words;
    size_t at = 0;
    while (true) {
        while (at < command.size() && is_blank(command[at]))
            ++at;
        if (at == command.size()) return words;
        CommandWord word{{}, {}, at, at};
        bool inQuotes = false;
        for (; at < command.size() && (inQuotes || !is_blank(command[at])); ++at) {
            const char c = command[at];
            if (c != '"') {
                word.text += c;
                word.quoted.push_back(inQuotes);
            } else if (!inQuotes) {
                inQuotes = true;
            } else if (at + 1 < command.size() && command[at + 1] == '"') {
                word.text += '"';
                word.quoted.push_back(true);
                ++at;
            } else {
                inQuotes = false;
            }
        }
        word.end = at;
        words.push_back(std::move(word));
    }
}

bool is_drive_path(std::string_view text)
{
    return text.size() >= 2 && is_letter(text[0]) && text[1] == ':' && (text.size() == 2 || text[2] == '\\');
}

std::string shell_quote(std::string_view text)
{
    std::string quoted = "'";
    for (char c : text) {
        if (c == '\'')
            quoted += "'\\''";
        else
            quoted += c;
    }
    return quoted + "'";
}

USHORT shell_command(std::string_view command, const std::vector<CommandWord> &words, std::string &shell)
{
    shell.clear();
    ShellWriter writer(shell);
    size_t copied = 0;
    for (const CommandWord &word : words) {
        writer.user(command.substr(copied, word.begin - copied));
        if (USHORT rc = write_word(word, writer); rc != NO_ERROR) {
            shell.clear();
            return rc;
        }
        copied = word.end;
    }
    writer.user(command.substr(copied));
    return NO_ERROR;
}

} // namespace crt
