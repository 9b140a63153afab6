// A program that calls a function newer than Windows 7 directly, as a slip
// in the window's code would: packaging.windows_imports_finds_newer runs the
// import check on it and expects the check to name the function. Declared
// here, since the headers hide it at _WIN32_WINNT 0x0601; user32's import
// library has it.
#include <windows.h>

extern "C" __declspec(dllimport) UINT WINAPI GetDpiForWindow(HWND);

int main() {
  return static_cast<int>(GetDpiForWindow(GetDesktopWindow()));
}
