// Stands in for a new "Rankscout.exe" on the update server: when started it
// leaves "started.marker" beside itself, holding the window style it was given.

#include <cstdlib>
#include <filesystem>
#include <fstream>

int main() {
  std::error_code error;
  const auto self = std::filesystem::read_symlink("/proc/self/exe", error);
  if (error) return 1;
  const char* style = std::getenv("RANKSCOUT_WINDOW_STYLE");
  std::ofstream marker(self.parent_path() / "started.marker");
  marker << "window style " << (style ? style : "none") << '\n';
  return marker.good() ? 0 : 1;
}
