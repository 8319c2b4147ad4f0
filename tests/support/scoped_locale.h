#pragma once

#include <clocale>
#include <string>

namespace testsupport {

// Runs the test under another C locale (its 8-bit encoding included), or
// lets it set its own, and puts the earlier one back.
class ScopedLocale {
 public:
  ScopedLocale() : saved_(std::setlocale(LC_ALL, nullptr)) {}
  explicit ScopedLocale(const char* name) : ScopedLocale() { std::setlocale(LC_ALL, name); }
  ~ScopedLocale() { std::setlocale(LC_ALL, saved_.c_str()); }
  ScopedLocale(const ScopedLocale&) = delete;
  ScopedLocale& operator=(const ScopedLocale&) = delete;

 private:
  std::string saved_;
};

}  // namespace testsupport
