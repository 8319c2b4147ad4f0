#pragma once

// The windows that exist at most once: Help's windows and the results window.
// Showing one again brings the loaded window forward instead of a second copy.

#include <QPointer>
#include <QWidget>

namespace platform {

template <typename Window>
class OneOpenWindow {
 public:
  // The loaded window, or nullptr once it is unloaded.
  Window* Loaded() const { return window_.data(); }

  // The loaded window, or a new one from `make` when there is none; not shown.
  template <typename Make>
  Window& Load(Make make) {
    if (!window_) window_ = make();
    return *window_;
  }

  // Loads the window as above, shows it and brings it to the front.
  template <typename Make>
  Window* Show(Make make) {
    Window& window = Load(make);
    window.show();
    window.raise();
    window.activateWindow();
    return &window;
  }

  // Called by `window` as it unloads: the next Show builds a new window, even
  // before this one is deleted.
  void Unloading(const Window* window) {
    if (window_ == window) window_ = nullptr;
  }

 private:
  QPointer<Window> window_;
};

}  // namespace platform
