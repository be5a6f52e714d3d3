// The address and command line the Windows player opens its help with.
#include <gtest/gtest.h>

#include <string>

#include "shell/platform/win32/win32_help_url.h"

namespace {

struct UrlCase {
    const wchar_t* path;
    const wchar_t* anchor;
    const wchar_t* url;
};

TEST(HelpUrlTest, WindowsPathsBecomeFileUrls) {
    const UrlCase cases[] = {
        // A "\t" stays a backslash and a letter, never a tab.
        {L"Z:\\tmp\\a b\\ombrice.htm", L"Main_Contents", L"file:///Z:/tmp/a%20b/ombrice.htm#Main_Contents"},
        {L"C:\\Games\\ombrice.htm", L"", L"file:///C:/Games/ombrice.htm"},
        // Characters a URL gives a meaning of its own.
        {L"C:\\100% #1\\what?\\[x]\\ombrice.htm", L"", L"file:///C:/100%25%20%231/what%3F/%5Bx%5D/ombrice.htm"},
        // Beyond ASCII: percent-escaped UTF-8, a character outside the BMP included.
        {L"C:\\Spiele\\M\u00e4rchen\\\U0001F56F\\ombrice.htm", L"", L"file:///C:/Spiele/M%C3%A4rchen/%F0%9F%95%AF/ombrice.htm"},
        {L"\\\\server\\share\\ombrice.htm", L"Main_Contents", L"file://server/share/ombrice.htm#Main_Contents"},
        {L"C:\\ombrice.htm", L"a b", L"file:///C:/ombrice.htm#a%20b"},
    };
    for (const UrlCase& c : cases) EXPECT_EQ(win32_file_url(c.path, c.anchor), c.url) << testing::PrintToString(std::wstring(c.path));
}

struct CommandCase {
    const wchar_t* command;
    const wchar_t* line;
};

TEST(HelpUrlTest, TheUrlTakesTheBrowsersPlaceholder) {
    const wchar_t* path = L"Z:\\tmp\\a b\\ombrice.htm";
    const CommandCase cases[] = {
        {L"\"C:\\Browser\\browser.exe\" --single-argument %1",
         L"\"C:\\Browser\\browser.exe\" --single-argument file:///Z:/tmp/a%20b/ombrice.htm#Main_Contents"},
        {L"\"C:\\Browser\\browser.exe\" -url \"%L\"",
         L"\"C:\\Browser\\browser.exe\" -url \"file:///Z:/tmp/a%20b/ombrice.htm#Main_Contents\""},
        {L"browser.exe", L"browser.exe \"file:///Z:/tmp/a%20b/ombrice.htm#Main_Contents\""},
        // Wine's browser loses a file URL that has a fragment: it gets the page without one.
        {L"\"C:\\windows\\system32\\winebrowser.exe\" \"%1\"",
         L"\"C:\\windows\\system32\\winebrowser.exe\" \"file:///Z:/tmp/a%20b/ombrice.htm\""},
        {L"C:\\WINDOWS\\SYSTEM32\\WINEBROWSER.EXE -nohome", L"C:\\WINDOWS\\SYSTEM32\\WINEBROWSER.EXE -nohome \"file:///Z:/tmp/a%20b/ombrice.htm\""},
    };
    for (const CommandCase& c : cases)
        EXPECT_EQ(win32_browser_command(c.command, path, L"Main_Contents"), c.line) << testing::PrintToString(std::wstring(c.command));
}

}  // namespace
