// Owners of Windows handles: each closes, releases or puts back what it holds when it goes,
// so that no early return or exception leaves a file open or a DC with our object in it.
#pragma once

#include <windows.h>

#include <utility>

namespace ui {

// A handle of the kernel (a file, a mapping, a process). CreateFileA fails with
// INVALID_HANDLE_VALUE, most other calls with a null handle: both count as empty.
class kernel_handle {
 public:
  kernel_handle() = default;
  explicit kernel_handle(HANDLE h) noexcept : h_(h == INVALID_HANDLE_VALUE ? nullptr : h) {}
  kernel_handle(kernel_handle&& other) noexcept : h_(std::exchange(other.h_, nullptr)) {}
  kernel_handle& operator=(kernel_handle&& other) noexcept {
    if (this != &other) {
      close();
      h_ = std::exchange(other.h_, nullptr);
    }
    return *this;
  }
  ~kernel_handle() { close(); }

  HANDLE get() const noexcept { return h_; }
  explicit operator bool() const noexcept { return h_ != nullptr; }
  // Hands the handle to a new owner (a call that closes it itself).
  HANDLE release() noexcept { return std::exchange(h_, nullptr); }

  // Closes now. A file's last buffered write can fail only here, so a caller that must
  // know whether the file is complete asks this instead of leaving it to the destructor.
  bool close() noexcept {
    if (!h_) return true;
    return CloseHandle(std::exchange(h_, nullptr)) != 0;
  }

 private:
  HANDLE h_ = nullptr;
};

// A directory listing of FindFirstFileA, which is ended by FindClose, not CloseHandle.
class find_handle {
 public:
  find_handle(const char* pattern, WIN32_FIND_DATAA& data) noexcept
      : h_(FindFirstFileA(pattern, &data)) {}
  find_handle(const find_handle&) = delete;
  find_handle& operator=(const find_handle&) = delete;
  ~find_handle() {
    if (h_ != INVALID_HANDLE_VALUE) FindClose(h_);
  }

  explicit operator bool() const noexcept { return h_ != INVALID_HANDLE_VALUE; }
  bool next(WIN32_FIND_DATAA& data) noexcept { return FindNextFileA(h_, &data) != 0; }

 private:
  HANDLE h_;
};

// An object selected into a DC, and the one it replaced put back at the end: a DC must not
// be released or deleted with our font or bitmap still in it.
class selected_object {
 public:
  selected_object(HDC dc, HGDIOBJ object) noexcept
      : dc_(dc), old_(dc && object ? SelectObject(dc, object) : nullptr) {}
  selected_object(const selected_object&) = delete;
  selected_object& operator=(const selected_object&) = delete;
  ~selected_object() {
    if (old_) SelectObject(dc_, old_);
  }

 private:
  HDC dc_;
  HGDIOBJ old_;
};

// The client-area DC of a window (the screen's for a null window), released at the end.
class window_dc {
 public:
  explicit window_dc(HWND window) noexcept : window_(window), dc_(GetDC(window)) {}
  window_dc(const window_dc&) = delete;
  window_dc& operator=(const window_dc&) = delete;
  ~window_dc() {
    if (dc_) ReleaseDC(window_, dc_);
  }

  HDC get() const noexcept { return dc_; }
  explicit operator bool() const noexcept { return dc_ != nullptr; }

 private:
  HWND window_;
  HDC dc_;
};

// A memory DC compatible with another, for drawing a bitmap from; deleted at the end.
class memory_dc {
 public:
  explicit memory_dc(HDC compatible_with) noexcept : dc_(CreateCompatibleDC(compatible_with)) {}
  memory_dc(const memory_dc&) = delete;
  memory_dc& operator=(const memory_dc&) = delete;
  ~memory_dc() {
    if (dc_) DeleteDC(dc_);
  }

  HDC get() const noexcept { return dc_; }
  explicit operator bool() const noexcept { return dc_ != nullptr; }

 private:
  HDC dc_;
};

// A GDI object of ours (a bitmap, a pen, a brush), deleted at the end.
class gdi_object {
 public:
  gdi_object() = default;
  explicit gdi_object(HGDIOBJ object) noexcept : object_(object) {}
  gdi_object(gdi_object&& other) noexcept : object_(std::exchange(other.object_, nullptr)) {}
  gdi_object& operator=(gdi_object&& other) noexcept {
    if (this != &other) {
      reset();
      object_ = std::exchange(other.object_, nullptr);
    }
    return *this;
  }
  ~gdi_object() { reset(); }

  HGDIOBJ get() const noexcept { return object_; }
  explicit operator bool() const noexcept { return object_ != nullptr; }
  void reset() noexcept {
    if (object_) DeleteObject(std::exchange(object_, nullptr));
  }

 private:
  HGDIOBJ object_ = nullptr;
};

}  // namespace ui
