/*
 * Pins down how ini text is searched for a value. The first section with a matching name is the
 * only one searched, and the first line in it with the wanted name decides the answer, even when
 * that line holds no value. One table drives the single-key lookup with a row for each syntax
 * rule; a second test asks for several keys at once and checks that the answers come back in the
 * order of the request.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>

#include "launcher/settings/ini_reader.h"

namespace {

using namespace std::string_literals;

// One lookup and its expected answer; what identifies the row in a failure message.
struct SyntaxCase {
    const char* what;
    // Rows with a NUL inside use the s suffix. Built from a plain literal, the string would end at
    // the first NUL and the row would test something else.
    std::wstring text;
    std::wstring key;  // in section Project
    // nullopt and an empty string are different answers: a line Page= gives the empty string,
    // while a line State without an equals sign gives nullopt and still blocks a later State=1.
    std::optional<std::wstring> value;
};

// What the system's profile reader answers for each, as measured under Wine; the
// corpus comparison on the Windows side checks the same rules against the real call.
TEST(ReadIniValue, SyntaxOfTheSystemsReader) {
    const std::optional<std::wstring> missing;
    // The rows also fix the order of the steps on a value: outer blanks are trimmed, then the text
    // is cut at a NUL, then one matching pair of quotes is removed. So x, blank, NUL, blank, y
    // gives x with its blank, which was still inside the text when trimming ran. A quoted a, NUL,
    // b keeps its opening quote, because the closing one went with the cut. Names are trimmed and
    // cut in the same order but keep their quotes, so a blank before the NUL makes a different
    // name.
    const SyntaxCase cases[] = {
        {"plain", L"[Project]\r\nState=1\r\n", L"State", L"1"},
        {"names without regard to ASCII case", L"[pROJECT]\r\nsTaTe=1\r\n", L"State", L"1"},
        {"other letters keep their case", L"[Project]\r\nCAF\u00c9=1\r\n", L"caf\u00e9", missing},
        {"Kelvin sign is no K", L"[Project]\r\n\u212Aey=1\r\n", L"key", missing},
        {"LF endings", L"[Project]\nA=1\nState=2\n", L"State", L"2"},
        {"CR endings", L"[Project]\rA=1\rState=2\r", L"State", L"2"},
        {"no final line end", L"[Project]\r\nState=3", L"State", L"3"},
        {"blank lines", L"\r\n\r\n[Project]\r\n\r\n \t\r\nState=1\r\n", L"State", L"1"},
        {"blanks around name and value", L"[Project]\r\n \t State \t = \v 1 \f\x1A\r\n", L"State", L"1"},
        {"blanks inside a value stay", L"[Project]\r\nPage= a \t b \r\n", L"Page", L"a \t b"},
        {"no-break space is no blank", L"[Project]\r\nPage=\u00a0a\u00a0\r\n", L"Page", L"\u00a0a\u00a0"},
        {"blanks around the section line", L"  [Project]  \r\nState=1\r\n", L"State", L"1"},
        {"blanks inside the brackets", L"[ Project\t]\r\nState=1\r\n", L"State", L"1"},
        {"text after the bracket ignored", L"[Project] ; note\r\nState=1\r\n", L"State", L"1"},
        {"key on the section line ignored", L"[Project] State=1\r\n", L"State", missing},
        {"last bracket closes", L"[Pro]ject]\r\nState=1\r\n", L"State", missing},
        {"bracket line without close is a key", L"[Project]\r\n[Other\r\nState=1\r\n", L"State", L"1"},
        {"open bracket alone opens nothing", L"[Project\r\nState=1\r\n", L"State", missing},
        {"semicolon comment", L"[Project]\r\n;State=1\r\nState=2\r\n", L"State", L"2"},
        {"indented comment", L"[Project]\r\n   ; State=1\r\nState=2\r\n", L"State", L"2"},
        {"hash is no comment", L"[Project]\r\n#State=1\r\n", L"#State", L"1"},
        {"semicolon inside a value stays", L"[Project]\r\nState=1 ; two\r\n", L"State", L"1 ; two"},
        {"commented section header", L";[Project]\r\nState=1\r\n", L"State", missing},
        {"double quotes go", L"[Project]\r\nPage=\"a b\"\r\n", L"Page", L"a b"},
        {"single quotes go", L"[Project]\r\nPage='a b'\r\n", L"Page", L"a b"},
        {"quotes after trimming, inner blanks stay", L"[Project]\r\nPage=  \"  a  \"  \r\n", L"Page", L"  a  "},
        {"empty quotes", L"[Project]\r\nPage=\"\"\r\n", L"Page", L""},
        {"one quote stays", L"[Project]\r\nPage=\"\r\n", L"Page", L"\""},
        {"unbalanced quotes stay", L"[Project]\r\nPage=\"a'\r\n", L"Page", L"\"a'"},
        {"only the outer pair goes", L"[Project]\r\nPage=\"a\"b\"\r\n", L"Page", L"a\"b"},
        {"quoted names stay quoted", L"[Project]\r\n\"State\"=1\r\n", L"State", missing},
        {"empty value", L"[Project]\r\nPage=\r\n", L"Page", L""},
        {"blank value", L"[Project]\r\nPage=   \r\n", L"Page", L""},
        {"first equals splits", L"[Project]\r\nPage=a=b\r\n", L"Page", L"a=b"},
        {"value starting with equals", L"[Project]\r\nState = = 1\r\n", L"State", L"= 1"},
        {"blank inside a name", L"[Project]\r\nClient Width=1\r\n", L"Client Width", L"1"},
        {"empty name", L"[Project]\r\n  =1\r\n", L"", L"1"},
        {"name without equals is no value", L"[Project]\r\nState\r\n", L"State", missing},
        {"and hides a later one", L"[Project]\r\nState\r\nState=1\r\n", L"State", missing},
        {"first key wins", L"[Project]\r\nState=1\r\nSTATE=2\r\n", L"State", L"1"},
        {"first empty key wins", L"[Project]\r\nPage=\r\nPage=p\r\n", L"Page", L""},
        {"first section wins", L"[Project]\r\nA=1\r\n[project]\r\nState=2\r\n", L"State", missing},
        {"first section wins with blanks", L"[Project]\r\n[ Project ]\r\nState=2\r\n", L"State", missing},
        {"other sections not read", L"[Other]\r\nState=1\r\n[Project]\r\n", L"State", missing},
        {"section ends at the next one", L"[Project]\r\n[Other]\r\nState=1\r\n", L"State", missing},
        {"empty brackets open a section", L"[Project]\r\n[]\r\nState=1\r\n", L"State", missing},
        {"keys before any section", L"State=1\r\n[Project]\r\n", L"State", missing},
        {"no section at all", L"State=1\r\n", L"State", missing},
        {"prefix of a section name", L"[ProjectX]\r\nState=1\r\n", L"State", missing},
        {"NUL ends a value", L"[Project]\r\nPage=a\0b\r\n"s, L"Page", L"a"},
        {"NUL before quotes strip", L"[Project]\r\nPage=\"a\0b\"\r\n"s, L"Page", L"\"a"},
        {"blanks go before the NUL cut", L"[Project]\r\nPage= x \0 y \r\n"s, L"Page", L"x "},
        {"NUL ends a name", L"[Project]\r\nState\0junk=1\r\n"s, L"State", L"1"},
        {"NUL ends a section name", L"[Project\0x]\r\nState=1\r\n"s, L"State", L"1"},
        {"NUL line", L"[Project]\r\n\0\r\nState=1\r\n"s, L"State", L"1"},
        {"line separator is no line end", L"[Project]\u2028State=1\r\n", L"State", missing},
        {"next line is no line end", L"[Project]\r\nPage=a\u0085b\r\n", L"Page", L"a\u0085b"},
        {"Ctrl-Z is only a blank", L"[Project]\r\n\x1A\r\nState=1\x1A\r\n", L"State", L"1"},
        {"long value whole", L"[Project]\r\nPage=" + std::wstring(5000, L'p') + L"\r\n", L"Page",
         std::wstring(5000, L'p')},
        {"the name asked for is trimmed too", L"[Project]\r\nState=1\r\n", L" \tState\x1A ", L"1"},
        {"and cut at a NUL", L"[Project]\r\nState=1\r\n", L"State\0x"s, L"1"},
        {"a blank kept before the NUL", L"[Project]\r\nState \0x=1\r\n"s, L"State", missing},
        {"empty text", L"", L"State", missing},
    };
    for (const SyntaxCase& c : cases) {
        SCOPED_TRACE(c.what);
        // The section asked for is fixed, so the rows vary the header in the text. The last
        // bracket on the line closes it: [Pro]ject] names the section Pro]ject. Without a closing
        // bracket, [Other is an ordinary key line, so Project goes on and the State=1 below it is
        // found.
        EXPECT_EQ(ReadIniValue(c.text, L"Project", c.key), c.value);
    }
}

// Results are matched to the request by position, not by the order of the lines in the file.
TEST(ReadIniValues, EachKeyInOnePass) {
    // C stands only in the other section, to catch a value leaking from there. b comes before B,
    // so a request for B must get 2 and not 3, and D has no equals sign.
    const std::wstring text = L"[Other]\r\nC=other\r\n[Project]\r\nb=2\r\nA=1\r\nD\r\nB=3\r\n";
    const std::wstring_view keys[] = {L"A", L"B", L"C", L"D", L"a"};
    const auto values = ReadIniValues(text, L"project", keys);
    // Stops the test here if the count is wrong, since the lines below index into the result.
    ASSERT_EQ(values.size(), std::size(keys));
    EXPECT_EQ(values[0], L"1");
    EXPECT_EQ(values[1], L"2");
    EXPECT_EQ(values[2], std::nullopt);
    EXPECT_EQ(values[3], std::nullopt);
    // A and a are one name to the reader, so one line must fill both slots; a search that stops at
    // the first matching request would leave this one empty.
    EXPECT_EQ(values[4], L"1");

    // The requested section name is trimmed like a requested key.
    EXPECT_EQ(ReadIniValue(text, L"\t Project ", L"A"), L"1");
}

}  // namespace
