#include "system_library.h"

#include <string>

namespace plinthar::win32 {

HMODULE LoadSystemLibrary(const wchar_t* name) {
  // The LOAD_LIBRARY_SEARCH_* flags came with Windows 8, and to Windows 7
  // with update KB2533623, which also brought AddDllDirectory: where that is
  // missing, LoadLibraryEx refuses the flag.
  static const bool searchFlags =
      GetProcAddress(GetModuleHandleW(L"kernel32.dll"), "AddDllDirectory") != nullptr;
  if (searchFlags) {
    return LoadLibraryExW(name, nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32);
  }
  return LoadSystemLibraryByPath(name);
}

HMODULE LoadSystemLibraryByPath(const wchar_t* name) {
  std::wstring path(MAX_PATH, L'\0');
  const UINT length = GetSystemDirectoryW(path.data(), static_cast<UINT>(path.size()));
  if (length == 0 || length >= path.size()) {
    return nullptr;
  }
  path.resize(length);
  path += L'\\';
  path += name;
  // Its own dependencies are then looked for in the system folder too.
  return LoadLibraryExW(path.c_str(), nullptr, LOAD_WITH_ALTERED_SEARCH_PATH);
}

}  // namespace plinthar::win32
