// The layer's printer on a file printer of the test's prefix: the pages arrive as
// PostScript in a file of the test's own folder, and Ghostscript reads their text back.
#include <gtest/gtest.h>

#include <windows.h>
#include <winspool.h>

#include <fstream>
#include <string>

#include "platform/portable/files.h"
#include "platform/win32/printer.h"
#include "testing/gui/gui_driver.h"

namespace {

constexpr const char* printer_name = "Plim File Printer";
constexpr const char* driver_name = "Plim PostScript";

std::string read_file(const std::string& path) { return rt::read_file(path).value_or(""); }

// The Unix name of a Windows path (Wine's own call).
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

// Runs a Unix command line through the shell and waits for it to end (Wine hands back
// no handle to wait on for a Unix program): its exit status, or -1 when it did not end.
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
  if (!gui::wait_until(
          [&] {
            status = read_file(status_file);
            return !status.empty() && status.back() == '\n';
          },
          std::chrono::seconds(60)))
    return -1;
  return std::stol(status);
}

class FilePrinter : public ::testing::Test {
 protected:
  void SetUp() override {
    char tmp[MAX_PATH];
    GetTempPathA(MAX_PATH, tmp);
    dir_ = std::string(tmp) + "plim-printer-" + std::to_string(GetCurrentProcessId());
    CreateDirectoryA(dir_.c_str(), nullptr);
    out_ = dir_ + "\\out.ps";
    ASSERT_FALSE(unix_path(out_).empty()) << "not running under Wine";
    install_printer();
  }
  void TearDown() override {
    for (const char* f : {"\\out.ps", "\\out.txt", "\\gs.status", "\\generic.ppd"})
      DeleteFileA((dir_ + f).c_str());
    RemoveDirectoryA(dir_.c_str());
  }

  // Wine's PostScript driver with its generic printer description, on port LPT1:,
  // which Wine's spooler maps to the output file.
  void install_printer() {
    HMODULE spool = LoadLibraryA("winspool.drv");
    ASSERT_NE(spool, nullptr);
    HRSRC res = FindResourceA(spool, MAKEINTRESOURCEA(1), "PPDFILE");
    ASSERT_NE(res, nullptr);
    const char* ppd = static_cast<const char*>(LockResource(LoadResource(spool, res)));
    const std::string ppd_path = dir_ + "\\generic.ppd";
    std::ofstream(ppd_path, std::ios::binary).write(ppd, SizeofResource(spool, res));

    HKEY key;
    ASSERT_EQ(RegCreateKeyExA(HKEY_CURRENT_USER, "Software\\Wine\\Printing\\Spooler", 0, nullptr, 0,
                              KEY_SET_VALUE, nullptr, &key, nullptr),
              ERROR_SUCCESS);
    const std::string target = unix_path(out_);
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
                             APD_COPY_NEW_FILES | APD_COPY_FROM_DIRECTORY)) {
      ASSERT_EQ(GetLastError(), static_cast<DWORD>(ERROR_PRINTER_DRIVER_ALREADY_INSTALLED));
    }

    PRINTER_INFO_2A pi{};
    pi.pPrinterName = const_cast<char*>(printer_name);
    pi.pPortName = const_cast<char*>("LPT1:");
    pi.pDriverName = const_cast<char*>(driver_name);
    pi.pPrintProcessor = const_cast<char*>("WinPrint");
    pi.pDatatype = const_cast<char*>("RAW");
    pi.Attributes = PRINTER_ATTRIBUTE_LOCAL;
    if (HANDLE h = AddPrinterA(nullptr, 2, reinterpret_cast<BYTE*>(&pi))) {
      ClosePrinter(h);
    } else {
      ASSERT_EQ(GetLastError(), static_cast<DWORD>(ERROR_PRINTER_ALREADY_EXISTS));
    }
    ASSERT_TRUE(SetDefaultPrinterA(printer_name));
  }

  std::string dir_, out_;
};

TEST_F(FilePrinter, PrintsPagesOfTextAndShapesOnTheDefaultPrinter) {
  ui::printer p;
  EXPECT_GT(p.page_width(), 0);
  EXPECT_GT(p.page_height(), p.page_width());  // portrait
  EXPECT_GE(p.pixels_per_inch_x(), 300);
  EXPECT_EQ(p.pixels_per_inch_x(), p.pixels_per_inch_y());
  EXPECT_FALSE(p.printing());

  p.begin_doc("Plim test job");
  EXPECT_TRUE(p.printing());
  EXPECT_EQ(p.page_number(), 1);
  ui::gdi_canvas& c = p.canvas();
  EXPECT_EQ(c.pixels_per_inch_y(), p.pixels_per_inch_y());
  ui::font f;
  f.name = "Arial";
  f.height = c.points_to_pixels(14);
  c.set_font(f);
  EXPECT_NEAR(c.text_height("Page"), f.height * 1.15, f.height * 0.2);  // sized for paper
  c.set_brush_style(rt::brush_style::clear);
  c.set_pen_width(10);
  c.round_rect({50, 50, p.page_width() - 50, 400}, 100, 100);
  c.text_out(100, 100, "First page of the job");
  p.new_page();
  EXPECT_EQ(p.page_number(), 2);
  p.canvas().set_font(f);
  p.canvas().text_out(100, 100, "Second page of the job");
  p.end_doc();
  EXPECT_FALSE(p.printing());
  EXPECT_THROW(p.canvas(), ui::printer_error);
  EXPECT_THROW(p.new_page(), ui::printer_error);

  std::string ps;
  EXPECT_TRUE(gui::wait_until([&] {
    ps = read_file(out_);
    return ps.find("%%EOF") != std::string::npos;
  }));
  EXPECT_EQ(ps.rfind("%!PS", 0), 0u);
  EXPECT_NE(ps.find("%%Pages: 2"), std::string::npos);

  const std::string text = dir_ + "\\out.txt";
  ASSERT_EQ(run_unix("gs -q -dSAFER -dBATCH -dNOPAUSE -sDEVICE=txtwrite -sOutputFile=" +
                         unix_path(text) + " " + unix_path(out_),
                     dir_ + "\\gs.status"),
            0);
  const std::string pages = read_file(text);
  const std::size_t first = pages.find("First page of the job");
  EXPECT_NE(first, std::string::npos) << pages;
  EXPECT_NE(pages.find("Second page of the job", first), std::string::npos) << pages;
}

TEST_F(FilePrinter, AbortedJobLeavesThePrinterReady) {
  ui::printer p;
  ASSERT_NO_THROW(p.begin_doc("Plim aborted job"));
  EXPECT_THROW(p.begin_doc("again"), ui::printer_error);
  p.abort();
  EXPECT_FALSE(p.printing());
  ASSERT_NO_THROW(p.begin_doc("Plim second job")) << GetLastError();
  p.canvas().text_out(100, 100, "After the abort");
  p.end_doc();
  ASSERT_NO_THROW(p.begin_doc("Plim third job")) << GetLastError();
  p.end_doc();
  EXPECT_TRUE(gui::wait_until([&] { return read_file(out_).find("%%EOF") != std::string::npos; }));
}

}  // namespace
