#pragma once

#include <windows.h>

namespace plinthar::win32 {

// A library of Windows loaded from the system folder only, never from the
// program's folder or the current one, where a planted DLL of the same name
// could lie; nullptr where the system has none.
HMODULE LoadSystemLibrary(const wchar_t* name);

// The same, by the library's full path in the system folder: how
// LoadSystemLibrary loads on a Windows 7 without update KB2533623, which
// refuses LOAD_LIBRARY_SEARCH_SYSTEM32.
HMODULE LoadSystemLibraryByPath(const wchar_t* name);

// An entry of a library, typed as the function that it is; nullptr where the
// library, or the entry, is missing.
template <typename Function>
Function LibraryEntry(HMODULE library, const char* name) {
  if (library == nullptr) {
    return nullptr;
  }
  // GetProcAddress returns every entry as one function type; passing through
  // void (*)() is the cast that states the real type is known.
  return reinterpret_cast<Function>(reinterpret_cast<void (*)()>(GetProcAddress(library, name)));
}

}  // namespace plinthar::win32
