// A printer for tests: Wine's PostScript driver on a port that Wine's spooler maps to a
// file, made the default printer of the test's prefix; and the Unix side that reads the
// pages back (Ghostscript).
#pragma once

#include <string>

namespace gui {

// The Unix name of a Windows path (Wine's own call); empty when not under Wine.
std::string unix_path(const std::string& windows_path);

// Runs a Unix command line through the shell and waits for it to end (Wine hands back no
// handle to wait on for a Unix program): its exit status, or -1 when it did not end.
// status_file: a Windows path the status is written to.
long run_unix(const std::string& command, const std::string& status_file);

// Installs the file printer (its driver data written into work_dir) with its pages going to
// output_file, and makes it the default printer. An empty result: done; else what failed.
std::string install_file_printer(const std::string& work_dir, const std::string& output_file);

// Removes the default printer from the prefix, as a fresh prefix has none.
void remove_file_printer();

// The text of the printed PostScript file as Ghostscript reads it (pages in order), or
// empty when it could not be read. work_dir holds Ghostscript's output and status files.
std::string printed_text(const std::string& ps_file, const std::string& work_dir);

// Renders the first page of the printed file as a PNG; false when that failed.
bool printed_page_png(const std::string& ps_file, const std::string& png_file,
                      const std::string& work_dir);

}  // namespace gui
