#include "testing/gui/file_printer.h"

#include <windows.h>
#include <winspool.h>

#include <fstream>

#include "testing/gui/gui_driver.h"

namespace gui {

namespace {

constexpr const char* printer_name = "Plim File Printer";
constexpr const char* driver_name = "Plim PostScript";

std::string read_all(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace

std::string unix_path(const std::string& windows_path) {
  using to_unix = char*(CDECL*)(const WCHAR*);
  auto f = reinterpret_cast<to_unix>(reinterpret_cast<void*>(
      GetProcAddress(GetModuleHandleA("kernel32.dll"), "wine_get_unix_file_name")));
  if (!f) return {};
  WCHAR wide[MAX_PATH];
  MultiByteToWideChar(CP_ACP, 0, windows_path.c_str(), -1, wide, MAX_PATH);
  char* u = f(wide);
  if (!u) return {};
  std::string out = u;
  HeapFree(GetProcessHeap(), 0, u);
  return out;
}

long run_unix(const std::string& command, const std::string& status_file) {
  DeleteFileA(status_file.c_str());
  STARTUPINFOA si{};
  si.cb = sizeof si;
  PROCESS_INFORMATION pi{};
  std::string cmd =
      "/bin/sh -c \"" + command + " >/dev/null 2>&1; echo $? >" + unix_path(status_file) + "\"";
  if (!CreateProcessA(nullptr, cmd.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &pi))
    return -1;
  CloseHandle(pi.hThread);
  CloseHandle(pi.hProcess);
  std::string status;
  if (!wait_until(
          [&] {
            status = read_all(status_file);
            return !status.empty() && status.back() == '\n';
          },
          std::chrono::seconds(60)))
    return -1;
  return std::stol(status);
}

std::string install_file_printer(const std::string& work_dir, const std::string& output_file) {
  const std::string target = unix_path(output_file);
  if (target.empty()) return "not running under Wine";
  HMODULE spool = LoadLibraryA("winspool.drv");
  if (!spool) return "no winspool.drv";
  HRSRC res = FindResourceA(spool, MAKEINTRESOURCEA(1), "PPDFILE");
  if (!res) return "no printer description in winspool.drv";
  const char* ppd = static_cast<const char*>(LockResource(LoadResource(spool, res)));
  const std::string ppd_path = work_dir + "\\generic.ppd";
  std::ofstream(ppd_path, std::ios::binary).write(ppd, SizeofResource(spool, res));

  HKEY key;
  if (RegCreateKeyExA(HKEY_CURRENT_USER, "Software\\Wine\\Printing\\Spooler", 0, nullptr, 0,
                      KEY_SET_VALUE, nullptr, &key, nullptr) != ERROR_SUCCESS)
    return "the spooler's key cannot be made";
  RegSetValueExA(key, "LPT1:", 0, REG_SZ, reinterpret_cast<const BYTE*>(target.c_str()),
                 static_cast<DWORD>(target.size() + 1));
  RegCloseKey(key);

  DRIVER_INFO_3A di{};
  di.cVersion = 3;
  di.pName = const_cast<char*>(driver_name);
  di.pDriverPath = const_cast<char*>("wineps.drv");
  di.pDataFile = const_cast<char*>(ppd_path.c_str());
  di.pConfigFile = const_cast<char*>("wineps.drv");
  di.pDefaultDataType = const_cast<char*>("RAW");
  if (!AddPrinterDriverExA(nullptr, 3, reinterpret_cast<BYTE*>(&di),
                           APD_COPY_NEW_FILES | APD_COPY_FROM_DIRECTORY) &&
      GetLastError() != ERROR_PRINTER_DRIVER_ALREADY_INSTALLED)
    return "AddPrinterDriverExA failed: " + std::to_string(GetLastError());

  PRINTER_INFO_2A pi{};
  pi.pPrinterName = const_cast<char*>(printer_name);
  pi.pPortName = const_cast<char*>("LPT1:");
  pi.pDriverName = const_cast<char*>(driver_name);
  pi.pPrintProcessor = const_cast<char*>("WinPrint");
  pi.pDatatype = const_cast<char*>("RAW");
  pi.Attributes = PRINTER_ATTRIBUTE_LOCAL;
  if (HANDLE h = AddPrinterA(nullptr, 2, reinterpret_cast<BYTE*>(&pi))) {
    ClosePrinter(h);
  } else if (GetLastError() != ERROR_PRINTER_ALREADY_EXISTS) {
    return "AddPrinterA failed: " + std::to_string(GetLastError());
  }
  if (!SetDefaultPrinterA(printer_name)) return "SetDefaultPrinterA failed";
  return {};
}

void remove_file_printer() {
  HANDLE h = nullptr;
  PRINTER_DEFAULTSA access{nullptr, nullptr, PRINTER_ALL_ACCESS};
  if (OpenPrinterA(const_cast<char*>(printer_name), &h, &access)) {
    DeletePrinter(h);
    ClosePrinter(h);
  }
}

std::string printed_text(const std::string& ps_file, const std::string& work_dir) {
  const std::string text = work_dir + "\\printed.txt";
  DeleteFileA(text.c_str());
  if (run_unix("gs -q -dSAFER -dBATCH -dNOPAUSE -sDEVICE=txtwrite -sOutputFile=" + unix_path(text) +
                   " " + unix_path(ps_file),
               work_dir + "\\gs.status") != 0)
    return {};
  return read_all(text);
}

bool printed_page_png(const std::string& ps_file, const std::string& png_file,
                      const std::string& work_dir) {
  return run_unix(
             "gs -q -dSAFER -dBATCH -dNOPAUSE -dFirstPage=1 -dLastPage=1 -sDEVICE=png16m "
             "-r60 -sOutputFile=" +
                 unix_path(png_file) + " " + unix_path(ps_file),
             work_dir + "\\gs.status") == 0;
}

}  // namespace gui
