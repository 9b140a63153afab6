#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <string>

#include "system_library.h"

namespace {

std::filesystem::path SystemFolder() {
  std::array<wchar_t, MAX_PATH> folder{};
  const UINT length = GetSystemDirectoryW(folder.data(), static_cast<UINT>(folder.size()));
  return {std::wstring(folder.data(), length)};
}

std::filesystem::path FileOf(HMODULE module) {
  std::array<wchar_t, MAX_PATH> path{};
  const DWORD length = GetModuleFileNameW(module, path.data(), static_cast<DWORD>(path.size()));
  return {std::wstring(path.data(), length)};
}

using Loader = HMODULE (*)(const wchar_t*);

struct LoaderRow {
  const char* name;
  Loader load;
};

class SystemLibrary : public ::testing::TestWithParam<LoaderRow> {};

// Both ways, with the search flag and by full path (Windows 7 without
// KB2533623), load Windows' own copy.
TEST_P(SystemLibrary, ComesFromTheSystemFolder) {
  HMODULE library = GetParam().load(L"oleacc.dll");
  ASSERT_NE(library, nullptr);
  EXPECT_EQ(FileOf(library).parent_path(), SystemFolder());
  EXPECT_NE(plinthar::win32::LibraryEntry<void (*)()>(library, "CreateStdAccessibleObject"),
            nullptr);
}

// A DLL planted beside the program, or in the current folder, must never be
// loaded for a library of Windows: only the system folder counts.
TEST_P(SystemLibrary, NeverComesFromTheProgramsFolder) {
  const std::filesystem::path folder = FileOf(nullptr).parent_path();
  const std::filesystem::path planted =
      folder / ("planted-" + std::string(GetParam().name) + ".dll");
  std::filesystem::copy_file(folder / "libgmp-10.dll", planted,
                             std::filesystem::copy_options::overwrite_existing);
  const std::filesystem::path current = std::filesystem::current_path();
  std::filesystem::current_path(folder);
  HMODULE library = GetParam().load(planted.filename().c_str());
  std::filesystem::current_path(current);
  if (library != nullptr) {
    FreeLibrary(library);
  }
  std::filesystem::remove(planted);
  EXPECT_EQ(library, nullptr);
}

INSTANTIATE_TEST_SUITE_P(
    Ways, SystemLibrary,
    ::testing::Values(LoaderRow{"SearchFlag", plinthar::win32::LoadSystemLibrary},
                      LoaderRow{"FullPath", plinthar::win32::LoadSystemLibraryByPath}),
    [](const auto& row) { return std::string(row.param.name); });

}  // namespace
