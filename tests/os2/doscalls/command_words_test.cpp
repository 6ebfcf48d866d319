// The command processor's words and the shell text it writes from them: a
// quoted text must reach a program as exactly its bytes whatever the user
// typed around it, and the user's own syntax must keep its meaning.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "command_words.h"
#include "tree.h"

namespace {

// A word as text and its quoting, one letter a byte: Q quoted, U not.
struct Word {
    std::string text;
    std::string quoting;
    bool operator==(const Word &) const = default;
};

void PrintTo(const Word &w, std::ostream *os)
{
    *os << "{" << testing::PrintToString(w.text) << " " << w.quoting << "}";
}

std::vector<Word> words_of(const std::string &command)
{
    std::vector<Word> words;
    for (const crt::CommandWord &w : crt::split_command(command)) {
        Word word{w.text, ""};
        for (bool q : w.quoted)
            word.quoting += q ? 'Q' : 'U';
        words.push_back(word);
    }
    return words;
}

TEST(SplitCommand, QuotesOpenAnywhereAndADoubledQuoteIsOneQuote)
{
    struct Case {
        const char *command;
        std::vector<Word> words;
    };
    const Case cases[] = {
        {"", {}},
        {" \t ", {}},
        {"a  b\tc", {{"a", "U"}, {"b", "U"}, {"c", "U"}}},
        {"\"a b\"", {{"a b", "QQQ"}}},
        {"x\"a b\"y z", {{"xa by", "UQQQU"}, {"z", "U"}}},
        {"\"a\"\"b\"", {{"a\"b", "QQQ"}}},
        {"\"\"\"\"", {{"\"", "Q"}}},
        {"\"\"\"a\"", {{"\"a", "QQ"}}},
        {"\"a\"\"\"", {{"a\"", "QQ"}}},
        {"\"\" x", {{"", ""}, {"x", "U"}}},
        {"a\"\"b", {{"ab", "UU"}}},
        {"\"open to the end", {{"open to the end", std::string(15, 'Q')}}},
        {"say \"a;b\"c;d", {{"say", "UUU"}, {"a;bc;d", "QQQUUU"}}},
        {"C:\\\"my dir\"\\f.txt", {{"C:\\my dir\\f.txt", "UUUQQQQQQUUUUUU"}}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.command);
        EXPECT_EQ(words_of(c.command), c.words);
    }
}

TEST(SplitCommand, WordsKnowWhereTheyStood)
{
    const std::string command = "  ERASE \"C:\\a b\" x";
    const std::vector<crt::CommandWord> words = crt::split_command(command);
    ASSERT_EQ(words.size(), 3u);
    EXPECT_EQ(command.substr(words[0].begin, words[0].end - words[0].begin), "ERASE");
    EXPECT_EQ(command.substr(words[1].begin, words[1].end - words[1].begin), "\"C:\\a b\"");
    EXPECT_EQ(words[2].begin, command.size() - 1);
    EXPECT_EQ(words[2].end, command.size());
}

class ShellCommand : public DriveTest {
protected:
    void SetUp() override
    {
        DriveTest::SetUp();
        tree.file("c/dir/f.txt");
        tree.file("c/my dir/x");
        map_drives("C=@/c", "c");
    }
    // The text with {C} standing for drive C's host root.
    std::string with_root(std::string text) const
    {
        for (size_t at = text.find("{C}"); at != std::string::npos; at = text.find("{C}", at))
            text.replace(at, 3, tree.host("c"));
        return text;
    }
};

TEST_F(ShellCommand, QuotedTextStaysTextAndTheUsersSyntaxStaysSyntax)
{
    struct Case {
        const char *command;
        const char *shell;
    };
    const Case cases[] = {
        // The user's own syntax outside quotes is the shell's.
        {"echo a;b|c>d $HOME *", "echo a;b|c>d $HOME *"},
        {"echo 'a b' c", "echo 'a b' c"},
        // Quoted text is never expanded, wherever it stands.
        {"echo \"$(x) `y` ;|&> *\"", "echo '$(x) `y` ;|&> *'"},
        {"echo x\"a b\"y", "echo x'a b'y"},
        {"echo \"it's\"", "echo 'it'\\''s'"},
        {"echo \"a\"\"b\"", "echo 'a\"b'"},
        {"echo \"\" x", "echo '' x"},
        // Drive paths become host paths, as one shell word.
        {"cat C:\\DIR\\F.TXT", "cat '{C}/dir/f.txt'"},
        {"cat \"C:\\dir\\f.txt\"", "cat '{C}/dir/f.txt'"},
        {"cat x\"C:\\dir\\f.txt\" y", "cat x'{C}/dir/f.txt' y"},
        {"cat \"C:\\my dir\"\\x", "cat '{C}/my dir/x'"},
        {"cat C:\\\"my dir\"\\x", "cat '{C}/my dir/x'"},
        {"cat \"at C:\\dir\\f.txt\"", "cat 'at C:\\dir\\f.txt'"},
        // ... up to the user's operators, which stay the shell's.
        {"cat C:\\dir\\f.txt;ls", "cat '{C}/dir/f.txt';ls"},
        {"cat \"C:\\dir\\f.txt\">out 2>C:\\dir\\err", "cat '{C}/dir/f.txt'>out 2>'{C}/dir/err'"},
        {"p 2>\"C:\\dir\\f.txt\" dev/null", "p 2>'{C}/dir/f.txt' dev/null"},
        {"echo Q:\\x;touch SENT", "echo 'Q:\\x';touch SENT"},
        {"echo $(cat C:\\dir\\f.txt)", "echo $(cat '{C}/dir/f.txt')"},
        {"(cat C:\\dir\\f.txt)|wc", "(cat '{C}/dir/f.txt')|wc"},
        {"echo \"Q:\\a b\"", "echo 'Q:\\a b'"},
        // What the user typed just before a quoted text cannot change how
        // the shell reads it.
        {"echo \\\"a b\"", "echo \\\\'a b'"},
        {"echo \\\\\"a b\"", "echo \\\\'a b'"},
        {"echo $\"a b\"", "echo \\$'a b'"},
        {"echo '\"a b\"'", "echo '''a b'''"},
        {"echo 'x \"C:\\dir\\f.txt\" y'", "echo 'x ''{C}/dir/f.txt'' y'"},
        {"echo 'C:\\dir\\f.txt'", "echo 'C:\\dir\\f.txt'"},
        {"echo '`' \"a\"", "echo '`' 'a'"},
        {"echo `date` \"a\"", "echo `date` 'a'"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.command);
        std::string shell;
        ASSERT_EQ(crt::shell_command(c.command, crt::split_command(c.command), shell), NO_ERROR);
        EXPECT_EQ(shell, with_root(c.shell));
    }
}

// The shell reads the inside of backquotes twice, so no quoted text or
// drive path may stand there.
TEST_F(ShellCommand, RefusesQuotedTextInsideBackquotes)
{
    for (const char *command : {"echo `cat \"a b\"`", "echo `cat C:\\dir\\f.txt`", "echo `x\\` \"a\"`"}) {
        SCOPED_TRACE(command);
        std::string shell = "stale";
        EXPECT_EQ(crt::shell_command(command, crt::split_command(command), shell), ERROR_INVALID_PARAMETER);
        EXPECT_EQ(shell, "");
    }
}

// Needs the layer's stand-ins: two names that show alike.
TEST_F(ShellCommand, RefusesAPathThatNamesTwoFilesThatShowAlike)
{
    tree.file("c/dir/t\x01");
    tree.file("c/dir/t\x02");
    for (const char *command : {"cat \"C:\\dir\\t?\"", "cat C:\\dir\\t?", "cat x\"C:\\dir\\t?\""}) {
        SCOPED_TRACE(command);
        std::string shell;
        EXPECT_EQ(crt::shell_command(command, crt::split_command(command), shell), ERROR_INVALID_NAME);
        EXPECT_EQ(shell, "");
    }
}

} // namespace
