#pragma once
// The address the help is opened at. Plain text work, without the Windows
// headers, so that the native tests check it too.
#include <string>

// The file URL of a Windows path ("Z:\tmp\a b\ombrice.htm" gives
// "file:///Z:/tmp/a%20b/ombrice.htm"; "\\server\share\x.htm" gives
// "file://server/share/x.htm"), with `anchor` as its fragment unless it is
// empty. Backslashes become slashes, and every character a URL cannot hold as
// it is, anything past ASCII included, is written as percent-escaped UTF-8, so
// that no program the URL passes through reads an escape sequence into it.
std::wstring win32_file_url(const std::wstring& path, const std::wstring& anchor);

// The command line that opens the file at `path` at `anchor` with a browser's
// command as the system keeps it: the file's URL takes the place of the
// command's "%1" (or "%L"), or is added at the end. Wine's browser, which
// loses a file URL with a fragment, is given the page without the anchor.
std::wstring win32_browser_command(const std::wstring& command, const std::wstring& path, const std::wstring& anchor);
