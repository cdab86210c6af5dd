// What a Windows program finds on the clipboard after an X client has put text there. Under Wine the
// clipboard manager takes the X client's text in only when it gets round to it; until then a paste
// or a copy works on the clipboard's old contents (a bare edit control loses its copy the same way),
// so the end-to-end test waits here before it pastes or copies.
//
//   clipboard_wait.exe FILE
// Exits 0 once the clipboard's text is the text of FILE (UTF-8; the clipboard's line ends may be
// CR LF), 1 when it is not within 30 s, 2 on wrong usage or a file it cannot read.
#include <windows.h>

#include <fstream>
#include <iterator>
#include <string>

namespace {

std::wstring Wide(const std::string& text) {
  const int size = MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
  std::wstring wide(static_cast<std::size_t>(size), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), wide.data(), size);
  return wide;
}

// The clipboard's text with CR LF read as LF, or nothing when it has none or is open elsewhere.
std::wstring ClipboardText() {
  std::wstring text;
  if (!OpenClipboard(nullptr)) return text;
  if (HANDLE data = GetClipboardData(CF_UNICODETEXT)) {
    if (const auto* chars = static_cast<const wchar_t*>(GlobalLock(data))) {
      for (; *chars; ++chars)
        if (*chars != L'\r' || chars[1] != L'\n') text += *chars;
      GlobalUnlock(data);
    }
  }
  CloseClipboard();
  return text;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) return 2;
  std::ifstream file(argv[1], std::ios::binary);
  if (!file) return 2;
  const std::wstring expected = Wide(std::string(std::istreambuf_iterator<char>(file), {}));
  for (int round = 0; round < 1500; ++round) {
    if (ClipboardText() == expected) return 0;
    Sleep(20);
  }
  return 1;
}
