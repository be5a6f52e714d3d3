#include "shell/platform/win32/win32_help_url.h"

#include <string_view>

#include "shell/wide_text.h"

namespace {

// What a URL's path and fragment hold as it is; the rest is escaped.
bool kept(char32_t c) {
    constexpr std::wstring_view PUNCTUATION = L"-._~!$&'()*+,;=:@/";
    if ((c >= L'a' && c <= L'z') || (c >= L'A' && c <= L'Z') || (c >= L'0' && c <= L'9')) return true;
    return c < 0x80 && PUNCTUATION.find(static_cast<wchar_t>(c)) != std::wstring_view::npos;
}

void append_escaped(std::wstring& url, const std::wstring& text) {
    static constexpr wchar_t HEX[] = L"0123456789ABCDEF";
    size_t index = 0;
    while (index < text.size()) {
        const char32_t c = shell_next_code_point(text.c_str(), &index);
        if (kept(c)) {
            url += static_cast<wchar_t>(c);
            continue;
        }
        char bytes[UTF8_MAX_PER_WIDE + 1] = {};
        size_t used = 0;
        shell_put_utf8(c, bytes, sizeof bytes, &used);
        for (size_t k = 0; k < used; ++k) {
            const auto byte = static_cast<unsigned char>(bytes[k]);
            url += L'%';
            url += HEX[byte >> 4];
            url += HEX[byte & 0xF];
        }
    }
}

// Wine's browser looks the file of a file URL up with its fragment and, not
// finding it, passes the URL on with its slashes turned back into backslashes
// (and a "\t" in them read as a tab further on); without the fragment it
// passes on the file's own address, which opens at the page's top.
bool keeps_fragments(const std::wstring& command) {
    std::wstring lower = command;
    for (wchar_t& c : lower) {
        if (c >= L'A' && c <= L'Z') c = static_cast<wchar_t>(c - L'A' + L'a');
    }
    return lower.find(L"winebrowser") == std::wstring::npos;
}

}  // namespace

std::wstring win32_file_url(const std::wstring& path, const std::wstring& anchor) {
    std::wstring forward = path;
    for (wchar_t& c : forward) {
        if (c == L'\\') c = L'/';
    }
    // A share's path names its server where a URL names its host.
    const bool share = forward.rfind(L"//", 0) == 0;
    std::wstring url = share ? L"file:" : L"file:///";
    append_escaped(url, forward);
    if (!anchor.empty()) {
        url += L'#';
        append_escaped(url, anchor);
    }
    return url;
}

std::wstring win32_browser_command(const std::wstring& command, const std::wstring& path, const std::wstring& anchor) {
    const std::wstring url = win32_file_url(path, keeps_fragments(command) ? anchor : L"");
    std::wstring line = command;
    for (const wchar_t* placeholder : {L"%1", L"%L", L"%l"}) {
        const size_t at = line.find(placeholder);
        if (at != std::wstring::npos) return line.replace(at, 2, url);
    }
    return line + L" \"" + url + L"\"";
}
